// Everything a window model asks of the desktop goes through these ports: the
// Qt program answers with real dialogs, the runner and tests with queued answers.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_error.h"

namespace tubrix {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

const char* iconName(MsgIcon icon);  // "none", "critical", "question", "exclamation", "information"
const char* buttonsName(MsgButtons b);  // "OK", "OKCancel", "YesNo", ...
const char* answerName(Answer a);       // "OK", "Yes", ...
std::optional<Answer> answerFromName(const std::string& name);

struct MessageRequest {
  std::string text;
  std::string title;  // the application title when empty at the call
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::OK;
  // The button Enter presses; the first one when unset. A question whose
  // "Yes" cannot be undone makes "No" the default.
  std::optional<Answer> defaultAnswer{};
};

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;  // "Comma Separated (*.csv)|*.csv|..."
  std::string initialDir;
  std::string fileName;
  // The window asks its own overwrite question; the dialog must not ask too.
  bool windowAsksOverwrite = false;
};

// What a report hands the desktop besides its JSON: the document itself,
// which the renderer lays out on pages (reports/document.h).
class ReportContent {
 public:
  virtual ~ReportContent() = default;
};

// A report handed to the desktop to preview or print. Each section is one
// JSON object text; the runner prints them, the desktop renders the content.
struct ReportOutput {
  std::string name;
  std::string title;  // the preview window's title
  std::vector<std::string> sections;
  bool toPrinter = false;  // "Printer": printer set-up, then print; else preview
  std::shared_ptr<const ReportContent> content;
};

class UiPorts {
 public:
  virtual ~UiPorts() = default;
  virtual Answer messageBox(const MessageRequest& request) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
  // Opens a file with the desktop's application for it; false when it could not.
  virtual bool openDocument(const std::string& path) = 0;
  // Opens a web address (http/https) in the desktop's browser.
  virtual bool openUrl(const std::string& url) { return openDocument(url); }
  // Starts a program in a normal window; false when it could not be started.
  virtual bool startProgram(const std::string& path) {
    (void)path;
    return false;
  }
  // Busy (hourglass) pointer on or off during long work.
  virtual void setBusy(bool busy) { (void)busy; }
  virtual void showReport(const ReportOutput& report) { (void)report; }
  // Lets the desktop repaint during long work.
  virtual void pumpEvents() {}
  // Progress of long work that has no window of its own ("Importing jobs:
  // 500 of 20000"), shown until progressDone().
  virtual void progress(const std::string& text, long done, long total) {
    (void)text;
    (void)done;
    (void)total;
    pumpEvents();
  }
  virtual void progressDone() {}
};

// The busy pointer for the life of the guard: on when made, off when the scope
// ends, also when the work in it throws.
class BusyCursor {
 public:
  explicit BusyCursor(UiPorts& ports) : ports_(ports) { ports_.setBusy(true); }
  ~BusyCursor() { ports_.setBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  UiPorts& ports_;
};

// Answers from queues; what a message box got is recorded. A box that needs an
// answer when none is queued raises ScriptError (only OK-boxes need none).

class ScriptedPorts : public UiPorts {
 public:
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> files;  // nullopt = cancel
  std::function<void(const MessageRequest&)> onMessage;
  std::function<void(const std::string&)> onOpen;
  std::function<void(const ReportOutput&)> onReport;
  std::function<void()> onPump;            // long work let the desktop repaint
  std::vector<MessageRequest> messages;    // every box shown
  std::vector<std::string> opened;         // every document opened
  std::vector<std::string> started;        // every program started
  bool busy = false;                       // the busy pointer is shown
  bool canOpen = true;                     // the desktop has a program for documents
  std::vector<std::string> progressTexts;  // every progress line shown

  Answer messageBox(const MessageRequest& request) override;
  void progress(const std::string& text, long done, long total) override {
    (void)done;
    (void)total;
    progressTexts.push_back(text);
  }
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  bool openDocument(const std::string& path) override;
  bool startProgram(const std::string& path) override {
    started.push_back(path);
    return true;
  }
  void showReport(const ReportOutput& report) override;
  void setBusy(bool on) override { busy = on; }
  void pumpEvents() override {
    if (onPump) onPump();
  }
};

}  // namespace tubrix
