/*
 * Shows the installation notes from the data directory in a locked rich-text box of a modal
 * window; the text is reloaded each time load runs, and Close closes the window by its name.
 */
#include "ui/frmcomment.h"

#include "app/application.h"
#include "platform/rtf.h"

namespace tubrix {

FrmComment::FrmComment(Application& app)
    : Window(app, "frmcomment", "Tubrix - Installation Comments"),
      lblheading(add("lblheading", ControlKind::Label)),
      rtbcomment(add("rtbcomment", ControlKind::RichText)),
      vbtclose(add("vbtclose", ControlKind::Button)) {
  setModal(true);
  lblheading.setCaption(" Installation Comments");
  rtbcomment.setLocked(true);
  vbtclose.setCaption("Close");
  vbtclose.onClick = [this] { this->app().close(name()); };
}

void FrmComment::load() {
  // Without the notes file the view stays empty.
  rtbcomment.setTextQuiet(loadRtfText(app().dataFile("recsc1.rtf")));
}

}  // namespace tubrix
