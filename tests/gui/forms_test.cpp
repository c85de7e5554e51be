// Every control of a window model has its widget in the window's Designer
// form: a control renamed or added in a model without the form following
// would otherwise silently show nothing.
#include "ui/forms.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/application.h"
#include "backup/backup_forms.h"
#include "binder.h"
#include "calc_entry.h"
#include "ui/controls.h"
#include "views.h"

namespace tubrix::gui {
namespace {

class DesignedForm : public ::testing::TestWithParam<const char*> {};

TEST_P(DesignedForm, ShowsEveryControlOfItsModel) {
  const std::string name = GetParam();
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  registerStandardForms(app);
  registerBackupForms(app);
  std::unique_ptr<WindowBase> made = app.make(name);
  if (!made) GTEST_SKIP() << name << " is not part of this build";
  ViewManager views(app);
  std::unique_ptr<Window> model(asWindow(made.release()));
  std::unique_ptr<QWidget> view(buildFormWidget(*model, views));
  Binder binder(*model, *view, views);
  EXPECT_TRUE(binder.missingWidgets().isEmpty())
      << name << " has no widget for: " << binder.missingWidgets().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignedForm,
                         ::testing::Values("frmstyle", "frmregister", "frmsetup", "frmabout",
                                           "frmcomment", "frmprint", "frmBackupXP", "frmRestore"),
                         [](const auto& info) { return std::string(info.param); });

// What is typed into a number entry stays what was typed: "2.5" elbows are
// refused by the program's own check with its message, never read as 25.
// Keys that can be in no number at all are not taken.
TEST(MainWindowForm, NumberEntriesKeepWhatWasTyped) {
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  registerStandardForms(app);
  std::unique_ptr<WindowBase> made = app.make("frmstyle");
  if (!made) GTEST_SKIP() << "frmstyle is not part of this build";
  ViewManager views(app);
  std::unique_ptr<Window> model(asWindow(made.release()));
  std::unique_ptr<QWidget> view(buildFormWidget(*model, views));
  const std::pair<const char*, const char*> typed[] = {
      {"2.5", "2.5"}, {"100", "100"}, {"-5", "-5"}, {"3x", "3"}};
  for (const char* name : {"calD_3", "calD_4"}) {
    auto* entry = view->findChild<CalcEntry*>(name);
    ASSERT_NE(entry, nullptr) << name;
    for (const auto& [keys, shown] : typed) {
      entry->clear();
      QTest::keyClicks(entry, keys);
      EXPECT_EQ(entry->text().toStdString(), shown) << name << " " << keys;
    }
  }
  auto* length = view->findChild<CalcEntry*>("calD_1");
  ASSERT_NE(length, nullptr);
  QTest::keyClicks(length, "-5.5");
  EXPECT_EQ(length->text().toStdString(), "-5.5");
}

// The comment under the recommended sizes can be a sentence (the A2L note):
// it wraps in its box instead of being cut off.
TEST(MainWindowForm, TheCommentBoxShowsALongNoteWhole) {
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  registerStandardForms(app);
  std::unique_ptr<WindowBase> made = app.make("frmstyle");
  if (!made) GTEST_SKIP() << "frmstyle is not part of this build";
  ViewManager views(app);
  std::unique_ptr<Window> model(asWindow(made.release()));
  std::unique_ptr<QWidget> view(buildFormWidget(*model, views));
  Binder binder(*model, *view, views);
  const std::string note =
      "Computed from refrigerant properties, not manufacturer data. Follow the equipment's "
      "installation instructions.";
  model->get("txtcomment").setText(note);
  binder.refresh();
  auto* box = view->findChild<QPlainTextEdit*>("txtcomment");
  ASSERT_NE(box, nullptr) << "the comment box is a box that wraps";
  EXPECT_EQ(box->toPlainText().toStdString(), note);
  EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(box->isReadOnly());
}

}  // namespace
}  // namespace tubrix::gui
