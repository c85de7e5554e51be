// The backup and restore windows in the Qt program: a password-protected
// backup, a job changed afterwards, and the restore that brings it back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/application.h"
#include "app/data_dir.h"
#include "app/secret_store.h"
#include "backup/backup_forms.h"
#include "keyring_store.h"
#include "platform/recordset.h"
#include "qt_ports.h"
#include "support/temp_dir.h"
#include "ui/forms.h"
#include "views.h"

namespace tubrix::gui {
namespace {

// Answers the dialogs that come up: message boxes with Yes (else their
// default), file dialogs with the file set here.
class DialogAnswerer : public QObject {
 public:
  DialogAnswerer() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts.push_back(box->text().toStdString());
        QAbstractButton* b = box->button(QMessageBox::Yes);
        if (!b) b = box->defaultButton();
        if (!b) b = box->buttons().first();
        b->click();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // selectFile() leaves a focused name box as it is: type into it.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
          texts.push_back("file dialog without a name box");
          QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
          return;
        }
        name->setText(file);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      } else if (auto* other = qobject_cast<QDialog*>(modal);
                 other && other->isVisible() && !(ownWindow && ownWindow(other))) {
        // A dialog this test does not expect fails it instead of waiting forever.
        texts.push_back("unexpected dialog: " + other->windowTitle().toStdString());
        QMetaObject::invokeMethod(other, "reject", Qt::QueuedConnection);
      }
    });
    timer_.start();
  }
  QString file;
  std::vector<std::string> texts;
  // The program's own windows are dialogs too; they are not answered.
  std::function<bool(QWidget*)> ownWindow;

 private:
  QTimer timer_;
};

struct BackupViews : ::testing::Test {
  test::TempDir tmp;
  std::string dataDir = tmp.file("data");
  FileSecretStore secrets{tmp.file("config/secrets")};
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<ViewManager> views;
  QtPorts ports{[this] { return views ? views->activeView() : nullptr; }};
  Application app{ports, clock};
  DialogAnswerer dialogs;

  void SetUp() override {
    ASSERT_TRUE(prepareDataDir(dataDir, templateDir()).ok);
    registerStandardForms(app);
    registerBackupForms(app);
    app.setSecrets(&secrets);
    app.design().dataDir = dataDir;
    views = std::make_unique<ViewManager>(app);
    dialogs.ownWindow = [this](QWidget* w) {
      return w == views->view("frmBackupXP") || w == views->view("frmRestore");
    };
    ports.setBeforePump([this] { views->refreshViews(); });
  }
  void TearDown() override { views.reset(); }

