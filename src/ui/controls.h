// Controls of the headless window models. A control holds what a user sees
// of it (text, colour, enabled, visible, checked, list) and the handlers the
// window attached; the Qt views mirror this state and send events back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ports.h"
#include "app/window.h"

namespace tubrix {

struct SystemDesign;
class Application;

enum class ControlKind {
  TextBox,
  Label,
  OptionButton,
  CheckBox,
  ComboBox,
  ListBox,
  Button,
  NumericEntry,
  RichText,
  Picture,
  Frame,
  Tab,
  ProgressBar,
};
const char* kindName(ControlKind kind);

// A background colour: a fixed RGB or the system window colour.
struct Colour {
  bool window = false;
  uint32_t rgb = 0xFFFFFF;
  static Colour systemWindow() { return Colour{true, 0xFFFFFF}; }
  static constexpr Colour rgbOf(int r, int g, int b) {
    return Colour{false, static_cast<uint32_t>((r << 16) | (g << 8) | b)};
  }
  std::string text() const;  // "window" or "#RRGGBB"
  friend bool operator==(const Colour& a, const Colour& b) {
    return a.window == b.window && (a.window || a.rgb == b.rgb);
  }
};

namespace colours {
inline constexpr Colour kWhite = Colour::rgbOf(255, 255, 255);
inline constexpr Colour kRed = Colour::rgbOf(255, 0, 0);
inline constexpr Colour kYellow = Colour::rgbOf(255, 255, 0);
inline constexpr Colour kOrange = Colour::rgbOf(255, 128, 0);
inline constexpr Colour kLightBlue = Colour::rgbOf(192, 192, 255);
inline constexpr Colour kLightGreen = Colour::rgbOf(128, 255, 128);
inline constexpr Colour kButtonFace = Colour::rgbOf(212, 208, 200);
}  // namespace colours

class Window;

class Control {
 public:
  Control(Window* owner, std::string name, ControlKind kind, std::string group);

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Window& owner() const { return *owner_; }
  // Option buttons are exclusive within their group (their frame).
  const std::string& group() const { return group_; }

  // ---- state ----
  const std::string& text() const { return text_; }
  // Text of a text box, combo box or numeric entry, caption of the others.
  // Like the old controls, a changed text of a text box, combo box or numeric
  // entry runs the change handler, also when set from code.
  void setText(std::string text);
  // Sets the text without running the change handler (view refresh, load).
  void setTextQuiet(std::string text) {
    if (text_ != text) {
      text_ = std::move(text);
      touch();
    }
  }
  // Caption of a control whose text is its value (a frame label, button).
  const std::string& caption() const { return text_; }
  void setCaption(std::string caption) { setTextQuiet(std::move(caption)); }

  Colour back() const { return back_; }
  void setBack(Colour c) {
    if (!(back_ == c)) {
      back_ = c;
      touch();
    }
  }
  Colour fore() const { return fore_; }
  void setFore(Colour c) {
    if (!(fore_ == c)) {
      fore_ = c;
      touch();
    }
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) {
    if (enabled_ != on) {
      enabled_ = on;
      touch();
    }
  }
  bool visible() const { return visible_; }
  void setVisible(bool on) {
    if (visible_ != on) {
      visible_ = on;
      touch();
    }
  }
  // A control the program has beyond the old window (the A2L entries): a full
  // runner dump leaves it out, so the dumps of existing windows stay as they
  // were; a dump that names it prints it.
  bool extension() const { return extension_; }
  void markExtension() { extension_ = true; }

  bool locked() const { return locked_; }
  void setLocked(bool on) {
    locked_ = on;
    touch();
  }

  // Option button / check box. Selecting an option button clears the others
  // of its group and runs its click handler when it changes to selected;
  // clearing runs nothing. A check box runs its click handler on any change.
  bool checked() const { return checked_; }
  void setChecked(bool on);
  // The state a window is built with: no handler runs, the group is not touched.
  void initChecked(bool on) {
    checked_ = on;
    touch();
  }

  // Lists and combo boxes.
  const std::vector<std::string>& items() const { return items_; }
  void clearItems();
  void addItem(std::string item);
  int listIndex() const { return listIndex_; }
  // Selecting an entry sets the text to it and runs the click handler.
  void setListIndex(int index);
  // Shows the entry as selected without running a handler (-1: none), as the
  // window does when it moves to a record by other means than the list.
  void selectQuiet(int index);
  int findItem(std::string_view text) const;  // -1 when absent

