/*
 * Implements the in-memory controls and windows that the forms drive. Each Control holds its text,
 * check state, list items and tab, and every change bumps a revision on the control and on its
 * owner window. The setters that raise handlers do so only when the value changes, while the user*
 * methods act like a person: they focus the control, run handlers even for a repeated choice, and
 * end with the window's afterUserEvent. Window owns its controls in a deque and indexes them by
 * name and by array index, and it finds unnamed ones by caption or buddy label. Messages go out
 * through the application's UI ports.
 */
#include "ui/controls.h"

#include <cstdio>

#include "app/application.h"

namespace tubrix {

// Any value outside the listed enumerators falls through the switch and is named "control".
const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
      return "textbox";
    case ControlKind::Label:
      return "label";
    case ControlKind::OptionButton:
      return "option";
    case ControlKind::CheckBox:
      return "checkbox";
    case ControlKind::ComboBox:
      return "combo";
    case ControlKind::ListBox:
      return "list";
    case ControlKind::Button:
      return "button";
    case ControlKind::NumericEntry:
      return "numeric";
    case ControlKind::RichText:
      return "richtext";
    case ControlKind::Picture:
      return "picture";
    case ControlKind::Frame:
      return "frame";
    case ControlKind::Tab:
      return "tab";
    case ControlKind::ProgressBar:
      return "progress";
  }
  return "control";
}

// The system window colour is shown by name; any other colour is the low 24 bits as six hex
// digits, so 0x00FF8000 gives "#FF8000". The eight-byte buffer holds exactly '#', six digits and
// the terminator.
std::string Colour::text() const {
  if (window) return "window";
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
  return buf;
}

Control::Control(Window* owner, std::string name, ControlKind kind, std::string group)
    : owner_(owner), name_(std::move(name)), kind_(kind), group_(std::move(group)) {
  // Kinds drawn like buttons start with the button-face background; the entry kinds keep the
  // member's default.
  if (kind == ControlKind::Label || kind == ControlKind::OptionButton ||
      kind == ControlKind::CheckBox || kind == ControlKind::Frame || kind == ControlKind::Button ||
      kind == ControlKind::Tab || kind == ControlKind::Picture)
    back_ = colours::kButtonFace;
}

// Every visible change goes through here, so it counts on both the control and its owner window.
void Control::touch() {
  ++revision_;
  owner_->bump();
}

static bool hasChangeEvent(ControlKind k) {
  return k == ControlKind::TextBox || k == ControlKind::ComboBox ||
         k == ControlKind::NumericEntry || k == ControlKind::RichText;
}

// Setting the same text does nothing. Only the entry kinds raise onChange, so rewriting a label's
// caption runs no handler.
void Control::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  touch();
  if (hasChangeEvent(kind_) && onChange) onChange();
}

void Control::setChecked(bool on) {
  if (checked_ == on) return;
  if (kind_ == ControlKind::OptionButton && on) {
    // Exclusive within the group: the others clear silently.
    for (auto& other : const_cast<std::deque<Control>&>(owner_->controls())) {
      if (&other != this && other.kind_ == ControlKind::OptionButton && other.group_ == group_ &&
          other.checked_) {
        other.checked_ = false;
        other.touch();
      }
    }
  }
  checked_ = on;
  touch();
  // An option button runs onClick only when it is turned on, while a check box runs it for both
  // states.
  if (kind_ == ControlKind::OptionButton) {
    if (on && onClick) onClick();
  } else if (kind_ == ControlKind::CheckBox) {
    if (onClick) onClick();
  }
}

void Control::clearItems() {
  items_.clear();
  listIndex_ = -1;
  touch();
}

void Control::addItem(std::string item) {
  items_.push_back(std::move(item));
  touch();
}

void Control::setListIndex(int index) {
  // An index out of range becomes -1, which clears the selection but leaves the current text as it
  // is.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  bool changed = index != listIndex_;
  listIndex_ = index;
  if (index >= 0) text_ = items_[static_cast<size_t>(index)];
  touch();
  if (changed && onClick) onClick();
}

// Does the same as setListIndex but never runs the click handler.
void Control::selectQuiet(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  listIndex_ = index;
  if (index >= 0) text_ = items_[static_cast<size_t>(index)];
  touch();
}

