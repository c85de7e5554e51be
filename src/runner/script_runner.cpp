/*
 * Runs a line-oriented automation script against a freshly built Application and writes one JSON
 * object per line to out, with setup notes going to err. runScript makes a Runner, whose run picks
 * the clock, prepares the data folder and installs the ScriptedPorts callbacks. Only then does it
 * construct the Application and register its forms, and each script line is then split and
 * dispatched to command. The callbacks turn messages, opened files, reports and progress pumps
 * into output lines. The answers and file choices that a script queues in ports are used by later
 * dialogs.
 */
#include "runner/script_runner.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/data_dir.h"
#include "app/design_json.h"
#include "app/ports.h"
#include "app/startup.h"
#include "backup/backup_forms.h"
#include "ui/controls.h"
#include "ui/forms.h"

namespace tubrix {

using nlohmann::ordered_json;

// Words are split on space, tab and CR, so a CRLF script splits the same way as an LF one. A
// closing quote ends its word even when it is not followed by a blank, so "ab"cd gives ab and cd.
// An empty pair "" gives an empty word. On an unterminated quote, words keeps the words that were
// read before it.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0, n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= n) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          w += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// Every control has kind, text, back colour, enabled and visible; the kind adds its own state.
// Picture, mask and tooltip appear only when they are set, which keeps dumps short.
static ordered_json controlJson(const Control& c) {
  ordered_json j;
  j["kind"] = kindName(c.kind());
  j["text"] = c.text();
  j["back"] = c.back().text();
  j["enabled"] = c.enabled();
  j["visible"] = c.visible();
  switch (c.kind()) {
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      j["checked"] = c.checked();
      break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
      j["items"] = c.items();
      j["value"] = c.listIndex();
      break;
    case ControlKind::Tab:
      j["value"] = c.tab();
      break;
    case ControlKind::ProgressBar:
      j["value"] = c.value();
      break;
    case ControlKind::Picture:
      j["picture"] = c.picture();
      break;
    default:
      break;
  }
  if (c.kind() == ControlKind::Button && !c.picture().empty()) j["picture"] = c.picture();
  if (!c.passwordChar().empty()) j["mask"] = c.passwordChar();
  if (!c.toolTip().empty()) j["tooltip"] = c.toolTip();
  return j;
}

// The window with every control, or with only the controls named (a test
// dumps what it checks).
static ordered_json windowJson(const Window& w, const std::vector<std::string>& only = {}) {
  // ordered_json keeps insertion order, so controls print in the order of controls() or in the
  // order named. Extension controls are left out of a full dump.
  ordered_json controls = ordered_json::object();
  if (only.empty()) {
    for (const Control& c : w.controls())
      if (!c.extension()) controls[c.name()] = controlJson(c);
  } else {
    for (const std::string& name : only) controls[name] = controlJson(w.get(name));
  }
  ordered_json j;
  j["form"] = w.name();
  j["caption"] = w.caption();
  j["focus"] = w.focused() ? w.focused()->name() : "";
  j["controls"] = controls;
  return j;
}

namespace {

// Members are destroyed in reverse order, so app goes before clock and ports, which it was given
// by reference in run.
struct Runner {
  std::ostream& out;
  std::ostream& err;
  RunnerOptions options;
  ScriptedPorts ports;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Application> app;

  Runner(std::ostream& o, std::ostream& e, RunnerOptions opt)
      : out(o), err(e), options(std::move(opt)) {}

  // Script words, database texts and paths may hold bytes that are not UTF-8
  // (a Latin-1 company name); they print as U+FFFD so that every line stays JSON.
  void emit(const ordered_json& j) {
    // dump(-1) writes the object on a single line. The flush lets a reader that follows the stream
    // see each line as soon as it is emitted.
    out << j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n' << std::flush;
  }

