// The desktop answers to the window models: real message boxes, file
// dialogs, documents opened with their desktop application.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "app/ports.h"

class QWidget;

namespace tubrix::gui {

// Where a file dialog opens: the folder of the file last chosen in one, the
// user's documents folder before any was.
QString dialogFolder();
void rememberDialogFile(const QString& chosenFile);

// Qt filter text from the old "Description|*.ext|..." form.
QString qtFileFilter(const std::string& filter);
QMessageBox::StandardButtons qtButtons(MsgButtons buttons);
QMessageBox::Icon qtIcon(MsgIcon icon);
// The answer of a box that was closed with a button (or Esc / the close box).
Answer answerOf(QMessageBox::StandardButton button, MsgButtons buttons);

// While a control is being left (its focus-loss check runs), a message with
// only an OK button is shown beside the window instead of taking the keyboard:
// the user is already typing in the next field, and those keys must not go
// to the box.
class FocusLossScope {
 public:
  FocusLossScope();
  ~FocusLossScope();
  FocusLossScope(const FocusLossScope&) = delete;
  FocusLossScope& operator=(const FocusLossScope&) = delete;
  static bool active();
};

class QtPorts : public UiPorts {
 public:
  // `parent` gives the window the dialogs belong to (the active view).
  explicit QtPorts(std::function<QWidget*()> parent = {});

  Answer messageBox(const MessageRequest& request) override;
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  bool openDocument(const std::string& path) override;
  void showReport(const ReportOutput& report) override;
  void pumpEvents() override;
  bool openUrl(const std::string& url) override;
  // What the desktop may be asked to open: web pages (https, http) and local
  // files. Any other scheme could start a program or reach a share, whoever
  // the caller is.
  static bool mayOpen(const QUrl& url);
  bool startProgram(const std::string& path) override;
  void setBusy(bool busy) override;

  // Unattended runs (screenshots): boxes are not shown but answered with
  // their first button, and documents are not opened; both are logged.
  void setUnattended(bool on) { unattended_ = on; }
  // Runs before pending events are processed during long work (the views
  // catch up with the models there).
  void setBeforePump(std::function<void()> f) { beforePump_ = std::move(f); }

 private:
  QWidget* parent() const;
  std::function<QWidget*()> parent_;
  bool unattended_ = false;
  std::function<void()> beforePump_;
  int busy_ = 0;
};

}  // namespace tubrix::gui
