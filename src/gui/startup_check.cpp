#include "startup_check.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "app/data_dir.h"

namespace tubrix::gui {

std::string prepareDataFolder(const std::string& dataDir, const std::string& templateDir) {
  DataDirResult prepared = prepareDataDir(dataDir, templateDir);
  if (!prepared.ok) return prepared.message;
  const QString dir = QString::fromStdString(dataDir);
  // Saving a job, the settings and the safety copies at exit all write here;
  // finding out now beats losing a design later.
  QTemporaryFile probe(QDir(dir).filePath("write-test-XXXXXX"));
  if (!probe.open())
    return "The data folder \"" + dataDir +
           "\" cannot be written to. Tubrix keeps its jobs and settings there: make the folder "
           "writable, or start Tubrix with --data-dir and another folder.";
  for (const char* db : {"job.mdb", "setup.mdb", "settings.mdb", "info.mdb"}) {
    QFileInfo file(QDir(dir).filePath(db));
    if (file.exists() && !file.isWritable())
      return "The database \"" + file.absoluteFilePath().toStdString() +
             "\" is read-only. Tubrix needs to write to it: make it writable, or start Tubrix "
             "with --data-dir and another folder.";
  }
  return {};
}

}  // namespace tubrix::gui
