/*
 * Makes each secondary window known to the application by its name, paired with a factory that
 * builds a fresh window of the matching type whenever the application asks for that name.
 */
#include "ui/forms.h"

#include "reports/frmprint.h"
#include "ui/frmabout.h"
#include "ui/frmcomment.h"
#include "ui/frmregister.h"
#include "ui/frmsetup.h"
#include "ui/frmstyle.h"

namespace tubrix {

void registerStandardForms(Application& app) {
  app.registerForm("frmregister", formFactory<FrmRegister>());
  app.registerForm("frmstyle", formFactory<FrmStyle>());
  app.registerForm("frmsetup", formFactory<FrmSetup>());
  app.registerForm("frmabout", formFactory<FrmAbout>());
  app.registerForm("frmcomment", formFactory<FrmComment>());
  app.registerForm("frmprint", formFactory<FrmPrint>());
}

}  // namespace tubrix
