// Tubrix desktop program.
//   tubrix [--data-dir DIR]
//   tubrix --screenshots DIR [--data-dir DIR]   pictures of the windows, then exit
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "backup/backup_forms.h"
#include "keyring_store.h"
#include "look.h"
#include "qt_ports.h"
#include "screenshots.h"
#include "ui/forms.h"
#include "views.h"

// Sets up Qt, reads the command line, prepares the data folder, then builds the ports, secret
// stores, application and views in that order. It either saves window pictures and exits or shows
// the start window and runs the event loop. Exit codes are 1 for a data folder that cannot be
// prepared, for no screenshots saved or for no start window, and 2 for a bad --clock value.
int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Tubrix");
  QApplication::setApplicationVersion(QString("%1.%2.%3")
                                          .arg(TUBRIX_VERSION_MAJOR)
                                          .arg(TUBRIX_VERSION_MINOR)
                                          .arg(TUBRIX_VERSION_PATCH));
  QApplication::setDesktopFileName("tubrix");
  tubrix::gui::applyLook(qapp);
  // Closing the last window does not end qapp.exec(); the run ends only when something calls quit.
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription("Refrigerant line sizing for split systems.");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption dataDirOption("data-dir", "Keep the data files in DIR.", "DIR");
  QCommandLineOption screenshotOption(
      "screenshots",
      "Save pictures of the windows into DIR and exit (a fresh data folder is "
      "used unless --data-dir is given).",
      "DIR");
  QCommandLineOption clockOption("clock", "Use a fixed time (YYYY-MM-DDTHH:MM:SS).", "TIME");
  clockOption.setFlags(QCommandLineOption::HiddenFromHelp);
  // For the start-up benchmark: the time to the first window, as a process.
  QCommandLineOption quitWhenShownOption("quit-when-shown", "Quit once the start window is shown.");
  quitWhenShownOption.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({dataDirOption, screenshotOption, clockOption, quitWhenShownOption});
  // process() handles --help, --version and unknown options itself and exits the program in those
  // cases.
  parser.process(qapp);

  const bool screenshots = parser.isSet(screenshotOption);
  // The scratch folder lives until main returns, so a screenshot run's data folder inside it lasts
  // the whole run and is removed at exit.
  QTemporaryDir scratch;
  std::string dataDirArg = parser.value(dataDirOption).toStdString();
  if (screenshots && dataDirArg.empty()) dataDirArg = scratch.filePath("data").toStdString();
  const std::string dataDir = tubrix::resolveDataDir(dataDirArg);

  const tubrix::DataDirResult prepared = tubrix::prepareDataFolder(dataDir, tubrix::templateDir());
  if (!prepared.ok) {
    const std::string& problem = prepared.message;
    std::fprintf(stderr, "tubrix: %s\n", problem.c_str());
    // In a screenshot run the problem goes only to stderr, so no dialog waits for a click.
    if (!screenshots) QMessageBox::critical(nullptr, "Tubrix", QString::fromStdString(problem));
    return 1;
  }
  for (const std::string& note : prepared.notes) std::fprintf(stderr, "tubrix: %s\n", note.c_str());

  std::unique_ptr<tubrix::Clock> clock = std::make_unique<tubrix::Clock>();
  if (parser.isSet(clockOption)) {
    // parse gives an empty optional for a malformed time; exit code 2 keeps this apart from the
    // other failures.
    auto t = tubrix::FixedClock::parse(parser.value(clockOption).toStdString());
    if (!t) {
      std::fprintf(stderr, "tubrix: bad --clock value\n");
      return 2;
    }
    clock = std::make_unique<tubrix::FixedClock>(*t);
  }

  // The ports must exist before the Application and views, so the parent callback reads viewsPtr
  // at call time; until it is set, the callback gives nullptr and dialogs have no parent unless a
  // modal widget is active.
  tubrix::gui::ViewManager* viewsPtr = nullptr;
  tubrix::gui::QtPorts ports(
      [&]() -> QWidget* { return viewsPtr ? viewsPtr->activeView() : nullptr; });
  ports.setUnattended(screenshots);
  // The desktop keyring where one runs; without a display the file store.
  tubrix::FileSecretStore secretFile(tubrix::FileSecretStore::defaultPath());
  tubrix::gui::KeyringSecretStore keyring(secretFile);
  tubrix::Application app(ports, *clock);
  if (QApplication::platformName() != "offscreen" && !screenshots) app.setSecrets(&keyring);
  tubrix::registerStandardForms(app);
  tubrix::registerBackupForms(app);
  app.design().dataDir = dataDir;
  tubrix::gui::ViewManager views(app);
  viewsPtr = &views;
  // Every pumpEvents call, such as those made by progress updates, refreshes the views before Qt
  // processes events.
  ports.setBeforePump([&views] { views.refreshViews(); });

  if (screenshots) {
    const QStringList files = tubrix::gui::takeScreenshots(views, parser.value(screenshotOption));
    for (const QString& f : files) std::printf("%s\n", qPrintable(f));
    // Each saved picture's path is printed on stdout; a run that saved none fails.
    return files.isEmpty() ? 1 : 0;
  }
  if (!views.start()) {
    QMessageBox::critical(nullptr, "Tubrix", "This build of Tubrix has no start window.");
    return 1;
  }
  // start() may already end the run, in which case the program exits with 0 without entering the
  // event loop.
  if (views.finished()) return 0;
  if (parser.isSet(quitWhenShownOption)) QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
  return qapp.exec();
}
