/*
 * Gives the message enums their text names and implements ScriptedPorts, which answers dialogs
 * from queues instead of from a user. answerFromName is the inverse of answerName. Each
 * ScriptedPorts call records what it was asked, calls the matching hook when one is set, and then
 * answers.
 */
#include "app/ports.h"

namespace tubrix {

const char* iconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return "none";
    case MsgIcon::Critical:
      return "critical";
    case MsgIcon::Question:
      return "question";
    case MsgIcon::Exclamation:
      return "exclamation";
    case MsgIcon::Information:
      return "information";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int. Like the other
  // two name functions, it falls back to the first name.
  return "none";
}

const char* buttonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK:
      return "OK";
    case MsgButtons::OKCancel:
      return "OKCancel";
    case MsgButtons::AbortRetryIgnore:
      return "AbortRetryIgnore";
    case MsgButtons::YesNoCancel:
      return "YesNoCancel";
    case MsgButtons::YesNo:
      return "YesNo";
    case MsgButtons::RetryCancel:
      return "RetryCancel";
  }
  return "OK";
}

const char* answerName(Answer a) {
  switch (a) {
    case Answer::OK:
      return "OK";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Abort:
      return "Abort";
    case Answer::Retry:
      return "Retry";
    case Answer::Ignore:
      return "Ignore";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "OK";
}

std::optional<Answer> answerFromName(const std::string& name) {
  // A linear search over all seven answers with an exact, case-sensitive match, so "yes" gives
  // nullopt.
  for (Answer a : {Answer::OK, Answer::Cancel, Answer::Abort, Answer::Retry, Answer::Ignore,
                   Answer::Yes, Answer::No})
    if (name == answerName(a)) return a;
  return std::nullopt;
}

Answer ScriptedPorts::messageBox(const MessageRequest& request) {
  messages.push_back(request);
  if (onMessage) onMessage(request);
  // An OK box takes a queued answer only when that answer is OK, so a script may queue OK for such
  // a box or leave it out. A queued Yes stays for the next box that asks.
  if (request.buttons == MsgButtons::OK) {
    // A box with only OK needs no queued answer; a queued OK is taken.
    if (!answers.empty() && answers.front() == Answer::OK) answers.pop_front();
    return Answer::OK;
  }
  // The request is already in messages before this throws, so the failing box is still recorded.
  if (answers.empty()) throw ScriptError("message box with no queued answer: " + request.text);
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPorts::fileDialog(const FileDialogRequest& request) {
  // A queued nullopt is returned as is and means the user cancelled; only an empty queue throws.
  if (files.empty()) throw ScriptError("file dialog with no queued answer: " + request.title);
  auto f = files.front();
  files.pop_front();
  return f;
}

bool ScriptedPorts::openDocument(const std::string& path) {
  // When canOpen is false, nothing is recorded and onOpen is not called.
  if (!canOpen) return false;
  opened.push_back(path);
  if (onOpen) onOpen(path);
  return true;
}

void ScriptedPorts::showReport(const ReportOutput& report) {
  if (onReport) onReport(report);
}

}  // namespace tubrix
