// Shows the application's open windows: a view for every window model that
// Application::windows() lists, gone when the model window is gone. Every
// event of every view runs through dispatch(), after which all views catch
// up with the models.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "binder.h"

class QWidget;

namespace tubrix {
class Application;
class Window;
}  // namespace tubrix

namespace tubrix::gui {

class ViewManager : public QObject, public Dispatcher {
  Q_OBJECT
 public:
  explicit ViewManager(Application& app, QObject* parent = nullptr);
  ~ViewManager() override;

  // Program entry: the start window appears (or the named window, opened as
  // its opener would). False when this build has no such window.
  bool start(const std::string& formName = {});

  void dispatch(const std::function<void()>& action) override;
  QString picturePath(const std::string& picture) const override;

  // Creates and removes views to match the open windows, refreshes them, and
  // ends the event loop once the program has ended.
  void sync();
  // Pushes the models' changes to the views that are shown, without making or
  // dropping any; long work calls it (through the ports) to show its progress.
  void refreshViews();

  Application& app() const { return app_; }
  QWidget* view(const std::string& formName) const;
  Binder* binder(const std::string& formName) const;
  // The view of the model's active window.
  QWidget* activeView() const;
  bool busy() const { return busy_; }
  bool finished() const { return finished_; }

  // The close box of a view: the model decides.
  void userClose(Window& model);

 signals:
  void programEnded();

 private:
  struct View {
    Window* model = nullptr;
    std::string name;
    QPointer<QWidget> widget;
    QPointer<Binder> binder;
  };
  View* find(const std::string& name);
  const View* find(const std::string& name) const;
  void createView(Window& model);
  void dropView(View& v);

  Application& app_;
  std::vector<View> views_;
  bool busy_ = false;
  bool started_ = false;
  bool finished_ = false;
};

// Forms shown modally however their opener flagged them.
bool opensModally(const std::string& formName);

// Builds the widget tree of a window model: its Designer form when there is
// one, otherwise a plain form of its controls in their order. The main
// window gets its menu bar here.
QWidget* buildFormWidget(Window& model, ViewManager& manager);

}  // namespace tubrix::gui
