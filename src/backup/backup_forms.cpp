/*
 * Registers the backup and restore windows with the application under their form names, each made
 * through formFactory of its window class.
 */
#include "backup/backup_forms.h"

#include "backup/frmbackupxp.h"
#include "backup/frmrestore.h"
#include "ui/forms.h"

namespace tubrix {

void registerBackupForms(Application& app) {
  app.registerForm("frmBackupXP", formFactory<FrmBackupXP>());
  app.registerForm("frmRestore", formFactory<FrmRestore>());
}

}  // namespace tubrix
