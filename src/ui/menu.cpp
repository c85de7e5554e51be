#include "ui/menu.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/application.h"
#include "app/data_dir.h"
#include "app/error_log.h"
#include "jobs/compact.h"
#include "platform/recordset.h"
#include "ui/controls.h"
#include "ui/import_jobs.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

// Windows that later modules add; until a build has them their menu entries
// say so instead of doing something else.
struct PendingWindow {
  const char* form;
  bool modal;
  const char* notYet;
};
const std::map<std::string, PendingWindow>& laterWindows() {
  static const std::map<std::string, PendingWindow> m = {
      {"mnubackup", {"frmBackupXP", true, "Backing up files is not available yet."}},
      {"mnurestore", {"frmRestore", true, "Restoring files is not available yet."}},
      {"mnuprint", {"frmprint", false, "Printing is not available yet."}},
  };
  return m;
}

// Every tool of the menu bar, those of the submenus and those no menu shows.
const std::set<std::string>& menuTools() {
  static const std::set<std::string> s = {
      "bndfile", "mnusetup", "mnuprint", "mnugeneral", "tlguide", "mnuhelp", "mnuexit", "mnubackup",
      "mnurestore", "mnucompact", "mnuguide", "mnucommresguide", "mnucomguide", "mnureader",
      "mnuweb", "mnuabout", "mnuopen", "mnusave", "mnuinstall", "mnurepair", "mnucomguide410",
      "mnucomguideadd",
      // Bringing the old program's jobs over.
      "mnuimport"};
  return s;
}

void openWindow(Application& app, const std::string& form, bool modal) {
  if (WindowBase* w = app.open(form)) w->setModal(modal);
}

void command(Application& app, Window& main, const std::string& tool) {
  const bool velmar = app.design().brand == "Velmar";
  if (auto it = laterWindows().find(tool); it != laterWindows().end()) {
    const PendingWindow& p = it->second;
    if (app.hasForm(p.form))
      openWindow(app, p.form, p.modal);
    else
      main.message(p.notYet, MsgIcon::Information);
  } else if (tool == "mnucompact") {
    if (DBCompact(app))
      main.message("Databases Compacted");
    else
      main.message("Error compacting databases! Call technical support.");
  } else if (tool == "mnusetup") {
    openWindow(app, "frmsetup", true);
  } else if (tool == "mnugeneral") {
    openWindow(app, "frmcomment", true);
  } else if (tool == "mnuabout") {
    openWindow(app, "frmabout", true);
  } else if (tool == "mnuguide") {
    openDataDocument(app, "\\resappguide410.pdf");
  } else if (tool == "mnucommresguide") {
    openDataDocument(app, velmar ? "\\VelmarCommResGuide.pdf" : "\\OstrlCommResGuide.pdf");
  } else if (tool == "mnucomguide") {
    openDataDocument(app, velmar ? "\\Velmarcomm.pdf" : "\\OSTRLcomm.pdf");
  } else if (tool == "mnureader") {
    // There is no reader installer for this desktop: its own PDF viewer shows
    // the guides.
    main.message(
        "Tubrix opens the guides with the PDF viewer of your desktop; no separate reader needs "
        "to be installed.",
        MsgIcon::Information);
  } else if (tool == "mnuhelp") {
    openDataDocument(app, helpDocument(app.design()));
  } else if (tool == "mnuweb") {
    openDataDocument(app, "\\Quorvin Software Updates.url");
  } else if (tool == "mnuexit") {
    exitApplication(app);
  } else if (tool == "mnucomguide410") {
    openDataDocument(app, "\\Arcturo410.pdf");
  } else if (tool == "mnucomguideadd") {
    openDataDocument(app, "\\ArcturoAddendum20Ton.pdf");
  } else if (tool == "mnurepair") {
    main.message("Databases Repaired");
  } else if (tool == "mnuimport") {
    importOldJobs(app, main);
  }
  // Submenu titles and the tools no menu shows do nothing.
}

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The web address of an Internet shortcut file ("URL=" in [InternetShortcut]);
// only http and https addresses are taken.
std::string shortcutUrl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inSection = line == "[InternetShortcut]";
      continue;
    }
    if (inSection && line.rfind("URL=", 0) == 0) {
      std::string url = line.substr(4);
      if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
      return {};
    }
  }
  return {};
}