  template <class T = QWidget>
  T* widget(const std::string& form, const char* name) {
    QWidget* view = views->view(form);
    T* w = view ? view->findChild<T*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << "no widget " << name << " in " << form;
    return w;
  }
  void click(const std::string& form, const char* name) {
    auto* b = widget<QAbstractButton>(form, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    const bool mark = qobject_cast<QCheckBox*>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {},
                      mark ? QPoint(6, b->height() / 2) : b->rect().center());
  }
  void type(const std::string& form, const char* name, const QString& text) {
    auto* edit = widget<QLineEdit>(form, name);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Tab, not Enter: Enter would press the window's default button.
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  void sql(const std::string& statement) {
    auto d = db::Database::open(dataDir + "/job.mdb");
    d->execute(statement);
    d->close();
  }
  std::string jobName() {
    auto d = db::Database::open(dataDir + "/job.mdb", db::Database::Mode::ReadOnly);
    auto rs = d->openRecordset("select buildname from build where jobno='77'");
    return rs.eof() ? "<none>" : rs.text("buildname");
  }
};

TEST_F(BackupViews, BackupWithPasswordThenRestoreBringsTheJobBack) {
  sql("INSERT INTO build (jobno, buildname) VALUES ('77', 'Smith Residence')");
  const QString archive = QString::fromStdString(tmp.file("smith.adk"));
  dialogs.file = QString::fromStdString(tmp.file("smith"));

  ASSERT_TRUE(views->start("frmBackupXP"));
  click("frmBackupXP", "vbtexport_3");  // Options
  click("frmBackupXP", "chkPW");        // answered Yes
  type("frmBackupXP", "txtPW_0", "pw 1");
  type("frmBackupXP", "txtPW_1", "pw 1");
  EXPECT_FALSE(widget<QWidget>("frmBackupXP", "optSave_1")->isEnabled());
  click("frmBackupXP", "vbtexport_0");  // Backup
  ASSERT_FALSE(dialogs.texts.empty());
  EXPECT_EQ(dialogs.texts.back(), "Backup completed and verified successfully!");
  EXPECT_TRUE(widget<QProgressBar>("frmBackupXP", "pbprogress")->isHidden());

  EXPECT_TRUE(QFile::exists(archive)) << "the name typed without .adk gets it";
  sql("UPDATE build SET buildname='Changed' WHERE jobno='77'");
  dialogs.file = archive;
  views->dispatch([this] { app.open("frmRestore"); });
  click("frmRestore", "vbtexport_4");  // Browse...
  EXPECT_TRUE(widget<QWidget>("frmRestore", "txtPWBox")->isEnabled());
  type("frmRestore", "txtPWBox", "pw 1");
  click("frmRestore", "vbtexport_0");  // Restore, confirmed with Yes
  EXPECT_EQ(dialogs.texts.back(), "Restore completed!");
  EXPECT_EQ(jobName(), "Smith Residence");
}

// True when a click at the middle of the control would land on the progress
// layer, and something opaque on the layer hides the control from sight.
bool coveredByProgress(QWidget* root, QWidget* control) {
  QWidget* hit = root->childAt(control->mapTo(root, control->rect().center()));
  bool opaque = false;
  for (QWidget* w = hit; w && w != root; w = w->parentWidget()) {
    opaque = opaque || w->autoFillBackground();
    if (w->objectName() == "fraprogress") return opaque;
  }
  return false;
}

TEST_F(BackupViews, ProgressLayerCoversTheWindowWhileTheWorkRunsAndGoesAfterwards) {
  const char* covered[] = {"vbtexport_0",  "vbtexport_1",  "vbtexport_2", "vbtexport_3",
                           "chkinclude_0", "chkinclude_1", "lblheading"};
  // form -> pumps with the layer shown, and of those the ones where it hid
  // every control checked
  std::map<std::string, std::pair<int, int>> seen;
  ports.setBeforePump([&] {
    views->refreshViews();
    QCoreApplication::processEvents();  // the layer just shown gets its place
    for (const char* form : {"frmBackupXP", "frmRestore"}) {
      QWidget* view = views->view(form);
      auto* layer = view ? view->findChild<QWidget*>("fraprogress") : nullptr;
      if (!layer || !layer->isVisible()) continue;
      bool all = true;
      for (const char* name : covered) {
        auto* w = view->findChild<QWidget*>(name);
        all = all && w && coveredByProgress(view, w);
      }
      ++seen[form].first;
      if (all) ++seen[form].second;
    }
  });
  auto reachable = [&](const std::string& form) {
    QWidget* view = views->view(form);
    EXPECT_TRUE(widget<QWidget>(form, "fraprogress")->isHidden()) << form;
    for (const char* name : covered) {
      auto* w = widget<QWidget>(form, name);
      EXPECT_EQ(view->childAt(w->mapTo(view, w->rect().center())), w) << form << " " << name;
    }
  };

  const QString archive = QString::fromStdString(tmp.file("plain.adk"));
  dialogs.file = archive;
  ASSERT_TRUE(views->start("frmBackupXP"));
  reachable("frmBackupXP");
  click("frmBackupXP", "vbtexport_0");  // Backup
  ASSERT_FALSE(dialogs.texts.empty());
  EXPECT_EQ(dialogs.texts.back(), "Backup completed and verified successfully!");
  EXPECT_GT(seen["frmBackupXP"].first, 0) << "the progress layer never showed";
  EXPECT_EQ(seen["frmBackupXP"].second, seen["frmBackupXP"].first);
  reachable("frmBackupXP");

  views->dispatch([this] { app.open("frmRestore"); });
  click("frmRestore", "vbtexport_4");  // Browse...
  reachable("frmRestore");
  click("frmRestore", "vbtexport_0");  // Restore, confirmed with Yes
  EXPECT_EQ(dialogs.texts.back(), "Restore completed!");
  EXPECT_GT(seen["frmRestore"].first, 0) << "the progress layer never showed";
  EXPECT_EQ(seen["frmRestore"].second, seen["frmRestore"].first);
  reachable("frmRestore");
}

}  // namespace
}  // namespace tubrix::gui

namespace tubrix::gui {
namespace {

// Without a keyring service (as here) secrets land in the file; with one, in
// the keyring; either way they read back and go away again.
TEST(KeyringStore, KeepsReadsAndForgetsASecret) {
  test::TempDir tmp;
  FileSecretStore file(tmp.file("secrets"));
  KeyringSecretStore store(file);
  const std::string key = "test key " + tmp.str();
  store.write(key, "hunter 2");
  EXPECT_EQ(store.read(key), "hunter 2");
  store.erase(key);
  EXPECT_EQ(store.read(key), std::nullopt);
  EXPECT_EQ(file.read(key), std::nullopt);
}

}  // namespace
}  // namespace tubrix::gui
