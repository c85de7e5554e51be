/*
 * Keeps one Qt widget, with its Binder, on screen for each open window model the Application
 * lists, and runs every user action through one funnel. Each View record pairs a Window model with
 * its widget, binder and the name it had when shown. dispatch() runs one action at a time and
 * catches its failures. It then calls sync(), which drops views whose window closed or was
 * renamed, builds views for new windows and refreshes all of them. Once start() has succeeded,
 * sync() also ends the program when no window is left or an exit was requested. CloseFilter turns
 * a view's close box into a deferred userClose(), so the model decides whether the window closes.
 */
#include "views.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "app/application.h"
#include "app/script_error.h"
#include "app/startup.h"
#include "ui/controls.h"

namespace tubrix::gui {

// Names are matched exactly and with case, so only these five spellings are forced modal.
bool opensModally(const std::string& formName) {
  static const char* const modal[] = {"frmsetup", "frmabout", "frmcomment", "frmBackupXP",
                                      "frmRestore"};
  return std::any_of(std::begin(modal), std::end(modal),
                     [&](const char* m) { return formName == m; });
}

namespace {

// Turns the close box into the model's close.
class CloseFilter : public QObject {
 public:
  CloseFilter(ViewManager& manager, Window& model, QObject* parent)
      : QObject(parent), manager_(manager), model_(&model) {}
  // After detach() the filter lets every event through, and any close it has already queued finds
  // model_ changed and does nothing.
  void detach() { model_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!model_) return false;
    if (event->type() == QEvent::Close) {
      // Ignoring the event and returning true keeps Qt from closing the widget itself; the window
      // only closes if the model closes it and sync() then drops the view.
      event->ignore();
      Window* m = model_;
      // Later, outside the close event: the handler may show boxes and
      // destroy this very view.
      QTimer::singleShot(0, &manager_, [this, m, &mgr = manager_] {
        // The queued call runs only while the filter is still attached to the same model, so a
        // view dropped in the meantime does not close anything.
        if (model_ == m) mgr.userClose(*m);
      });
      return true;
    }
    (void)watched;
    return false;
  }

 private:
  ViewManager& manager_;
  Window* model_;
};

}  // namespace

ViewManager::ViewManager(Application& app, QObject* parent) : QObject(parent), app_(app) {}

// Every view is dropped the same way sync() drops one, so no binder or close filter is left acting
// on models after the manager is gone.
ViewManager::~ViewManager() {
  for (View& v : views_) dropView(v);
  views_.clear();
}

bool ViewManager::start(const std::string& formName) {
  bool ok = false;
  // An empty name runs the program's own entry; otherwise the named form opens. On failure
  // started_ stays false, so sync() never treats the empty window list as the program's end.
  dispatch([&] { ok = formName.empty() ? programEntry(app_) : openForm(app_, formName); });
  if (!ok) return false;
  // From here on, no window left open means the program has ended.
  started_ = true;
  sync();
  return true;
}

void ViewManager::dispatch(const std::function<void()>& action) {
  // Only one action runs at a time: a call made while another handler is still running, for
  // example from a dialog's nested event loop, is dropped, as is any call after the program has
  // ended.
  if (busy_ || finished_) return;
  busy_ = true;
  auto unexpected = [this](const char* what) {
    qWarning("tubrix: unexpected failure in a window handler: %s", what);
    QMessageBox::critical(activeView(), QString::fromUtf8(kAppTitle),
                          QString("An unexpected error occurred:\n%1").arg(what));
  };
  try {
    action();
  } catch (const std::exception& e) {
    unexpected(e.what());
  } catch (const ScriptError& e) {
    // Only a script stops this way; here it means a handler asked for a
    // control its window does not have.
    unexpected(e.what());
  }
  // sync() comes after the action even when it threw, so the views match whatever state the models
  // were left in; flushClosed() follows it.
  sync();
  app_.flushClosed();
  busy_ = false;
}

// Backslashes become slashes and a relative path is joined to the design's data directory, e.g.
// "pics\logo.bmp" becomes dataDir/pics/logo.bmp; an absolute path is returned unchanged.
QString ViewManager::picturePath(const std::string& picture) const {
  QString p = QString::fromStdString(picture);
  p.replace('\\', '/');
  if (QDir::isAbsolutePath(p)) return p;
  while (p.startsWith('/')) p.remove(0, 1);
  return QDir(QString::fromStdString(app_.design().dataDir)).filePath(p);
}

ViewManager::View* ViewManager::find(const std::string& name) {
  for (View& v : views_)
    if (v.name == name) return &v;
  return nullptr;
}

const ViewManager::View* ViewManager::find(const std::string& name) const {
  for (const View& v : views_)
    if (v.name == name) return &v;
  return nullptr;
}

QWidget* ViewManager::view(const std::string& formName) const {
  const View* v = find(formName);
  return v ? v->widget.data() : nullptr;
}