void closeOtherWindows(Application& app) {
  // Newest first, as they were stacked; a snapshot, because closing one may
  // close others.
  std::vector<std::string> names;
  for (WindowBase* w : app.windows())
    if (w->name() != "frmstyle") names.push_back(w->name());
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if (app.find(*it)) app.close(*it);
}

}  // namespace

bool runMenuCommand(Application& app, Window& mainWindow, const std::string& tool) {
  if (!menuTools().count(tool)) return false;
  try {
    command(app, mainWindow, tool);
  } catch (const db::DbError& e) {
    showErrorMessage(app, e.code(), e.what(), "frmstyle", "Menu Bar");
  } catch (const std::exception& e) {
    showErrorMessage(app, db::kGeneralError, e.what(), "frmstyle", "Menu Bar");
  }
  return true;
}

void openDataDocument(Application& app, const std::string& fileName) {
  try {
    const std::string path = app.dataFile(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    // A desktop without a viewer or browser for it says so: the command would
    // otherwise seem to do nothing.
    auto noProgram = [&](const std::string& what) {
      app.ports().messageBox({"No program to open " + what + " was found on this computer.",
                              kAppTitle, MsgIcon::Information, MsgButtons::OK});
    };
    if (endsWithNoCase(path, ".url")) {
      std::string url = shortcutUrl(path);
      if (!url.empty() && !app.ports().openUrl(url)) noProgram("the web page " + url);
      return;
    }
    if (!app.ports().openDocument(path))
      noProgram("\"" + fs::path(path).filename().string() + "\"");
  } catch (const std::exception&) {
    // A document that cannot be opened is not reported.
  }
}

void exitApplication(Application& app) {
  // Unsaved work is asked about before anything closes; a cancel keeps every
  // window open.
  if (WindowBase* main = app.find("frmstyle"); main && !main->queryClose()) return;
  closeOtherWindows(app);
  if (app.find("frmstyle")) app.close("frmstyle");
  app.requestExit();
}

void mainWindowUnload(Application& app) {
  quitHelp(app);
  closeOtherWindows(app);
  copyDatabasesToBackup(app);
  app.requestExit();
}

void copyDatabasesToBackup(Application& app) {
  std::error_code ec;
  const fs::path folder = app.dataFile("Backup");
  fs::create_directories(folder, ec);
  for (const char* name : kDatabaseNames) {
    // Each copy stands alone: a file that cannot be copied only misses its own.
    // The program is closing, so nobody is asked; the log keeps the reason.
    auto failed = [&](long number, const std::string& reason) {
      writeErrorLog(app, std::to_string(number),
                    std::string(name) + " was not copied to Backup: " + reason, "Tubrix",
                    "frmstyle", "Form_Unload()");
    };
    try {
      const std::string source = app.dataFile(name);
      if (!fs::is_regular_file(source, ec)) continue;
      // A file that is no sound database never replaces the last good copy.
      if (!db::isSoundDatabase(source)) continue;
      auto database = db::Database::open(source, db::Database::Mode::ReadOnly);
      // backupTo writes beside the old copy and replaces it only when complete.
      db::backupTo(*database, (folder / name).string());
      database->close();
    } catch (const db::DbError& e) {
      failed(e.code(), e.what());
    } catch (const std::exception& e) {
      failed(db::kGeneralError, e.what());
    }
  }
}

std::string helpDocument(const SystemDesign& design) {
  return design.brand == "Velmar" ? "\\Velmar-Help.pdf" : "\\OsTrl-Help.pdf";
}

void initHelp(Application& app, std::intptr_t ownerWindow) {
  app.design().helpOwnerWindow = ownerWindow;
}

void showHelpTopic(Application& app, int contextId) {
  (void)contextId;  // the help document has no topic index; it opens at its start
  openDataDocument(app, helpDocument(app.design()));
}

void quitHelp(Application& app) {
  // The desktop's viewer is a program of its own and stays open with the
  // document; there is no help engine to release.
  (void)app;
}

}  // namespace tubrix
