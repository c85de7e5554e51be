#include "screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

#include "app/application.h"
#include "calc_entry.h"
#include "views.h"

namespace tubrix::gui {

namespace {

void settle() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class T>
T* child(QWidget* root, const char* name) {
  return root ? root->findChild<T*>(name) : nullptr;
}

void click(QWidget* root, const char* name) {
  // Only what a user could click: a data folder that has been used before
  // opens the start window on another layer.
  auto* b = child<QAbstractButton>(root, name);
  if (b && b->isVisible() && b->isEnabled()) b->click();
  settle();
}

void choose(QWidget* root, const char* name, const QString& text) {
  if (auto* combo = child<QComboBox>(root, name)) {
    int i = combo->findText(text);
    if (i >= 0) {
      combo->setCurrentIndex(i);
      emit combo->activated(i);
    }
  }
  settle();
}

void type(QWidget* root, const char* name, const QString& text) {
  if (auto* edit = child<QLineEdit>(root, name)) {
    // Both ways an entry takes its text: plain boxes at each keystroke,
    // numeric entries when the typing is done.
    edit->setText(text);
    emit edit->textEdited(text);
    emit edit->editingFinished();
  }
  settle();
}

void showTab(QWidget* root, int tab) {
  if (auto* tabs = child<QTabWidget>(root, "SSTab1")) tabs->setCurrentIndex(tab);
  settle();
}

void menu(QWidget* root, const char* tool) {
  if (auto* a = child<QAction>(root, tool)) a->trigger();
  settle();
}

}  // namespace

QStringList takeScreenshots(ViewManager& views, const QString& dir) {
  QDir().mkpath(dir);
  QStringList written;
  auto shot = [&](const std::string& form, const QString& file) {
    settle();
    QWidget* w = views.view(form);
    if (!w) return;
    const QString path = QDir(dir).filePath(file + ".png");
    if (w->grab().save(path)) written << path;
  };

  if (!views.start()) views.start("frmstyle");
  settle();
  if (QWidget* start = views.view("frmregister")) {
    shot("frmregister", "start-agreement");
    click(start, "optagree_0");
    click(start, "optbrand_0");
    click(start, "optdealer_1");
    shot("frmregister", "start-brand");
    click(start, "vbtagree");
    shot("frmregister", "start");
    click(start, "vbtcontinue");
  }
  settle();
  QWidget* main = views.view("frmstyle");
  if (!main) return written;
  showTab(main, 0);
  shot("frmstyle", "main-job");
  showTab(main, 1);
  shot("frmstyle", "main-unit");
  showTab(main, 2);
  shot("frmstyle", "main-installation");

  // A manually described system, calculated, then an optional sizing.
  showTab(main, 1);
  click(main, "Option1_13");
  choose(main, "cmbtons", "36000");
  shot("frmstyle", "main-unit-manual");
  click(main, "vbtgo");
  type(main, "calD_1", "50");
  type(main, "calD_2", "10");
  type(main, "calD_3", "4");
  type(main, "calD_4", "2");
  click(main, "vbtcalc");
  shot("frmstyle", "main-results");
  click(main, "vbtsize");
  click(main, "optliq_3");
  click(main, "optsuct_4");
  click(main, "vaBtn11");
  shot("frmstyle", "main-optional");
  click(main, "cmdselclose");

  // An R-454B system (scroll) with the room check of a ceiling unit: 9.16 lbs
  // from the factory plus the additional charge of the line set, first in a
  // room large enough, then in one too small (red).
  showTab(main, 1);
  click(main, "Option1_15");
  click(main, "Option1_7");
  shot("frmstyle", "main-unit-a2l");
  click(main, "vbtgo");
  click(main, "vbtcalc");
  choose(main, "cmbmount", "Ceiling");
  type(main, "txtfactory", "9.16");
  type(main, "txtroom", "200");
  shot("frmstyle", "main-a2l-room");
  type(main, "txtroom", "150");
  shot("frmstyle", "main-a2l-room-over");
  // The same unit ducted, its lowest grille 1 ft up (counted as 0.6 m), and
  // the leak-detection check with the instructions' figures per lb: the
  // smallest room is below its minimum (red).
  choose(main, "cmbmount", "Ducted");
  type(main, "txtopening", "1");
  shot("frmstyle", "main-a2l-ducted");
  type(main, "txtperlb_0", "14.458");
  type(main, "txtperlb_1", "10.742");
  type(main, "txtperlb_2", "58.275");
  type(main, "txthouse_0", "1500");
  type(main, "txthouse_1", "100");
  type(main, "txthouse_2", "1200");
  shot("frmstyle", "main-a2l-leak");

  menu(main, "mnusetup");
  shot("frmsetup", "setup");
  if (QWidget* setup = views.view("frmsetup")) click(setup, "vbtexit");
  menu(main, "mnuabout");
  shot("frmabout", "about");
  if (QWidget* about = views.view("frmabout")) click(about, "vbtok");
  menu(main, "mnugeneral");
  shot("frmcomment", "comments");
  if (QWidget* comments = views.view("frmcomment")) click(comments, "vbtclose");
  menu(main, "mnuprint");
  shot("frmprint", "print");
  if (QWidget* print = views.view("frmprint")) click(print, "cmdclose");
  menu(main, "mnubackup");
  if (QWidget* backup = views.view("frmBackupXP")) {
    click(backup, "vbtexport_3");  // the options open
    shot("frmBackupXP", "backup");
    click(backup, "vbtexport_4");
  }
  menu(main, "mnurestore");
  shot("frmRestore", "restore");
  if (QWidget* restore = views.view("frmRestore")) click(restore, "vbtexport_3");
  return written;
}

}  // namespace tubrix::gui