  // Picture file shown by a picture, image or button (path or empty).
  const std::string& picture() const { return picture_; }
  void setPicture(std::string path) {
    picture_ = std::move(path);
    touch();
  }
  // Tab control: the tab shown, 0-based.
  int tab() const { return tab_; }
  void setTab(int tab);
  std::vector<std::string> tabCaptions;

  // Text box: the character shown for each typed one ("" shows the text).
  const std::string& passwordChar() const { return passwordChar_; }
  void setPasswordChar(std::string c) {
    if (passwordChar_ != c) {
      passwordChar_ = std::move(c);
      touch();
    }
  }
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string tip) {
    toolTip_ = std::move(tip);
    touch();
  }
  // Progress bar: percent done, 0..100.
  int value() const { return value_; }
  void setValue(int v) {
    if (value_ != v) {
      value_ = v;
      touch();
    }
  }

  // ---- handlers the window attaches ----
  std::function<void()> onClick;
  std::function<void()> onChange;
  std::function<void()> onLostFocus;
  std::function<void()> onDoubleClick;

  // ---- user actions (views and the runner) ----
  void userClick();                 // a click as a user makes it
  void userType(std::string text);  // typed text, change handler runs
  void userChoose(int index);       // list entry picked
  void userLeave();                 // focus lost

  // Moves the input focus to this control (views follow; no focus events run).
  void setFocus();
  bool hasFocus() const;

  // Changes since the views were last refreshed.
  uint64_t revision() const { return revision_; }

 private:
  void touch();
  Window* owner_;
  std::string name_;
  ControlKind kind_;
  std::string group_;
  std::string text_;
  Colour back_ = colours::kWhite;
  Colour fore_ = Colour::rgbOf(0, 0, 0);
  bool enabled_ = true;
  bool visible_ = true;
  bool locked_ = false;
  bool extension_ = false;
  bool checked_ = false;
  std::vector<std::string> items_;
  int listIndex_ = -1;
  std::string picture_;
  int tab_ = 0;
  std::string passwordChar_;
  std::string toolTip_;
  int value_ = 0;
  uint64_t revision_ = 0;
};

// An indexed control array such as txtin(0..19): index -> control.
class ControlArray {
 public:
  ControlArray() = default;
  explicit ControlArray(std::string base) : base_(std::move(base)) {}
  Control& operator[](int index) const;
  bool has(int index) const { return items_.count(index) != 0; }
  void put(int index, Control* c) { items_[index] = c; }
  const std::map<int, Control*>& all() const { return items_; }
  const std::string& base() const { return base_; }

 private:
  std::string base_;
  std::map<int, Control*> items_;
};

// Base of every window model: owns its controls in creation order and finds
// them by name ("txtin(5)") or by caption.
class Window : public WindowBase {
 public:
  Window(Application& app, std::string name, std::string caption);
  ~Window() override;

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) { caption_ = std::move(c); }
  Application& app() const { return app_; }
  SystemDesign& design() const;
  UiPorts& ports() const;

  Control& add(std::string name, ControlKind kind, std::string group = "");
  // Adds name(index) and registers it in the array.
  Control& add(ControlArray& array, int index, ControlKind kind, std::string group = "");
  // By exact name first, then by caption without '&', then by the caption of
  // the label named as its buddy (text boxes without a caption).
  Control* find(std::string_view nameOrCaption) const;
  Control& get(std::string_view name) const;  // throws ScriptError when missing
  const std::deque<Control>& controls() const { return controls_; }
  // A text box that has no caption can be found by the label beside it.
  void setBuddyLabel(Control& textBox, std::string labelText);

  // Shows a message box through the ports (title: the application title when empty).
  Answer message(const std::string& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::OK, const std::string& title = "");
  // A question whose answer Enter gives is `defaultAnswer`.
  Answer ask(const std::string& text, MsgButtons buttons, Answer defaultAnswer,
             MsgIcon icon = MsgIcon::Question);

  uint64_t revision() const { return revision_; }
  void bump() { ++revision_; }

  // Runs after each user action on one of the window's controls has been
  // handled (the main window brings its title up to date there).
  virtual void afterUserEvent() {}

  // The control that holds the input focus, or nullptr.
  Control* focused() const { return focused_; }
  void setFocused(Control* c) {
    focused_ = c;
    bump();
  }

 private:
  Application& app_;
  std::string caption_;
  std::deque<Control> controls_;
  std::map<std::string, Control*, std::less<>> byName_;
  std::map<std::string, Control*, std::less<>> byBuddy_;
  uint64_t revision_ = 0;
  Control* focused_ = nullptr;
};

// The application hands its windows out by their base; every window of the
// program is a Window with controls.
inline Window* asWindow(WindowBase* w) { return dynamic_cast<Window*>(w); }

}  // namespace tubrix