  // While a window shows its progress layer, each new step, file or count
  // is printed once: {"progress":{"form":..,"step":..,"file":..,"count":..}}.
  std::string lastProgress;
  // Called on every pump from long work. It prints only when the active window's fraprogress layer
  // is visible and the step, file or count text differs from the last line printed.
  void progressLine() {
    Window* w = asWindow(app ? app->active() : nullptr);
    if (!w) return;
    Control* layer = w->find("fraprogress");
    if (!layer || !layer->visible()) return;
    auto caption = [&](const char* name) {
      Control* c = w->find(name);
      return c ? c->caption() : std::string();
    };
    ordered_json p;
    p["form"] = w->name();
    p["step"] = caption("lblprogress(1)");
    p["file"] = caption("lblprogress(3)");
    p["count"] = caption("lblprogress(2)");
    std::string text = p.dump();
    if (text == lastProgress) return;
    lastProgress = text;
    emit(ordered_json{{"progress", p}});
  }

  Window& activeWindow() {
    Window* w = asWindow(app->active());
    if (!w) throw ScriptError("no window is open");
    return *w;
  }

  // The active window is searched first, then every window from the back of windows() to the
  // front, so a control hidden behind a dialog can still be reached by name.
  Control& control(const std::string& name) {
    Window& w = activeWindow();
    if (Control* c = w.find(name)) return *c;
    auto all = app->windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (Window* win = asWindow(*it))
        if (Control* c = win->find(name)) return *c;
    throw ScriptError("unknown control " + name);
  }

  // The count includes the command word itself, so "click X" needs exactly 2 words.
  static void need(const std::vector<std::string>& w, size_t n, const char* usage) {
    if (w.size() != n) throw ScriptError(std::string("usage: ") + usage);
  }

  // A user can't act on a disabled or hidden control, so click, choose and settext refuse it;
  // leave does not check.
  void refuseDisabled(Control& c) {
    if (!c.enabled()) throw ScriptError("control " + c.name() + " is disabled");
    if (!c.visible()) throw ScriptError("control " + c.name() + " is not visible");
  }

  void command(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "start") {
      need(w, 1, "start");
      if (!programEntry(*app)) throw ScriptError("unknown form frmregister");
    } else if (cmd == "open") {
      need(w, 2, "open FORM");
      if (!openForm(*app, w[1])) throw ScriptError("unknown form " + w[1]);
    } else if (cmd == "click") {
      need(w, 2, "click CONTROL");
      Control& c = control(w[1]);
      refuseDisabled(c);
      c.userClick();
    } else if (cmd == "choose") {
      need(w, 3, "choose CONTROL TEXT");
      Control& c = control(w[1]);
      refuseDisabled(c);
      int i = c.findItem(w[2]);
      if (i < 0) throw ScriptError("no entry \"" + w[2] + "\" in " + c.name());
      c.userChoose(i);
    } else if (cmd == "settext") {
      need(w, 3, "settext CONTROL TEXT");
      Control& c = control(w[1]);
      refuseDisabled(c);
      c.userType(w[2]);
    } else if (cmd == "leave") {
      need(w, 2, "leave CONTROL");
      control(w[1]).userLeave();
    } else if (cmd == "menu") {
      need(w, 2, "menu TOOL");
      // The tool is offered to each window in windows() order, and the first window that accepts
      // it stops the search.
      bool done = false;
      for (WindowBase* win : app->windows())
        if (!done && win->menuCommand(w[1])) done = true;
      if (!done) throw ScriptError("unknown menu tool " + w[1]);
    } else if (cmd == "answer") {
      need(w, 2, "answer Yes|No|Cancel|OK");
      auto a = answerFromName(w[1]);
      if (!a) throw ScriptError("unknown answer " + w[1]);
      // answer, file and canceldialog only queue replies; the replies are used when a later
      // command opens a message box or file dialog.
      ports.answers.push_back(*a);
    } else if (cmd == "file") {
      need(w, 2, "file PATH");
      ports.files.push_back(w[1]);
    } else if (cmd == "canceldialog") {
      need(w, 1, "canceldialog");
      ports.files.push_back(std::nullopt);
    } else if (cmd == "close") {
      if (w.size() > 2) throw ScriptError("usage: close [FORM]");
      std::string name = w.size() == 2 ? w[1] : activeWindow().name();
      if (!app->find(name)) throw ScriptError("form " + name + " is not open");
      app->close(name);
    } else if (cmd == "dump") {
      // For dump, the words after the form name filter the controls. std::min keeps the start
      // within range, so "dump" and "dump FORM" both pass an empty list.
      Window* win = asWindow(w.size() >= 2 ? app->find(w[1]) : app->active());
      if (!win)
        throw ScriptError(w.size() >= 2 ? "form " + w[1] + " is not open" : "no window is open");
      emit(windowJson(
          *win, std::vector<std::string>(w.begin() + std::min<size_t>(w.size(), 2), w.end())));
    } else if (cmd == "design") {
      need(w, 1, "design");
      emit(ordered_json{{"design", designToJson(app->design())}});
    } else {
      throw ScriptError("unknown command " + cmd);
    }
  }