Binder* ViewManager::binder(const std::string& formName) const {
  const View* v = find(formName);
  return v ? v->binder.data() : nullptr;
}

// Null when the active window has no view, for example while it is not yet built.
QWidget* ViewManager::activeView() const {
  WindowBase* active = app_.active();
  for (const View& v : views_)
    if (v.model == active) return v.widget;
  return nullptr;
}

void ViewManager::userClose(Window& model) {
  // A copy: the window may be gone by the time the close has run.
  const std::string name = model.name();  // NOLINT(performance-unnecessary-copy-initialization)
  // Capturing the local name by reference is fine because dispatch() runs the action before it
  // returns.
  dispatch([&] { app_.close(name); });
}

// The binder is detached and this view's close filters are detached before the widget goes, so no
// pending refresh or queued close touches a model that may already be gone.
void ViewManager::dropView(View& v) {
  if (v.binder) v.binder->detach();
  if (v.widget) {
    for (auto* f : v.widget->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
      if (auto* cf = dynamic_cast<CloseFilter*>(f)) cf->detach();
    v.widget->hide();
    // deleteLater() rather than delete, because the widget may be inside its own event handler
    // when the view is dropped.
    v.widget->deleteLater();
  }
  v.model = nullptr;
}

void ViewManager::createView(Window& model) {
  QWidget* widget = buildFormWidget(model, *this);
  View v;
  v.model = &model;
  v.name = model.name();
  v.widget = widget;
  v.binder = new Binder(model, *widget, *this);
  widget->installEventFilter(new CloseFilter(*this, model, widget));

  // The owner is a view named "frmstyle"; if there were several, the last one in views_ would win.
  QWidget* owner = nullptr;
  for (const View& other : views_)
    if (other.widget && other.name == "frmstyle") owner = other.widget;
  // A modal form becomes a dialog of the owner when there is one, and is application-modal either
  // way; a non-modal form other than frmstyle becomes a separate window owned by it.
  if (model.modal() || opensModally(model.name())) {
    if (owner) widget->setParent(owner, Qt::Dialog);
    widget->setWindowModality(Qt::ApplicationModal);
  } else if (owner && model.name() != "frmstyle") {
    widget->setParent(owner, Qt::Window);
  }
  // The first refresh happens before the widget is shown, so it never appears with stale values.
  v.binder->refresh(true);
  views_.push_back(v);

  // frmstyle opens at 1200x640 shrunk to the screen's available size, but never below its minimum
  // size hint; other forms take their natural size.
  if (model.name() == "frmstyle") {
    QSize size(1200, 640);
    if (widget->screen()) size = size.boundedTo(widget->screen()->availableSize());
    widget->resize(size.expandedTo(widget->minimumSizeHint()));
  } else {
    widget->adjustSize();
  }
  // The view is centred on its owner's frame, or else on the screen's available area; with
  // neither, it stays where Qt placed it.
  QRect area = owner ? owner->frameGeometry()
                     : (widget->screen() ? widget->screen()->availableGeometry() : QRect());
  if (area.isValid()) {
    QRect r = widget->frameGeometry();
    r.moveCenter(area.center());
    widget->move(r.topLeft());
  }
  widget->show();
  widget->raise();
  widget->activateWindow();
}

void ViewManager::refreshViews() {
  for (View& v : views_)
    if (v.binder && v.widget) v.binder->refresh();
}

void ViewManager::sync() {
  const std::vector<WindowBase*> open = app_.windows();
  // A view is dropped when its model is no longer open or has a different name. The name check
  // runs only for a model that is still open, so a closed model's pointer is never used. A renamed
  // window loses its view here and gets a new one in the loop below, under the new name.
  for (auto it = views_.begin(); it != views_.end();) {
    if (std::find(open.begin(), open.end(), it->model) == open.end() ||
        it->model->name() != it->name) {
      dropView(*it);
      it = views_.erase(it);
    } else {
      ++it;
    }
  }
  // While an exit is pending, no new views are built for windows that are still listed.
  if (!app_.exitRequested()) {
    for (WindowBase* w : open) {
      bool shown =
          std::any_of(views_.begin(), views_.end(), [w](const View& v) { return v.model == w; });
      if (Window* form = asWindow(w); form && !shown) createView(*form);
    }
  }
  for (View& v : views_)
    if (v.binder) v.binder->refresh();

  // started_ keeps the empty window list before start() from ending the program, and finished_
  // makes this run at most once.
  if (started_ && !finished_ && (app_.exitRequested() || open.empty())) {
    finished_ = true;
    for (View& v : views_) dropView(v);
    views_.clear();
    emit programEnded();
    // Ends the running event loop. Without one (the program ended before its
    // loop started, or a test drives the windows) there is nothing to end, and
    // exit() would make every later dialog return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
  }
}

}  // namespace tubrix::gui
