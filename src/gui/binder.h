// Binds a window model to its widget tree: every control is mirrored into the
// widget whose objectName is the control's name with "(n)" written "_n"
// ("txtin(5)" -> txtin_5), and the widget's events go back to the control as
// a user's click, typing, choice or focus loss. No rule of the program lives
// here; the binder only copies state and forwards events.
// Controls without a widget are logged under the category "tubrix.binder"
// (QT_LOGGING_RULES="tubrix.binder.debug=true" shows them).
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tubrix {
class Control;
class Window;
}  // namespace tubrix

namespace tubrix::gui {

Q_DECLARE_LOGGING_CATEGORY(lcBinder)

// "txtin(5)" -> "txtin_5"; any other character that cannot stand in an
// identifier becomes "_" ("Company Name:" -> "Company_Name_").
QString objectNameFor(std::string_view controlName);

// Runs a model action the way every view event must run: one at a time, then
// the views catch up with whatever the action changed.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // Runs the action unless another one is still running (a message box of a
  // handler keeps the event loop going; events meanwhile are dropped, as the
  // old program could not take them either).
  virtual void dispatch(const std::function<void()>& action) = 0;
  // Resolves a picture file as the model names it to a path on disk.
  virtual QString picturePath(const std::string& picture) const = 0;
};

class Binder : public QObject {
  Q_OBJECT
 public:
  Binder(tubrix::Window& model, QWidget& root, Dispatcher& dispatcher);
  ~Binder() override;

  // Pushes the state of every control that changed since the last refresh
  // (all of them when `all`), and the window caption.
  void refresh(bool all = false);
  // The model window is gone: forget every control pointer.
  void detach();

  QWidget* widgetFor(const tubrix::Control& control) const;
  QWidget* widgetFor(std::string_view controlName) const;
  tubrix::Control* controlFor(const QWidget* widget) const;
  // Controls that no widget shows (written to the debug log as well).
  const QStringList& missingWidgets() const { return missing_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Binding {
    tubrix::Control* control = nullptr;
    QPointer<QWidget> widget;
    uint64_t seen = 0;
    bool pushed = false;
  };
  void connectWidget(Binding& b);
  void push(Binding& b);
  void pushByIndex(size_t index, bool force);
  // Sends a user event for binding `index`; the control is looked up again
  // after the action because the handler may have closed the window.
  void send(size_t index, const std::function<void(tubrix::Control&)>& action);
  void commitText(size_t index, const QString& text);

  tubrix::Window* model_;
  QPointer<QWidget> root_;
  Dispatcher& dispatcher_;
  std::vector<Binding> bindings_;
  QStringList missing_;
  bool syncing_ = false;
  const tubrix::Control* focusShown_ = nullptr;  // the model's focus as last given to Qt
};

}  // namespace tubrix::gui
