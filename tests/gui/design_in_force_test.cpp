// The refrigerant ticked in the Qt window is the one computed: R410a clicked
// before the capacity is chosen stays in force through Calculate, and a
// changed input empties the result boxes on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "qt_ports.h"
#include "support/temp_dir.h"
#include "ui/forms.h"
#include "views.h"

namespace tubrix::gui {
namespace {

// Fixture that prepares a fresh data folder in a temporary directory and builds the whole program
// on it. Every helper below looks up widgets by object name in the frmstyle window only.
class DesignInForceTest : public ::testing::Test {
 protected:
  // Order matters here: the data folder must exist before anything reads it, and app needs ports,
  // so ports is built before views exists.
  void SetUp() override {
    dataDir = tmp.file("data");
    ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
    // The lambda reads views each time it is called, so it yields nullptr until the ViewManager
    // below has been created.
    ports = std::make_unique<QtPorts>([this] { return views ? views->activeView() : nullptr; });
    app = std::make_unique<Application>(*ports, clock);
    registerStandardForms(*app);
    // The design has to point at the prepared data folder before the ViewManager starts any
    // window.
    app->design().dataDir = dataDir;
    views = std::make_unique<ViewManager>(*app);
    // Any message box is answered with its default button and kept.
    timer.setInterval(20);
    // The timer fires inside the nested event loop that a modal box runs. Clicking its button
    // hands control back to the code that opened the box; without this, any box would hang the
    // test.
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      messages.push_back(box->text().toStdString());
      QAbstractButton* b = box->defaultButton();
      // A box with no default button gets its first button pressed.
      if (!b) b = box->buttons().first();
      b->click();
    });
    timer.start();
  }
  // The timer stops first so it cannot fire into a half-torn-down program. The ViewManager was
  // constructed from *app, so it is reset before app.
  void TearDown() override {
    timer.stop();
    views.reset();
    app.reset();
  }

  // Returns nullptr quietly when frmstyle is not open. When the window is open but the child is
  // missing, it records a non-fatal failure, so callers that dereference the result still see why
  // a test broke.
  template <class T = QWidget>
  T* widget(const char* name) {
    QWidget* view = views->view("frmstyle");
    if (!view) return nullptr;
    T* w = view->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no widget " << name;
    return w;
  }
  void click(const char* name) {
    auto* b = widget<QAbstractButton>(name);
    ASSERT_NE(b, nullptr);
    // Qt ignores clicks on a disabled button, so this check turns a silently lost click into a
    // failure.
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    // Radio buttons and check boxes are clicked on their mark, 6 pixels in and at mid-height; a
    // 20-pixel-high one is clicked at (6, 10). Other buttons are clicked at their centre.
    const bool mark = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {},
                      mark ? QPoint(6, b->height() / 2) : b->rect().center());
  }
  void choose(const char* name, const QString& text) {
    auto* combo = widget<QComboBox>(name);
    ASSERT_NE(combo, nullptr);
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString() << " is not in " << name;
    combo->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, the signal of a user's pick. Emitting it by
    // hand makes the window react as if the entry had been chosen with the mouse.
    emit combo->activated(i);
  }
  void type(const char* name, const QString& text) {
    auto* edit = widget<QLineEdit>(name);
    ASSERT_NE(edit, nullptr);
    // Selecting everything first makes the typed text replace the old contents; Return then
    // commits the entry.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::string text(const char* name) {
    // Empty when the window or the widget is missing, so a comparison fails instead of crashing.
    if (auto* e = widget<QLineEdit>(name)) return e->text().toStdString();
    return {};
  }
  std::string label(const char* name) {
    if (auto* l = widget<QLabel>(name)) return l->text().toStdString();
    return {};
  }

  test::TempDir tmp;
  std::string dataDir;
  // A fixed clock keeps any time-dependent output the same from run to run.
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<QtPorts> ports;
  std::unique_ptr<Application> app;
  std::unique_ptr<ViewManager> views;
  QTimer timer;
  std::vector<std::string> messages;
};

TEST_F(DesignInForceTest, R410aTickedBeforeTheCapacityIsTheRefrigerantComputed) {
  ASSERT_TRUE(views->start("frmstyle"));
  click("Option1_13");  // Manual Selection
  click("Option1_3");   // R410a, before the capacity
  choose("cmbtons", "36000");
  // The radio button stays checked after the capacity is chosen.
  EXPECT_TRUE(widget<QRadioButton>("Option1_3")->isChecked());
  EXPECT_EQ(label("lblsumref_1"), "R410a");

  click("vbtgo");
  choose("cmb2_0", "Above");
  type("calD_1", "120");
  type("calD_2", "30");
  type("calD_3", "0");
  type("calD_4", "0");
  click("vbtcalc");
  // gtest evaluates the streamed message only when the expectation fails, so front() is called
  // only when a box was recorded.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(label("lblsumref_2"), "R410a");
  EXPECT_EQ(text("txtin_5"), "5/16 in");
  EXPECT_EQ(text("txtin_6"), "7/8 in");

  // R22 instead: the R-410A figures leave the screen, Calculate gives R-22's.
  widget<QTabWidget>("SSTab1")->setCurrentIndex(1);
  // Back on tab 1, where the refrigerant options are, before clicking one.
  click("Option1_2");
  EXPECT_EQ(label("lblsumref_1"), "R22");
  EXPECT_EQ(text("txtin_5"), "");
  EXPECT_EQ(text("txtin_6"), "");
  // The installation entries from the first Calculate are kept, so only the refrigerant differs:
  // the liquid size changes while the vapor size stays.
  click("vbtgo");
  click("vbtcalc");
  EXPECT_EQ(text("txtin_5"), "3/8 in");
  EXPECT_EQ(text("txtin_6"), "7/8 in");
}

}  // namespace
}  // namespace tubrix::gui
