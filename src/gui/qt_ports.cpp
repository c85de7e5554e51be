/*
 * Carries out the program's ports on Qt: message boxes, file dialogs, opening documents and links,
 * starting programs, report output, the busy cursor and progress. Dialogs are parented to the
 * active modal widget, else to whatever the callback given to the constructor returns. When
 * unattended, nothing waits for the user: message boxes return a fixed answer per button set, file
 * dialogs are cancelled, reports are dropped, and opens and program starts that pass their checks
 * report success without acting. Free helpers translate button sets, icons and filters into Qt's
 * forms and remember the last dialog folder.
 */
#include "qt_ports.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "report_preview.h"

namespace tubrix::gui {

namespace {
// Empty until a file is chosen in any dialog; shared by every dialog in the process.
QString& lastDialogFolder() {
  static QString folder;
  return folder;
}
}  // namespace

QString dialogFolder() {
  // A remembered folder is used only while it still exists as a folder.
  if (!lastDialogFolder().isEmpty() && QFileInfo(lastDialogFolder()).isDir())
    return lastDialogFolder();
  // An account without a documents folder starts in its home folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents;
}

void rememberDialogFile(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) lastDialogFolder() = QFileInfo(chosenFile).absolutePath();
}

// Turns "desc|patterns|desc|patterns" into Qt's ";;"-joined form: "Backup Files|*.adk;*.bak" gives
// "Backup Files (*.adk *.bak)". An odd last part is dropped, a filter with no '|' is passed as it
// is, and an empty filter gives an empty string.
QString qtFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    // Qt reads the patterns from the last parentheses of the description.
    if (!desc.endsWith(")")) desc += " (" + patterns + ")";
    out << desc;
  }
  if (parts.size() == 1 && !parts[0].isEmpty()) out << parts[0];
  return out.join(";;");
}

// The extension of a filter's first pattern: "Backup Files (*.adk)" gives
// "adk"; "All Files (*.*)" gives none.
QString defaultSuffix(const QString& nameFilter) {
  // Without a '(' the whole filter is read as patterns; only the first space-separated pattern
  // counts, so "(*.adk *.bak)" gives "adk".
  const qsizetype open = nameFilter.lastIndexOf('(');
  QString patterns = open >= 0 ? nameFilter.mid(open + 1) : nameFilter;
  patterns.remove(')');
  const QString first = patterns.split(' ', Qt::SkipEmptyParts).value(0);
  if (!first.startsWith("*.")) return {};
  QString ext = first.mid(2);
  if (ext.isEmpty() || ext.contains('*') || ext.contains('?')) return {};
  return ext;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK:
      return QMessageBox::Ok;
    case MsgButtons::OKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  // Reached only for a value outside the enum's listed cases.
  return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return QMessageBox::NoIcon;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// A box closed by Esc or the window's close button returns none of the listed buttons; OKCancel,
// YesNoCancel and RetryCancel then all give Cancel.
Answer answerOf(QMessageBox::StandardButton button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::OK;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Abort:
      return Answer::Abort;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Ignore:
      return Answer::Ignore;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      break;
  }
  // Closed without a button: what Esc means for that set of buttons.
  switch (buttons) {
    case MsgButtons::OK:
      return Answer::OK;
    case MsgButtons::YesNo:
      return Answer::No;
    case MsgButtons::AbortRetryIgnore:
      return Answer::Abort;
    default:
      return Answer::Cancel;
  }
}

namespace {
int focusLossDepth = 0;
}

FocusLossScope::FocusLossScope() { ++focusLossDepth; }
FocusLossScope::~FocusLossScope() { --focusLossDepth; }
bool FocusLossScope::active() { return focusLossDepth > 0; }

QtPorts::QtPorts(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}

// A modal widget comes first, so a dialog opened from inside another dialog sits over it; the
// active window is used only when no callback was given.
QWidget* QtPorts::parent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (parent_) return parent_();
  return QApplication::activeWindow();
}