int Control::findItem(std::string_view text) const {
  if (kind_ == ControlKind::Tab) {
    // A tab is chosen by its caption.
    for (size_t i = 0; i < tabCaptions.size(); ++i)
      if (tabCaptions[i] == text) return static_cast<int>(i);
    return -1;
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return static_cast<int>(i);
  return -1;
}

void Control::setTab(int tab) {
  if (tab_ == tab) return;
  tab_ = tab;
  touch();
  if (onClick) onClick();
}

// Labels, pictures and frames take no focus when clicked.
void Control::userClick() {
  if (kind_ != ControlKind::Label && kind_ != ControlKind::Picture && kind_ != ControlKind::Frame)
    setFocus();
  switch (kind_) {
    case ControlKind::OptionButton:
      if (checked_) {
        // Clicking the selected button again still runs its handler.
        if (onClick) onClick();
      } else {
        setChecked(true);
      }
      break;
    case ControlKind::CheckBox:
      setChecked(!checked_);
      break;
    default:
      if (onClick) onClick();
  }
  owner_->afterUserEvent();
}

void Control::setFocus() { owner_->setFocused(this); }
bool Control::hasFocus() const { return owner_->focused() == this; }

// The text is set after the control takes focus. Typing the text it already has raises no
// onChange, because setText ignores it.
void Control::userType(std::string text) {
  setFocus();
  setText(std::move(text));
  owner_->afterUserEvent();
}

void Control::userChoose(int index) {
  setFocus();
  if (kind_ == ControlKind::Tab) {
    if (index >= 0 && index < static_cast<int>(tabCaptions.size())) setTab(index);
    return;
  }
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // Picking the same entry again still runs the click handler.
  listIndex_ = -1;
  setListIndex(index);
  owner_->afterUserEvent();
}

// Leaving runs onLostFocus whether or not the text changed.
void Control::userLeave() {
  if (onLostFocus) onLostFocus();
  owner_->afterUserEvent();
}

// An index with no control throws a ScriptError naming the array and index, rather than handing
// back a null reference.
Control& ControlArray::operator[](int index) const {
  auto it = items_.find(index);
  if (it == items_.end())
    throw ScriptError("no control " + base_ + "(" + std::to_string(index) + ")");
  return *it->second;
}

Window::Window(Application& app, std::string name, std::string caption)
    : WindowBase(std::move(name)), app_(app), caption_(std::move(caption)) {}

Window::~Window() = default;

SystemDesign& Window::design() const { return app_.design(); }
UiPorts& Window::ports() const { return app_.ports(); }

Control& Window::add(std::string name, ControlKind kind, std::string group) {
  // A deque keeps c at a fixed address, so the pointers in byName_ and in the arrays stay valid as
  // more controls are added. A repeated name points the index at the newest control.
  controls_.emplace_back(this, name, kind, std::move(group));
  Control& c = controls_.back();
  byName_[name] = &c;
  return c;
}

Control& Window::add(ControlArray& array, int index, ControlKind kind, std::string group) {
  Control& c = add(array.base() + "(" + std::to_string(index) + ")", kind, std::move(group));
  array.put(index, &c);
  return c;
}

// Removes access-key ampersands and keeps a doubled one as a literal, so "&Save && Exit" becomes
// "Save & Exit".
static std::string withoutAccessKey(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

Control* Window::find(std::string_view key) const {
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  // A control without a name of its own: its caption as shown. Labels and
  // frames come last, so that "Backup" is the button beside the heading of
  // that text and "Password:" the box beside its label.
  auto byCaption = [&](bool labels) -> Control* {
    for (auto& c : controls_) {
      if (c.kind() == ControlKind::TextBox || c.kind() == ControlKind::ComboBox ||
          c.kind() == ControlKind::NumericEntry || c.kind() == ControlKind::RichText)
        continue;
      const bool label = c.kind() == ControlKind::Label || c.kind() == ControlKind::Frame;
      if (label != labels) continue;
      if (withoutAccessKey(c.text()) == key) return const_cast<Control*>(&c);
    }
    return nullptr;
  };
  // The lookup order is exact name, then the caption of a non-label, then buddy label text, then
  // the caption of a label or frame.
  if (Control* c = byCaption(false)) return c;
  if (auto it = byBuddy_.find(key); it != byBuddy_.end()) return it->second;
  return byCaption(true);
}

Control& Window::get(std::string_view name) const {
  if (Control* c = find(name)) return *c;
  throw ScriptError("unknown control " + std::string(name) + " in " + this->name());
}

// Lets find reach an unnamed text box through the text of its label, with the access keys removed.
void Window::setBuddyLabel(Control& textBox, std::string labelText) {
  byBuddy_[withoutAccessKey(labelText)] = &textBox;
}

Answer Window::message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string& title) {
  // An empty title falls back to the application title.
  MessageRequest r{text, title.empty() ? std::string(kAppTitle) : title, icon, buttons};
  return ports().messageBox(r);
}

Answer Window::ask(const std::string& text, MsgButtons buttons, Answer defaultAnswer,
                   MsgIcon icon) {
  // Always uses the application title and carries the default answer that message does not.
  MessageRequest r{text, std::string(kAppTitle), icon, buttons};
  r.defaultAnswer = defaultAnswer;
  return ports().messageBox(r);
}

}  // namespace tubrix
