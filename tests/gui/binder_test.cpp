// The binder against a small window model and a hand-made widget tree: what
// the widgets show follows the controls, and widget events reach the
// controls' handlers the way a user's actions do.
#include "binder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "app/application.h"
#include "calc_entry.h"
#include "ui/controls.h"
#include "views.h"

namespace tubrix::gui {
namespace {

// Option buttons take clicks on their mark and caption only.
void clickOption(QRadioButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

class TestWindow : public Window {
 public:
  explicit TestWindow(Application& app) : Window(app, "frmtest", "Test Window") {
    add("txtname", ControlKind::TextBox);
    add(calD, 1, ControlKind::NumericEntry);
    add(opt, 0, ControlKind::OptionButton, "pair").setCaption("First");
    add(opt, 1, ControlKind::OptionButton, "pair").setCaption("Second");
    add(cmb, 0, ControlKind::ComboBox);
    add("SSTab1", ControlKind::Tab).tabCaptions = {"One", "Two", "Three"};
    add("lblinfo", ControlKind::Label);
    add("fraone", ControlKind::Frame);
    add("vbtgo", ControlKind::Button);
    add("rtbnotes", ControlKind::RichText);
    add("lstsizes", ControlKind::ListBox);
    add("lblnowidget", ControlKind::Label);
  }
  ControlArray calD{"calD"};
  ControlArray opt{"opt"};
  ControlArray cmb{"cmb"};
};

// Runs actions at once and refreshes the one binder, as the view manager does.
class TestDispatcher : public Dispatcher {
 public:
  void dispatch(const std::function<void()>& action) override {
    if (busy) return;
    busy = true;
    action();
    ++runs;
    if (binder) binder->refresh();
    busy = false;
  }
  QString picturePath(const std::string& picture) const override {
    return QString::fromStdString(picture);
  }
  Binder* binder = nullptr;
  bool busy = false;
  int runs = 0;
};

class BinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<Application>(ports, clock);
    model = std::make_unique<TestWindow>(*app);
    root = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(root.get());
    auto make = [&](QWidget* w, const char* name) {
      w->setObjectName(name);
      layout->addWidget(w);
      return w;
    };
    name = static_cast<QLineEdit*>(make(new QLineEdit, "txtname"));
    entry = static_cast<CalcEntry*>(make(new CalcEntry, "calD_1"));
    // The two options sit in different parents: exclusivity is the model's.
    first = static_cast<QRadioButton*>(make(new QRadioButton, "opt_0"));
    auto* box = static_cast<QGroupBox*>(make(new QGroupBox, "fraone"));
    second = new QRadioButton(box);
    second->setObjectName("opt_1");
    combo = static_cast<QComboBox*>(make(new QComboBox, "cmb_0"));
    combo->setEditable(true);
    tabs = static_cast<QTabWidget*>(make(new QTabWidget, "SSTab1"));
    for (const char* t : {"A", "B", "C"}) tabs->addTab(new QWidget, t);
    info = static_cast<QLabel*>(make(new QLabel, "lblinfo"));
    go = static_cast<QPushButton*>(make(new QPushButton, "vbtgo"));
    notes = static_cast<QTextEdit*>(make(new QTextEdit, "rtbnotes"));
    list = static_cast<QListWidget*>(make(new QListWidget, "lstsizes"));
    binder = new Binder(*model, *root, dispatcher);
    dispatcher.binder = binder;
    binder->refresh(true);
    root->show();
  }

