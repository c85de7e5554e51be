// The print window in the desktop program: from the menu to the preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/data_dir.h"
#include "platform/recordset.h"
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

// Lets the event loop run what a real one would have run by now (windows
// closed later, deferred deletes).
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// Answers each message box of the model with OK (or its default) and keeps
// its text.
class MessageAnswerer : public QObject {
 public:
  MessageAnswerer() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(box->text().toStdString());
      QAbstractButton* b = box->defaultButton();
      if (!b) b = box->buttons().first();
      b->click();
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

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
  settle();  // the closed window is gone; its preview must not go with it
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->pageCount(), static_cast<int>(pages.size()));
  preview->findChild<QAction*>("nextpage")->trigger();
  EXPECT_EQ(preview->currentPage(), 2);
  preview->close();
  settle();
}

// A saved job: the print window comes up with it, and its piping report opens
// in the preview with every page, also once the print window has gone.
TEST(PrintWindow, SelectedJobOpensThePreviewAndSavesAPdf) {
  test::TempDir tmp;
  const std::string dataDir = tmp.file("data");
  ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<ViewManager> views;
  QtPorts ports([&] { return views ? views->activeView() : nullptr; });
  ports.setUnattended(false);
  Application app(ports, clock);
  registerStandardForms(app);
  app.design().dataDir = dataDir;
  views = std::make_unique<ViewManager>(app);
  ASSERT_TRUE(views->start("frmstyle"));
  auto* main = static_cast<FrmStyle*>(app.find("frmstyle"));
  MessageAnswerer answerer;
  views->dispatch([&] {
    main->txtjob.userType("Harbor View");
    for (const char* id : {"A-1", "A-2", "A-3"}) {
      main->txtid.userType(id);
      main->vbtsve[1].userClick();
    }
  });
  ASSERT_EQ(answerer.texts.size(), 3u) << "System Added three times";

  views->view("frmstyle")->findChild<QAction*>("mnuprint")->trigger();
  QWidget* window = views->view("frmprint");
  ASSERT_NE(window, nullptr);
  auto* job = window->findChild<QComboBox*>("cmbjob");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->currentText(), "Harbor View");  // the job of the main window
  window->findChild<QAbstractButton*>("cmdprint_1")->click();
  EXPECT_EQ(views->view("frmprint"), nullptr);
  settle();
  ReportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_GE(preview->pageCount(), 3);  // a page for each system at least
  preview->findChild<QAction*>("lastpage")->trigger();
  EXPECT_EQ(preview->currentPage(), preview->pageCount());

  // "Save as PDF" with a name typed without its extension gets one.
  const QString written = preview->savePdfTo(QString::fromStdString(tmp.file("harbor")));
  EXPECT_EQ(written.toStdString(), tmp.file("harbor.pdf"));
  EXPECT_TRUE(QFileInfo::exists(written));
  preview->close();
  settle();
}

TEST(PrintWindow, SavedJobWithTextThatIsNotUtf8PrintsToThePreview) {
  test::TempDir tmp;
  const std::string dataDir = tmp.file("data");
  ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
  {
    // A job from an old file whose texts are not UTF-8.
    auto jobs = db::Database::open(dataDir + "/job.mdb");
    jobs->execute(
        "insert into build (jobno, buildname) values (CAST(X'43616665' || X'E9' AS TEXT), "
        "CAST(X'48616C6C' || X'FF' AS TEXT))");
    jobs->execute(
        "insert into sys (jobno, id, type, nom) values (CAST(X'43616665' || X'E9' AS TEXT), "
        "CAST(X'52FF31' AS TEXT), '22', '3')");
  }
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<ViewManager> views;
  QtPorts ports([&] { return views ? views->activeView() : nullptr; });
  ports.setUnattended(false);
  Application app(ports, clock);
  registerStandardForms(app);
  app.design().dataDir = dataDir;
  views = std::make_unique<ViewManager>(app);
  ASSERT_TRUE(views->start("frmstyle"));
  // A message box (the failure this guards against) is noted and closed.
  MessageAnswerer answerer;
  views->view("frmstyle")->findChild<QAction*>("mnuprint")->trigger();
  QWidget* window = views->view("frmprint");
  ASSERT_NE(window, nullptr);
  auto* jobs = window->findChild<QComboBox*>("cmbjob");
  ASSERT_NE(jobs, nullptr);
  ASSERT_EQ(jobs->count(), 1);
  emit jobs->activated(0);
  window->findChild<QAbstractButton*>("cmdprint_1")->click();
  settle();

  EXPECT_TRUE(answerer.texts.empty()) << answerer.texts.front();
  ReportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr) << "the report was not shown";
  EXPECT_EQ(preview->windowTitle(), "Tubrix System Report");
  EXPECT_GE(preview->pageCount(), 1);
  preview->close();
  settle();
}

}  // namespace
}  // namespace tubrix::gui
