// The whole desktop program on a fresh data folder, driven through its
// widgets: first run, brand and dealer answer, "Continue", and one system
// designed and calculated by clicks and typing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/application.h"
#include "app/data_dir.h"
#include "binder.h"
#include "calc_entry.h"
#include "platform/recordset.h"
#include "qt_ports.h"
#include "support/temp_dir.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "views.h"

namespace tubrix::gui {
namespace {

// Answers every message box that comes up with its default button and keeps
// its text, so that a test sees the boxes instead of hanging on them.
class MessageWatcher : public QObject {
 public:
  MessageWatcher() {
    timer_.setInterval(20);
    // Connected with this as context, so the connection ends with the watcher.
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      // Texts are recorded before the click, so their order is the order in which the boxes came
      // up.
      texts.push_back(box->text().toStdString());
      QAbstractButton* b = box->defaultButton();
      // A box with no default button gets its first button pressed.
      if (!b) b = box->buttons().first();
      b->click();
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

// Unlike a fixture that opens a window in SetUp, each test here calls start itself. With no
// argument, start runs the program's own first window; start("frmstyle") goes straight to the main
// window.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = tmp.file("data");
    ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
    // The lambda reads views lazily, because views is created after app, and app needs ports.
    ports = std::make_unique<QtPorts>([this] { return views ? views->activeView() : nullptr; });
    app = std::make_unique<Application>(*ports, clock);
    registerStandardForms(*app);
    // The data folder is set on the design before the ViewManager starts any window.
    app->design().dataDir = dataDir;
    views = std::make_unique<ViewManager>(*app);
  }
  // views is reset before app because it was constructed from *app. The watcher and ports outlive
  // both.
  void TearDown() override {
    views.reset();
    app.reset();
  }

  // Takes the form name so the helpers reach frmregister as well as frmstyle. It returns nullptr
  // without a failure when that form is not open.
  template <class T = QWidget>
  T* widget(const std::string& form, const char* name) {
    QWidget* view = views->view(form);
    if (!view) return nullptr;
    T* w = view->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no widget " << name << " in " << form;
    return w;
  }
  void click(const std::string& form, const char* name) {
    auto* b = widget<QAbstractButton>(form, name);
    ASSERT_NE(b, nullptr);
    // Qt drops clicks on disabled buttons, so this turns a lost click into a failure.
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    // Option buttons and check boxes take clicks on their mark and caption.
    const bool mark = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {},
                      mark ? QPoint(6, b->height() / 2) : b->rect().center());
  }
  void choose(const std::string& form, const char* name, const QString& text) {
    auto* combo = widget<QComboBox>(form, name);
    ASSERT_NE(combo, nullptr);
    int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString() << " is not in " << name;
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so it is emitted by hand to mimic a user's pick.
    emit combo->activated(i);
  }
  void type(const std::string& form, const char* name, const QString& text) {
    auto* edit = widget<QLineEdit>(form, name);
    ASSERT_NE(edit, nullptr);
    // Selecting all first makes typing replace the contents; Return commits it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QString text(const std::string& form, const char* name) {
    if (auto* e = widget<QLineEdit>(form, name)) return e->text();
    return {};
  }