Answer QtPorts::messageBox(const MessageRequest& request) {
  // Unattended answers: Yes for YesNo and YesNoCancel, Abort for AbortRetryIgnore, Retry for
  // RetryCancel, OK for OK and OKCancel, with the text logged to stderr.
  if (unattended_) {
    std::fprintf(stderr, "message: %s\n", request.text.c_str());
    switch (request.buttons) {
      case MsgButtons::YesNo:
      case MsgButtons::YesNoCancel:
        return Answer::Yes;
      case MsgButtons::AbortRetryIgnore:
        return Answer::Abort;
      case MsgButtons::RetryCancel:
        return Answer::Retry;
      default:
        return Answer::OK;
    }
  }
  // While any FocusLossScope is alive, a plain OK message is shown non-modal and without taking
  // focus, and OK is returned at once; the box deletes itself when closed. Other button sets still
  // block, because the caller needs the answer.
  if (FocusLossScope::active() && request.buttons == MsgButtons::OK) {
    auto* note = new QMessageBox(qtIcon(request.icon), QString::fromStdString(request.title),
                                 QString::fromStdString(request.text), QMessageBox::Ok, parent());
    note->setObjectName("tubrixMessage");
    // Plain text, so the message is never read as rich-text markup.
    note->setTextFormat(Qt::PlainText);
    note->setWindowModality(Qt::NonModal);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    note->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    note->show();
    return Answer::OK;
  }
  QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.title),
                  QString::fromStdString(request.text), qtButtons(request.buttons), parent());
  box.setObjectName("tubrixMessage");
  box.setTextFormat(Qt::PlainText);
  // The default button is set only when the box really has that button; otherwise Qt's own default
  // stays.
  if (request.defaultAnswer) {
    static const std::pair<Answer, QMessageBox::StandardButton> kButtons[] = {
        {Answer::OK, QMessageBox::Ok},         {Answer::Cancel, QMessageBox::Cancel},
        {Answer::Abort, QMessageBox::Abort},   {Answer::Retry, QMessageBox::Retry},
        {Answer::Ignore, QMessageBox::Ignore}, {Answer::Yes, QMessageBox::Yes},
        {Answer::No, QMessageBox::No}};
    for (const auto& [answer, button] : kButtons)
      if (answer == *request.defaultAnswer && box.button(button)) box.setDefaultButton(button);
  }
  auto result = static_cast<QMessageBox::StandardButton>(box.exec());
  return answerOf(result, request.buttons);
}

