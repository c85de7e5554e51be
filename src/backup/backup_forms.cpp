#include "backup/backup_forms.h"

#include "backup/frmbackupxp.h"
#include "ui/forms.h"

namespace tubrix {

void registerBackupForms(Application& app) {
  app.registerForm("frmBackupXP", formFactory<FrmBackupXP>());
}

}  // namespace tubrix
