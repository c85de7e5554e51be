/*
 * Brings the program to its first window. recoverDatabases restores or rebuilds missing databases,
 * and both programEntry and openForm("frmstyle") run it before opening a window. loadStoredBrand
 * and applyBrandFiles fill the shared design with the brand, the dealer flag and the logo names.
 * When recovery fails, the entry points ask the application to exit and still return true, so
 * callers treat the request as handled.
 */
#include "app/startup.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/application.h"
#include "app/data_dir.h"
#include "platform/recordset.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

// Comma-separated, so {"a", "b"} gives "a, b" and an empty list gives "".
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// The box offers only OK, and its answer is ignored.
void tell(Application& app, const std::string& text, MsgIcon icon) {
  app.ports().messageBox({text, "", icon, MsgButtons::OK});
}

// Moves the named copies out of Backup/ into a folder named after the time,
// where no exit copy writes. The folder's name relative to the data folder,
// or nothing when a copy could not be moved.
std::optional<std::string> moveAside(Application& app, const std::vector<std::string>& names,
                                     std::string& error) {
  std::error_code ec;
  const fs::path backup = app.dataFile("Backup");
  const std::tm t = app.clock().now();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H%M%S", &t);
  fs::path folder = backup / (std::string("Kept ") + stamp);
  // When "Kept <stamp>" is taken, the names "Kept <stamp> (2)", "(3)" and on are tried.
  // symlink_status makes even a dangling link count as taken.
  for (int n = 2; fs::exists(fs::symlink_status(folder, ec)); ++n)
    folder = backup / (std::string("Kept ") + stamp + " (" + std::to_string(n) + ")");
  fs::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // Stops at the first failed move. Copies moved before it stay in the new folder.
  for (const auto& name : names) {
    fs::rename(backup / name, folder / name, ec);
    if (ec) {
      error = name + ": " + ec.message();
      return std::nullopt;
    }
  }
  return "Backup/" + folder.filename().string();
}

}  // namespace

bool recoverDatabases(Application& app) {
  const std::string dataDir = app.design().dataDir;
  // With no data folder, or with the databases present, there is nothing to recover.
  if (dataDir.empty() || !databasesMissing(dataDir)) return true;
  const std::vector<std::string> copies = backupCopies(dataDir);
  std::error_code ec;
  std::string error;
  // With no backup copies, only the template step below runs.
  if (!copies.empty()) {
    const Answer answer = app.ports().messageBox(
        {"The databases with your jobs and settings are missing from the data folder " + dataDir +
             ".\r\n\r\nCopies of them from the last time Tubrix ended are in the Backup folder (" +
             joined(copies) +
             ").\r\n\r\nDo you want to bring these copies back?\r\n\r\nIf you answer No, "
             "Tubrix starts with new, empty databases and keeps the old copies in a dated folder "
             "in Backup.",
         "", MsgIcon::Question, MsgButtons::YesNo});
    std::vector<std::string> aside;
    if (answer == Answer::Yes) {
      for (const auto& name : copies) {
        const std::string copy = app.dataFile("Backup/" + name);
        // A copy failing the check is set aside instead of restored.
        if (!db::isSoundDatabase(copy)) {
          aside.push_back(name);
          continue;
        }
        // Any failed copy ends the program before anything is moved aside.
        if (!copyFileNew(copy, app.dataFile(name), error)) {
          std::string text = "The copy of " + name;
          text += " could not be brought back: ";
          text += error;
          text += "\r\n\r\nTubrix will now end. The copies in the Backup folder are unchanged.";
          tell(app, text, MsgIcon::Critical);
          return false;
        }
      }
    } else {
      aside = copies;
    }
    // On Yes, only the copies that failed the check are moved; on No, all of them are moved.
    if (!aside.empty()) {
      auto folder = moveAside(app, aside, error);
      if (!folder) {
        tell(app,
             "The old copies in the Backup folder could not be moved aside: " + error +
                 "\r\n\r\nTubrix will now end so that they are not replaced.",
             MsgIcon::Critical);
        return false;
      }
      // Only on Yes is the user told, since the No question already said the copies would be kept.
      if (answer == Answer::Yes)
        tell(app,
             "These copies cannot be opened as databases and were not brought back: " +
                 joined(aside) + ".\r\n\r\nThey were moved to " + *folder +
                 ". New, empty databases take their place.",
             MsgIcon::Exclamation);
    }
  }
  // Makes every database that is still absent from the template. When all copies were brought
  // back, nothing is copied here. A dangling link counts as present.
  for (const char* name : kDatabaseNames) {
    const std::string file = app.dataFile(name);
    if (fs::exists(fs::symlink_status(file, ec))) continue;
    if (!copyFileNew((fs::path(app.templateDir()) / name).string(), file, error)) {
      tell(app, "The database " + std::string(name) + " cannot be made: " + error,
           MsgIcon::Critical);
      return false;
    }
  }
  return true;
}

// Returns true after an exit request so that the caller does not take it for a missing window. It
// is false only when open fails and no exit was asked for.
bool programEntry(Application& app) {
  app.design().unitType = "NOSEL";
  if (!recoverDatabases(app)) {
    app.requestExit();
    return true;
  }
  return app.open("frmregister") != nullptr || app.exitRequested();
}

// Joins the three version macros, for example 5, 9 and 7 into "5.9.7".
std::string programVersion() {
  return std::to_string(TUBRIX_VERSION_MAJOR) + "." + std::to_string(TUBRIX_VERSION_MINOR) + "." +
         std::to_string(TUBRIX_VERSION_PATCH);
}

void applyBrandFiles(Application& app) {
  SystemDesign& d = app.design();
  // Only the exact text "Velmar" picks its logo. Any other brand, even an empty one, gets the
  // other file.
  d.brandLogoFile = d.brand == "Velmar" ? "\\Velmar1.bmp" : "\\ostrl1.bmp";
  d.reportLogoFile = d.brandLogoFile;
}

// Only the first ckinstall row is read, and a dealer text other than "Yes" gives kFalse. A DbError
// leaves the brand as it was, and the logos are still set.
void loadStoredBrand(Application& app) {
  SystemDesign& d = app.design();
  try {
    auto db = db::Database::open(app.dataFile("info.mdb"));
    auto rs = db->openRecordset("select * from ckinstall");
    if (!rs.eof()) {
      d.brand = rs.text("Brand");
      d.isDealer = rs.text("dealer") == "Yes" ? kTrue : kFalse;
    }
  } catch (const db::DbError&) {
    // No first-run record to read: the brand stays unknown.
  }
  applyBrandFiles(app);
}

bool openForm(Application& app, const std::string& formName) {
  if (!app.hasForm(formName)) return false;
  // Only "frmstyle" runs recovery and brand loading first. The unit type is set only when empty,
  // so an earlier choice survives.
  if (formName == "frmstyle") {
    if (!recoverDatabases(app)) {
      app.requestExit();
      return true;
    }
    if (app.design().unitType.empty()) app.design().unitType = "NOSEL";
    loadStoredBrand(app);
  }
  // The result of open is ignored: a known name always gives true.
  app.open(formName);
  return true;
}

}  // namespace tubrix