  // Exit codes: 2 for a bad --clock value or a script error, and 1 when the data folder can't be
  // prepared.
  int run(std::istream& script) {
    if (!options.clock.empty()) {
      auto t = FixedClock::parse(options.clock);
      if (!t) {
        emit({{"error", "bad --clock value " + options.clock}});
        return 2;
      }
      clock = std::make_unique<FixedClock>(*t);
    } else {
      clock = std::make_unique<Clock>();
    }
    auto prepared = prepareDataFolder(options.dataDir, options.templateDir);
    if (!prepared.ok) {
      emit({{"error", prepared.message}});
      return 1;
    }
    // Notes go to err so that out carries only JSON lines.
    for (const std::string& note : prepared.notes) err << "tubrix: " << note << "\n";
    // The callbacks are set before the Application is built from ports, so messages raised while
    // forms register or start are printed too.
    ports.onMessage = [this](const MessageRequest& m) {
      emit({{"message",
             {{"text", m.text},
              {"title", m.title},
              {"icon", iconName(m.icon)},
              {"buttons", buttonsName(m.buttons)}}}});
    };
    ports.onPump = [this] { progressLine(); };
    ports.onOpen = [this](const std::string& path) { emit({{"open", path}}); };
    ports.onReport = [this](const ReportOutput& r) {
      auto sections = nlohmann::json::array();
      // Each report section is parsed as JSON. A parse failure escapes from the command and is
      // printed as an unexpected failure for that line.
      for (const auto& s : r.sections) sections.push_back(nlohmann::json::parse(s));
      emit({{"report", {{"name", r.name}, {"sections", sections}}}});
    };
    app = std::make_unique<Application>(ports, *clock);
    registerStandardForms(*app);
    registerBackupForms(*app);
    if (options.moreForms) options.moreForms(*app);
    app->design().dataDir = options.dataDir;
    if (!options.templateDir.empty()) app->setTemplateDir(options.templateDir);

    std::string line;
    int lineNo = 0;
    std::vector<std::string> words;
    while (std::getline(script, line)) {
      ++lineNo;
      // Splitting comes before the comment test, so an unterminated quote is an error even on a #
      // line.
      if (!splitScriptLine(line, words)) {
        emit({{"error", "line " + std::to_string(lineNo) + ": unterminated quote"}});
        return 2;
      }
      // A line is a comment when its first word starts with #.
      if (words.empty() || words[0].rfind('#', 0) == 0) continue;
      try {
        command(words);
      } catch (const ScriptError& e) {
        emit({{"error", "line " + std::to_string(lineNo) + ": " + e.what()}});
        return 2;
      } catch (const std::exception& e) {
        emit({{"error", "line " + std::to_string(lineNo) + ": unexpected failure: " + e.what()}});
        return 2;
      }
      // Windows that closed during a command are flushed before the exit test, and an exit request
      // ends the script early without an error.
      app->flushClosed();
      if (app->exitRequested()) break;
    }
    // Only reached when no line failed, because every error returns first.
    if (options.atEnd) options.atEnd(*app);
    return 0;
  }
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const RunnerOptions& options) {
  Runner r(out, err, options);
  return r.run(script);
}

}  // namespace tubrix