  ScriptedPorts ports;
  Clock clock;
  std::unique_ptr<Application> app;
  std::unique_ptr<TestWindow> model;
  std::unique_ptr<QWidget> root;
  TestDispatcher dispatcher;
  Binder* binder = nullptr;
  QLineEdit* name = nullptr;
  CalcEntry* entry = nullptr;
  QRadioButton* first = nullptr;
  QRadioButton* second = nullptr;
  QComboBox* combo = nullptr;
  QTabWidget* tabs = nullptr;
  QLabel* info = nullptr;
  QPushButton* go = nullptr;
  QTextEdit* notes = nullptr;
  QListWidget* list = nullptr;
};

TEST_F(BinderTest, WidgetsShowTheStateOfTheirControls) {
  Control& c = model->get("txtname");
  c.setTextQuiet("ACME");
  c.setEnabled(false);
  model->get("lblinfo").setCaption("36000 BTUH");
  model->get("lblinfo").setVisible(false);
  model->get("opt(1)").setChecked(true);
  model->get("fraone").setCaption("Option 2 Sizing");
  model->get("vbtgo").setCaption("Installation");
  model->get("rtbnotes").setTextQuiet("1. Sump Heat\r\n2. Indoor TXV");
  Control& cmb = model->get("cmb(0)");
  cmb.addItem("Above");
  cmb.addItem("Below");
  cmb.setListIndex(1);
  Control& sizes = model->get("lstsizes");
  sizes.addItem("3/8");
  sizes.addItem("1/2");
  model->get("SSTab1").setTab(2);
  model->setCaption("Tubrix - Setup Information");
  binder->refresh();

  EXPECT_EQ(name->text(), "ACME");
  EXPECT_FALSE(name->isEnabled());
  EXPECT_EQ(info->text(), "36000 BTUH");
  EXPECT_TRUE(info->isHidden());
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
  EXPECT_EQ(root->findChild<QGroupBox*>("fraone")->title(), "Option 2 Sizing");
  EXPECT_EQ(go->text(), "Installation");
  EXPECT_TRUE(notes->toPlainText().contains("Indoor TXV"));
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), "Below");
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(root->windowTitle(), "Tubrix - Setup Information");
}

// A text wider than its box shows its beginning, unless the user is typing
// in that box.
TEST_F(BinderTest, ALongTextShowsItsBeginning) {
  const std::string note(200, 'x');
  model->get("txtname").setTextQuiet(note);
  binder->refresh();
  EXPECT_EQ(name->text().size(), 200);
  EXPECT_EQ(name->cursorPosition(), 0);

  root->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
  name->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(name->hasFocus());
  name->setCursorPosition(5);
  model->get("txtname").setTextQuiet(note + "y");
  binder->refresh();
  EXPECT_EQ(name->text().size(), 201);
  EXPECT_NE(name->cursorPosition(), 0);
}