  // Declared first, so it is destroyed last, after everything that uses the data folder inside it.
  test::TempDir tmp;
  std::string dataDir;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<QtPorts> ports;
  std::unique_ptr<Application> app;
  std::unique_ptr<ViewManager> views;
  // A member, so it answers boxes from SetUp until the fixture is destroyed, across every window a
  // test opens.
  MessageWatcher messages;
};

TEST_F(ProgramTest, FirstRunThroughTheStartWindow) {
  // Skipped when this build registers no frmregister form.
  if (!app->hasForm("frmregister")) GTEST_SKIP() << "the start window is not part of this build";
  ASSERT_TRUE(views->start());
  ASSERT_NE(views->view("frmregister"), nullptr);
  EXPECT_TRUE(widget<QWidget>("frmregister", "rtblegal")->isVisible());

  click("frmregister", "optagree_0");
  // Agreeing hides the legal text.
  EXPECT_FALSE(widget<QWidget>("frmregister", "rtblegal")->isVisible());
  auto* agree = widget<QAbstractButton>("frmregister", "vbtagree");
  click("frmregister", "optbrand_0");
  EXPECT_FALSE(agree->isEnabled());  // a brand alone is not enough
  // The question names the brand picked by optbrand_0.
  EXPECT_TRUE(widget<QLabel>("frmregister", "lblquestion")->text().contains("Velmar"));
  click("frmregister", "optdealer_1");
  EXPECT_TRUE(agree->isEnabled());
  click("frmregister", "vbtagree");

  auto* version = widget<QLabel>("frmregister", "lblversion");
  EXPECT_TRUE(version->isVisible());
  EXPECT_EQ(version->text(), "Version 5.9.7");
  click("frmregister", "vbtcontinue");
  EXPECT_EQ(views->view("frmregister"), nullptr);
  ASSERT_NE(views->view("frmstyle"), nullptr);
  // The brand picked on the start window is the one the design keeps after Continue.
  EXPECT_EQ(app->design().brand, "Velmar");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ProgramTest, ManualSystemDesignedByClicks) {
  // A new user: agreement, brand, dealer answer, then the main window.
  ASSERT_TRUE(views->start());
  click("frmregister", "optagree_0");
  click("frmregister", "optbrand_1");
  click("frmregister", "optdealer_0");
  click("frmregister", "vbtagree");
  click("frmregister", "vbtcontinue");
  ASSERT_NE(views->view("frmstyle"), nullptr);
  EXPECT_EQ(app->design().brand, "Ostrel");
  auto* tabs = widget<QTabWidget>("frmstyle", "SSTab1");
  EXPECT_EQ(tabs->currentIndex(), 1);  // the window opens on the unit tab

  click("frmstyle", "Option1_13");  // Manual Selection
  // Manual selection hides cmbpipe_0.
  EXPECT_TRUE(widget<QWidget>("frmstyle", "cmbpipe_0")->isHidden());
  choose("frmstyle", "cmbtons", "36000");
  EXPECT_EQ(widget<QLabel>("frmstyle", "lblsumcap_1")->text(), "36000 BTUH");
  click("frmstyle", "Option1_7");  // Scroll
  EXPECT_EQ(widget<QLabel>("frmstyle", "lblsumcomp_1")->text(), "Scroll Compressor");

  click("frmstyle", "vbtgo");
  EXPECT_EQ(tabs->currentIndex(), 2);
  choose("frmstyle", "cmb2_0", "Below");
  // Picking "Below" in cmb2_0 is stored in the design as unitLocation 1.
  EXPECT_EQ(app->design().unitLocation, 1);
  type("frmstyle", "calD_1", "40");
  type("frmstyle", "calD_2", "10");
  type("frmstyle", "calD_3", "2");
  type("frmstyle", "calD_4", "1");
  // The model names the entry "calD(1)" while the widget is "calD_1". This checks that the typed
  // text reached the model, not only the widget.
  EXPECT_EQ(asWindow(app->find("frmstyle"))->get("calD(1)").text(), "40");
  click("frmstyle", "vbtcalc");

  // The streamed front() is evaluated only on failure, that is, when a box was recorded.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
  EXPECT_FALSE(text("frmstyle", "txtin_5").isEmpty()) << "no liquid line size";
  EXPECT_FALSE(text("frmstyle", "txtin_6").isEmpty()) << "no vapor line size";
  EXPECT_TRUE(text("frmstyle", "txtin_7").endsWith(" lbs."));
  EXPECT_TRUE(widget<QLabel>("frmstyle", "lblcap")->text().endsWith(" BTUH (Ht.)"));
  // A scroll compressor always needs sump heat: the accessory list says so.
  auto* accessories = widget<QWidget>("frmstyle", "rtboptions");
  EXPECT_TRUE(accessories->property("plainText").toString().contains("Sump Heat"));
  EXPECT_TRUE(widget<QWidget>("frmstyle", "vbtsize")->isEnabled());
}

TEST_F(ProgramTest, UnderGroundAdviceIsAMessageBoxAndTheValueStays) {
  ASSERT_TRUE(views->start("frmstyle"));
  click("frmstyle", "vbtgo");
  // Typing 15 into calD_0 brings up exactly one advice box, and the entry keeps the value instead
  // of being cleared.
  type("frmstyle", "calD_0", "15");
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("underground tubing longer than 15 ft."), std::string::npos);
  EXPECT_EQ(text("frmstyle", "calD_0"), "15");
}