std::optional<std::string> QtPorts::fileDialog(const FileDialogRequest& request) {
  if (unattended_) return std::nullopt;
  // A folder the window remembers itself (the last backup's) wins; else the
  // last folder of any dialog, else the documents folder.
  QString start = QString::fromStdString(request.initialDir);
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = dialogFolder();
  if (!request.fileName.empty()) {
    QString name = QString::fromStdString(request.fileName);
    // With a file name, the start becomes a full path, which fills in the dialog's name field.
    start = start.isEmpty() ? name : QDir(start).filePath(name);
  }
  QFileDialog dialog(parent(), QString::fromStdString(request.title), start,
                     qtFileFilter(request.filter));
  dialog.setObjectName("tubrixFileDialog");
  if (request.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // When the window asks about overwriting itself, Qt's own question is switched off so the user
    // is not asked twice.
    if (request.windowAsksOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets the chosen type's, so that the
    // file shows up again under that type's filter.
    dialog.setDefaultSuffix(defaultSuffix(dialog.selectedNameFilter()));
    // The suffix starts from the selected filter and follows each filter the user picks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(defaultSuffix(f)); });
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An empty selection counts as cancelled; a chosen file's folder becomes the next dialog's
  // start, and the path comes back with native separators.
  const QString chosen = dialog.selectedFiles().value(0);
  if (chosen.isEmpty()) return std::nullopt;
  rememberDialogFile(chosen);
  return QDir::toNativeSeparators(chosen).toStdString();
}

// For an existing .url file the first "URL=" line gives the target, which must pass mayOpen. A
// .url file that cannot be read or has no such line is opened as a plain file.
bool QtPorts::openDocument(const std::string& path) {
  const QString file = QString::fromStdString(path);
  QFileInfo info(file);
  // An Internet shortcut opens its target in the browser.
  if (info.suffix().compare("url", Qt::CaseInsensitive) == 0 && info.exists()) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
      for (const QByteArray& line : f.readAll().split('\n')) {
        QByteArray l = line.trimmed();
        if (l.startsWith("URL=")) {
          const QUrl target(QString::fromUtf8(l.mid(4)));
          if (!mayOpen(target)) return false;
          if (unattended_) return true;
          return QDesktopServices::openUrl(target);
        }
      }
    }
  }
  if (!info.exists()) return false;
  if (unattended_) return true;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void QtPorts::showReport(const ReportOutput& report) {
  if (unattended_) return;
  // Content that is not a report::Document is ignored and nothing is shown.
  auto doc = std::dynamic_pointer_cast<const report::Document>(report.content);
  if (!doc) return;
  if (report.toPrinter) {
    printReport(*doc, parent());
    return;
  }
  // The print window closes once it has started a report; the preview
  // belongs to the main window so that it outlives the window that asked.
  QWidget* owner = parent();
  while (owner && owner->parentWidget()) owner = owner->parentWidget();
  auto* preview = new ReportPreview(doc, owner);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->show();
}

void QtPorts::pumpEvents() {
  if (beforePump_) beforePump_();
  QCoreApplication::processEvents();
}

// Only http, https and local file URLs may open, compared case-insensitively, so "HTTPS" passes
// and schemes such as mailto are refused.
bool QtPorts::mayOpen(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == "https" || scheme == "http" || url.isLocalFile();
}

bool QtPorts::openUrl(const std::string& url) {
  const QUrl target(QString::fromStdString(url));
  if (!mayOpen(target)) return false;
  if (unattended_) return true;
  return QDesktopServices::openUrl(target);
}

bool QtPorts::startProgram(const std::string& path) {
  if (unattended_) return true;
  // The whole string is the program path with no arguments, not a command line; true means the
  // process started.
  return QProcess::startDetached(QString::fromStdString(path), {});
}

void QtPorts::setBusy(bool busy) {
  // Nested long jobs each put the hourglass up and take it down again.
  if (busy) {
    // The cursor is set on the step from 0 to 1 and restored on the step from 1 to 0; a false with
    // busy_ already at 0 does nothing.
    if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    if (--busy_ == 0) QApplication::restoreOverrideCursor();
  }
}

// Long work without a window of its own: a progress dialog over the window
// it was started from, kept until the work says it is done.
void QtPorts::progress(const std::string& text, long done, long total) {
  // Made on the first call and reused until progressDone. It has no cancel button, shows at once,
  // and never closes or resets by itself, because only the work ends it.
  if (!progress_) {
    progress_ = new QProgressDialog(parent());
    progress_->setWindowTitle(QStringLiteral("Tubrix"));
    progress_->setCancelButton(nullptr);
    progress_->setMinimumDuration(0);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
  }
  progress_->setLabelText(QString::fromStdString(text));
  // The maximum is at least 1 and the value is clamped to it: total 0 with done 3 gives maximum 1
  // and value 1, a full bar.
  progress_->setMaximum(static_cast<int>(std::max<long>(total, 1)));
  progress_->setValue(static_cast<int>(std::min(done, std::max<long>(total, 1))));
  // When unattended the dialog is updated but never shown; events are still pumped.
  if (!unattended_) progress_->show();
  pumpEvents();
}

void QtPorts::progressDone() {
  if (!progress_) return;
  progress_->hide();
  // Deleted once control returns to the event loop; clearing the pointer makes the next progress
  // call build a new dialog.
  progress_->deleteLater();
  progress_ = nullptr;
}

}  // namespace tubrix::gui
