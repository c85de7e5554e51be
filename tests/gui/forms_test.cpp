// Every control of a window model has its widget in the window's Designer
// form: a control renamed or added in a model without the form following
// would otherwise silently show nothing.
#include "ui/forms.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/application.h"
#include "binder.h"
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
                                           "frmcomment", "frmprint"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tubrix::gui