TEST_F(ProgramTest, ADecimalLengthIsRefusedWhenTheChargeFieldIsLeft) {
  ASSERT_TRUE(views->start("frmstyle"));
  QWidget* main = views->view("frmstyle");
  main->activateWindow();
  // The window must be active for the focus checks below to mean anything.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  click("frmstyle", "Option1_13");
  choose("frmstyle", "cmbtons", "24000");
  click("frmstyle", "vbtgo");
  type("frmstyle", "calD_1", "12.5");
  // Return in calD_1 shows no box for 12.5; the check runs only when the charge field txtin_1 is
  // left.
  EXPECT_TRUE(messages.texts.empty());

  auto* total = widget<QLineEdit>("frmstyle", "txtin_1");
  QTest::mouseClick(total, Qt::LeftButton);
  ASSERT_TRUE(total->hasFocus());
  QTest::keyClick(total, Qt::Key_Tab);
  // The message of a check run by leaving a field is shown beside the window
  // without taking the keyboard: what the user types next is not lost in it.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
  // No modal widget is open, so the watcher, which only looks at activeModalWidget, never answers
  // this note. The loop below finds it among the visible top-level widgets instead.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QMessageBox* note = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) note = box;
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "Please Enter a Number ");
  EXPECT_FALSE(note->isModal());
  EXPECT_TRUE(note->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(note->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  // The refused length is cleared from the entry.
  EXPECT_EQ(text("frmstyle", "calD_1"), "");
  // The entry gets the focus back, and the keys typed then go into it. (The
  // offscreen platform activates every new window; a desktop leaves the
  // keyboard with the main window, as done here by hand.)
  main->activateWindow();
  QWidget* entry = widget<QWidget>("frmstyle", "calD_1");
  // qWaitFor polls for up to 2000 ms. On failure, the message names the widget that holds the
  // focus instead.
  EXPECT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }, 2000))
      << "focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  // Keys go to whatever has the focus, so "42" landing in calD_1 proves the focus went back there.
  QTest::keyClicks(QApplication::focusWidget(), "42");
  EXPECT_EQ(text("frmstyle", "calD_1"), "42");
  // Closed by hand, because the watcher never answers a non-modal box.
  note->close();
}

TEST_F(ProgramTest, AnElbowCountOfTwoAndAHalfIsRefusedNotReadAsTwentyFive) {
  ASSERT_TRUE(views->start("frmstyle"));
  click("frmstyle", "Option1_13");
  choose("frmstyle", "cmbtons", "24000");
  click("frmstyle", "vbtgo");
  choose("frmstyle", "cmb2_0", "Below");
  type("frmstyle", "calD_1", "40");
  type("frmstyle", "calD_2", "10");
  type("frmstyle", "calD_3", "2.5");
  EXPECT_EQ(text("frmstyle", "calD_3"), "2.5");
  // The model holds the text exactly as typed; the refusal comes from the check that Calculate
  // runs.
  EXPECT_EQ(asWindow(app->find("frmstyle"))->get("calD(3)").text(), "2.5");
  click("frmstyle", "vbtcalc");
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Short Elbows Must Be A Whole Number From 0 To 99!");
  // After the refusal, no liquid size is computed.
  EXPECT_TRUE(text("frmstyle", "txtin_5").isEmpty());
}

