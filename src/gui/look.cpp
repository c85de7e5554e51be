#include "look.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace tubrix::gui {

void applyLook(QApplication& app) {
  // Fusion paints buttons and fields from the palette, which is how the
  // binder shows the colours the window models give their controls.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  app.setStyleSheet(
      "QGroupBox { font-weight: bold; border: 1px solid palette(mid); border-radius: 4px;"
      "  margin-top: 0.8em; padding-top: 4px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }");
  app.setWindowIcon(QIcon(":/tubrix.png"));
}

}  // namespace tubrix::gui
