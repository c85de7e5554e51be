// Pictures of the program's windows for checking the layout: the start
// window's layers, the three tabs of the main window (empty and with a
// design calculated, an R-454B system with its room check within and over
// the limit) and the dialogs, driven through their widgets.
#pragma once

#include <QString>
#include <QStringList>

namespace tubrix::gui {

class ViewManager;

// Writes DIR/NAME.png for each window; returns the files written.
QStringList takeScreenshots(ViewManager& views, const QString& dir);

}  // namespace tubrix::gui