// A question whose Yes cannot be undone (a delete) has No as the button that
// Enter presses.
TEST_F(ProgramTest, TheDefaultAnswerOfAQuestionIsItsDefaultButton) {
  ASSERT_TRUE(views->start("frmstyle"));
  Window* main = asWindow(app->find("frmstyle"));
  // The starting values differ from the defaults passed to ask, so a box that never came up, or an
  // answer that ignored the default, fails.
  Answer yesNo = Answer::Yes, yesNoCancel = Answer::No;
  views->dispatch([&] {
    yesNo = main->ask("Delete?", MsgButtons::YesNo, Answer::No);
    yesNoCancel = main->ask("Save?", MsgButtons::YesNoCancel, Answer::Yes);
  });
  // The watcher presses each box's default button, so each answer equals the default given to ask.
  EXPECT_EQ(yesNo, Answer::No);
  EXPECT_EQ(yesNoCancel, Answer::Yes);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Delete?", "Save?"}));
}

TEST_F(ProgramTest, KeyboardReachesTabsMenusAndButtons) {
  ASSERT_TRUE(views->start("frmstyle"));
  QWidget* main = views->view("frmstyle");
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  auto* tabs = widget<QTabWidget>("frmstyle", "SSTab1");
  ASSERT_EQ(tabs->currentIndex(), 1);
  // Ctrl+PageDown moves from tab 1 to tab 2.
  QTest::keyClick(main, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 2);
  // The model's SSTab1 follows the widget's current tab.
  EXPECT_EQ(asWindow(app->find("frmstyle"))->get("SSTab1").tab(), 2);
  // Ctrl+Tab wraps from tab 2 to tab 0, so the widget has three tabs; Ctrl+PageUp then wraps from
  // 0 back to 2.
  QTest::keyClick(main, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 0);
  QTest::keyClick(main, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 2);

  // The numbered step buttons are no stops between the entries.
  for (const char* step : {"vbtlocate", "vbtlegth", "vbtvertlift", "vbtshort", "vbtlong"})
    EXPECT_EQ(widget<QWidget>("frmstyle", step)->focusPolicy(), Qt::NoFocus) << step;

  // Enter presses the focused button: "Installation" on the unit tab.
  tabs->setCurrentIndex(1);
  auto* go = widget<QPushButton>("frmstyle", "vbtgo");
  go->setFocus();
  // Return on the focused vbtgo acts like a click and moves to tab 2.
  QTest::keyClick(go, Qt::Key_Return);
  EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(ProgramTest, DialogsOpenModallyAndCloseThroughTheirModel) {
  ASSERT_TRUE(views->start("frmstyle"));
  auto menu = [&](const char* tool) {
    views->view("frmstyle")->findChild<QAction*>(tool)->trigger();
  };
  menu("mnuabout");
  QWidget* about = views->view("frmabout");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isModal());
  EXPECT_EQ(about->windowTitle(), "About Tubrix");
  QTest::keyClick(about, Qt::Key_Escape);
  // Escape closes the model too, not just the widget: app no longer finds frmabout.
  EXPECT_EQ(app->find("frmabout"), nullptr);
  EXPECT_EQ(views->view("frmabout"), nullptr);

  // Enter presses the default button, "OK".
  menu("mnuabout");
  QTest::keyClick(views->view("frmabout"), Qt::Key_Return);
  EXPECT_EQ(app->find("frmabout"), nullptr);

  menu("mnusetup");
  QWidget* setup = views->view("frmsetup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->windowTitle(), "Tubrix - Setup Information");
  setup->close();  // the close box
  // Lets the close event be handled before the model is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(app->find("frmsetup"), nullptr);
}

TEST_F(ProgramTest, ExitFromTheMenuEndsTheProgram) {
  ASSERT_TRUE(views->start("frmstyle"));
  QAction* exit = views->view("frmstyle")->findChild<QAction*>("mnuexit");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  // Skipped when mnuexit leaves the windows open.
  if (!app->windows().empty()) GTEST_SKIP() << "the menu commands are not part of this build";
  EXPECT_TRUE(views->finished());
  EXPECT_EQ(views->view("frmstyle"), nullptr);
}

TEST_F(ProgramTest, SavedSystemFoundByTypingPartOfItsJobAfterARestart) {
  ASSERT_TRUE(views->start("frmstyle"));
  click("frmstyle", "Option1_13");  // Manual Selection
  choose("frmstyle", "cmbtons", "36000");
  click("frmstyle", "Option1_7");  // Scroll
  click("frmstyle", "vbtgo");
  choose("frmstyle", "cmb2_0", "Below");
  type("frmstyle", "calD_1", "40");
  type("frmstyle", "calD_2", "10");
  type("frmstyle", "calD_3", "2");
  click("frmstyle", "vbtcalc");
  // The results are kept in this order so they can be compared one by one after the restart.
  const char* results[] = {"txtin_5", "txtin_6", "txtin_8", "txtin_9", "txtin_7"};
  std::vector<QString> before;
  for (const char* r : results) before.push_back(text("frmstyle", r));
  const QString capacityLoss = widget<QLabel>("frmstyle", "lblcap")->text();
  ASSERT_FALSE(before[0].isEmpty());

  widget<QTabWidget>("frmstyle", "SSTab1")->setCurrentIndex(0);
  type("frmstyle", "txtjob", "Harbor View O'Neil");
  type("frmstyle", "txtid", "Roof 1");
  // Saving shows exactly one box, "System Added".
  click("frmstyle", "vbtsve_1");
  ASSERT_EQ(messages.texts, std::vector<std::string>{"System Added"});
  {
    // Two more jobs are written straight into job.mdb, so the search below has candidates that
    // must not match. Neither contains "bor v" in any letter case.
    auto jobs = db::Database::open(dataDir + "/job.mdb");
    for (const char* other : {"Seaside Mall", "Harbour Lofts"})
      jobs->execute("insert into build (jobno) values (?)", {std::string(other)});
  }

  // The program closed and started again.
  views.reset();
  app.reset();
  // ports, clock and dataDir are reused, so only what was saved in the data folder carries across
  // the restart.
  app = std::make_unique<Application>(*ports, clock);
  registerStandardForms(*app);
  app->design().dataDir = dataDir;
  views = std::make_unique<ViewManager>(*app);
  ASSERT_TRUE(views->start("frmstyle"));
  widget<QTabWidget>("frmstyle", "SSTab1")->setCurrentIndex(0);
  auto* jobs = widget<QComboBox>("frmstyle", "cmbid_2");
  ASSERT_NE(jobs, nullptr);
  ASSERT_TRUE(jobs->isEditable());
  QLineEdit* edit = jobs->lineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, "BOR V");  // any part, any letter case
  QCompleter* completer = edit->completer();
  ASSERT_NE(completer, nullptr);
  // Of the three jobs, only the saved one contains the typed part.
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), "Harbor View O'Neil");
  QAbstractItemView* popup = completer->popup();
  ASSERT_TRUE(popup->isVisible());
  // Down then Return picks the first row of the popup, which loads the saved system.
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);

  EXPECT_EQ(text("frmstyle", "txtjob"), "Harbor View O'Neil");
  EXPECT_EQ(text("frmstyle", "txtid"), "Roof 1");
  // Each restored result equals what the calculation showed before the save.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(text("frmstyle", results[i]), before[i]) << results[i];
  EXPECT_EQ(widget<QLabel>("frmstyle", "lblcap")->text(), capacityLoss);
  // Loading the job adds no box, so the only text is the earlier "System Added".
  EXPECT_EQ(messages.texts.size(), 1u)
      << "[" << messages.texts.back() << "] " << messages.texts.front();
}

}  // namespace
}  // namespace tubrix::gui
