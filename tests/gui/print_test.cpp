// The print window in the desktop program: from the menu to the preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>

#include "app/application.h"
#include "app/data_dir.h"
#include "qt_ports.h"
#include "render/layout.h"
#include "report_preview.h"
#include "reports/installation_report.h"
#include "support/temp_dir.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"
#include "views.h"

namespace tubrix::gui {
namespace {

ReportPreview* openPreview() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible()) return p;
  return nullptr;
}

TEST(PrintWindow, MenuPrintThenScreenOpensThePreviewWithEveryPage) {
  test::TempDir tmp;
  const std::string dataDir = tmp.file("data");
  ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<ViewManager> views;
  QtPorts ports([&] { return views ? views->activeView() : nullptr; });
  Application app(ports, clock);
  registerStandardForms(app);
  app.design().dataDir = dataDir;
  views = std::make_unique<ViewManager>(app);
  ASSERT_TRUE(views->start("frmstyle"));
  auto* main = static_cast<FrmStyle*>(app.find("frmstyle"));
  main->txtjob.setText("Harbor View");
  main->rtboptions.setText(std::string(4000, 'a') + " long accessory note");

  auto* print = views->view("frmstyle")->findChild<QAction*>("mnuprint");
  ASSERT_NE(print, nullptr);
  print->trigger();
  QWidget* window = views->view("frmprint");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Tubrix - Print");
  auto* screen = window->findChild<QAbstractButton*>("optoutput_0");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isChecked());
  auto* current = window->findChild<QAbstractButton*>("cmdprint_0");
  ASSERT_NE(current, nullptr);
  current->click();

  ReportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), "Tubrix System Report");
  auto doc = report::buildInstallationReport(app, *main);
  const auto pages =
      render::layoutReport(*doc, render::PageFormat::of(render::PageFormat::localeDefault()));
  EXPECT_GE(pages.size(), 2u);
  EXPECT_EQ(preview->pageCount(), static_cast<int>(pages.size()));
  EXPECT_EQ(views->view("frmprint"), nullptr);  // the print window closed
  preview->findChild<QAction*>("nextpage")->trigger();
  EXPECT_EQ(preview->currentPage(), 2);
  preview->close();
}

}  // namespace
}  // namespace tubrix::gui
