// A data folder from the template with the backup windows registered and a
// secret store of its own.
#pragma once

#include <filesystem>

#include "app/secret_store.h"
#include "backup/backup_forms.h"
#include "platform/recordset.h"
#include "support/template_data.h"
#include "ui/controls.h"

namespace tubrix::test {

struct BackupData : TemplateData {
  TempDir elsewhere;  // where archives go
  FileSecretStore secrets{elsewhere.file("config/secrets")};

  BackupData() {
    registerBackupForms(app);
    app.setSecrets(&secrets);
  }
  Window& open(const std::string& form) {
    Window* w = asWindow(app.open(form));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Sets one value in a table of a data database.
  void setValue(const std::string& file, const std::string& sql) {
    auto d = db::Database::open(this->file(file));
    d->execute(sql);
    d->close();
  }
  std::string value(const std::string& file, const std::string& sql) {
    auto d = db::Database::open(this->file(file), db::Database::Mode::ReadOnly);
    auto rs = d->openRecordset(sql);
    return rs.eof() ? std::string("<none>") : db::valueText(rs.value(rs.columnNames().at(0)));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (auto& m : ports.messages) t.push_back(m.text);
    return t;
  }
};

}  // namespace tubrix::test
