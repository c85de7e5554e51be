// The program's look: one style on every desktop so that the warning colours
// of the result fields show the same everywhere.
#pragma once

class QApplication;

namespace tubrix::gui {

void applyLook(QApplication& app);

}  // namespace tubrix::gui