TEST_F(BinderTest, BackColoursMapToThePalette) {
  Control& field = model->get("txtname");
  Control& label = model->get("lblinfo");
  const QColor base = name->palette().color(QPalette::Base);

  field.setBack(colours::kRed);
  label.setBack(colours::kYellow);
  binder->refresh();
  EXPECT_EQ(name->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(info->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_TRUE(info->autoFillBackground());

  // The system window colour is the field colour of the desktop; on a label
  // it fills the label like a field.
  field.setBack(Colour::systemWindow());
  label.setBack(Colour::systemWindow());
  binder->refresh();
  EXPECT_EQ(name->palette().color(QPalette::Base), base);
  EXPECT_EQ(info->palette().color(QPalette::Window), base);

  // The button face of a label is no colour of its own.
  label.setBack(colours::kButtonFace);
  binder->refresh();
  EXPECT_FALSE(info->autoFillBackground());
}

TEST_F(BinderTest, OptionButtonsFollowTheModelsGroups) {
  int firstClicks = 0, secondClicks = 0;
  model->get("opt(0)").onClick = [&] { ++firstClicks; };
  model->get("opt(1)").onClick = [&] { ++secondClicks; };
  clickOption(first);
  clickOption(second);
  EXPECT_EQ(firstClicks, 1);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_FALSE(first->isChecked());  // cleared by the model although in another parent
  EXPECT_TRUE(second->isChecked());

  // A click on the selected button runs its handler again and leaves it selected.
  clickOption(second);
  EXPECT_EQ(secondClicks, 2);
  EXPECT_TRUE(second->isChecked());

  // A handler that puts the selection back is what the widgets show.
  model->get("opt(0)").onClick = [&] { model->get("opt(1)").setChecked(true); };
  clickOption(first);
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
}

TEST_F(BinderTest, TextBoxesChangeWithEveryKeyNumericEntriesWhenComplete) {
  std::vector<std::string> names, numbers;
  model->get("txtname").onChange = [&] { names.push_back(model->get("txtname").text()); };
  model->calD[1].onChange = [&] { numbers.push_back(model->calD[1].text()); };

  QTest::keyClicks(name, "AB");
  EXPECT_EQ(names, (std::vector<std::string>{"A", "AB"}));

  QTest::keyClicks(entry, "150");
  EXPECT_TRUE(numbers.empty());  // "1" alone must not be checked against a minimum
  QTest::keyClick(entry, Qt::Key_Return);
  EXPECT_EQ(numbers, (std::vector<std::string>{"150"}));

  // The calculator's result is a complete number too.
  CalcPopup* pad = entry->showCalculator();
  ASSERT_NE(pad, nullptr);
  for (const char* key : {"*", "2", "="}) pad->press(key);
  QTest::keyClick(pad, Qt::Key_Return);
  EXPECT_EQ(entry->text(), "300");
  EXPECT_EQ(numbers.back(), "300");
}

TEST_F(BinderTest, FocusLossReachesTheControlButNotWhenAnotherWindowTakesIt) {
  int left = 0;
  std::string textWhenLeft;
  model->calD[1].onLostFocus = [&] {
    ++left;
    textWhenLeft = model->calD[1].text();
  };
  entry->setText("12.5");
  QFocusEvent toMessageBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(entry, &toMessageBox);
  EXPECT_EQ(left, 0);

  QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(entry, &tabbedAway);
  EXPECT_EQ(left, 1);
  // The typed number is the control's before its focus handler runs.
  EXPECT_EQ(textWhenLeft, "12.5");
}

TEST_F(BinderTest, FocusFollowsTheModelAndTheUser) {
  root->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
  model->calD[1].setFocus();
  binder->refresh();
  QCoreApplication::processEvents();
  EXPECT_TRUE(entry->hasFocus());

  name->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(model->get("txtname").hasFocus());
}

TEST_F(BinderTest, ListChoicesAndTabsGoThroughTheModel) {
  Control& cmb = model->get("cmb(0)");
  for (const char* item : {"Above", "Below", "Horizontal"}) cmb.addItem(item);
  std::string chosen;
  cmb.onClick = [&] { chosen = cmb.text(); };
  binder->refresh();
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(chosen, "Horizontal");

  // The model may refuse a tab: the widget shows the tab the model keeps.
  Control& tab = model->get("SSTab1");
  tab.onClick = [&] {
    if (tab.tab() == 2) tab.setTab(1);
  };
  tabs->setCurrentIndex(2);
  EXPECT_EQ(tab.tab(), 1);
  EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(BinderTest, LabelClicksAreClicks) {
  int clicks = 0;
  model->get("lblinfo").onClick = [&] { ++clicks; };
  QTest::mouseClick(info, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(BinderTest, ControlsWithoutAWidgetAreListed) {
  EXPECT_EQ(binder->missingWidgets(), QStringList{"lblnowidget"});
}

TEST_F(BinderTest, DetachedBinderNoLongerTouchesTheModel) {
  int clicks = 0;
  model->get("vbtgo").onClick = [&] { ++clicks; };
  binder->detach();
  QTest::mouseClick(go, Qt::LeftButton);
  binder->refresh(true);
  EXPECT_EQ(clicks, 0);
}

TEST(ObjectNames, ControlNamesBecomeIdentifiers) {
  EXPECT_EQ(objectNameFor("txtin(5)"), "txtin_5");
  EXPECT_EQ(objectNameFor("Option1(14)"), "Option1_14");
  EXPECT_EQ(objectNameFor("vbtcalc"), "vbtcalc");
  EXPECT_EQ(objectNameFor("Company Name:"), "Company_Name_");
}

TEST(ViewManagerDispatch, ActionsDoNotNest) {
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  ViewManager views(app);
  int inner = 0, outer = 0;
  views.dispatch([&] {
    ++outer;
    // A second event while a handler runs (a message box keeps the loop
    // going) is dropped.
    views.dispatch([&] { ++inner; });
  });
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  views.dispatch([&] { ++inner; });
  EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace tubrix::gui
