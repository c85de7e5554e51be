// Every control of a window model has its widget in the window's Designer
// form: a control renamed or added in a model without the form following
// would otherwise silently show nothing.
#include "ui/forms.h"

#include <gtest/gtest.h>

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

// The elbow counts take two digits and nothing else; the lengths keep their sign.
TEST(MainWindowForm, ElbowEntriesTakeDigitsOnly) {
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
      {"-5", "5"}, {"1e308", "13"}, {"2.5", "25"}, {"100", "10"}};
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

}  // namespace
}  // namespace tubrix::gui
