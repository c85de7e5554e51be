// The widget trees of the windows: Designer forms for the windows that have
// one, a plain form of the controls for any other.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/application.h"
#include "calc_entry.h"
#include "main_menu.h"
#include "ui/controls.h"
#include "ui_frmabout.h"
#include "ui_frmbackupxp.h"
#include "ui_frmcomment.h"
#include "ui_frmprint.h"
#include "ui_frmregister.h"
#include "ui_frmrestore.h"
#include "ui_frmsetup.h"
#include "ui_frmstyle.h"
#include "views.h"

namespace tubrix::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Shows step 4's number beside the model list when it is there and beside
// the capacity list when the model list is hidden (manual selection).
class StepFourNumber : public QObject {
 public:
  StepFourNumber(QWidget* modelCaption, QWidget* modelNumber, QWidget* capacityNumber)
      : QObject(modelCaption),
        caption_(modelCaption),
        model_(modelNumber),
        capacity_(capacityNumber) {
    modelCaption->installEventFilter(this);
    update();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) update();
    return false;
  }

 private:
  void update() {
    model_->setHidden(caption_->isHidden());
    capacity_->setHidden(!caption_->isHidden());
  }
  QWidget* caption_;
  QWidget* model_;
  QWidget* capacity_;
};

QWidget* mainWindow(Window& model, ViewManager& manager) {
  auto* window = new QMainWindow;
  window->setObjectName("frmstyleWindow");
  auto* central = new QWidget(window);
  Ui::frmstyle ui;
  ui.setupUi(central);
  window->setCentralWidget(central);
  new StepFourNumber(ui.lblmodel, ui.stepFourModel, ui.stepFourCapacity);
  // Panels that open over other controls lie on top of them.
  ui.pctoptional->raise();
  ui.frmcomm->raise();
  // The job list is typed into: a dealer with thousands of jobs finds one by
  // part of its name (the binder adds the completion).
  ui.cmbid_2->setEditable(true);
  ui.cmbid_2->setInsertPolicy(QComboBox::NoInsert);
  ui.cmbid_2->setProperty("tubrixTypeToFind", true);
  // The numbered step buttons only point at their entries: Tab goes from
  // entry to entry without stopping on them.
  for (QWidget* step : {static_cast<QWidget*>(ui.vbtlocate), static_cast<QWidget*>(ui.vbtlegth),
                        static_cast<QWidget*>(ui.vbtvertlift), static_cast<QWidget*>(ui.vbtshort),
                        static_cast<QWidget*>(ui.vbtlong)})
    step->setFocusPolicy(Qt::NoFocus);
  // Ctrl+Tab / Ctrl+PgDown and Ctrl+Shift+Tab / Ctrl+PgUp turn the tabs from
  // anywhere in the window, as in other tabbed programs.
  QTabWidget* tabs = ui.SSTab1;
  auto turn = [tabs](int by) {
    if (tabs->count() > 0)
      tabs->setCurrentIndex((tabs->currentIndex() + by + tabs->count()) % tabs->count());
  };
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
    auto* shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, tabs, [turn] { turn(1); });
  }
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
    auto* shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, tabs, [turn] { turn(-1); });
  }
  const std::string& name = model.name();  // the lambda below keeps its own copy
  buildMenuBar(*window->menuBar(), [&manager, name](const std::string& tool) {
    manager.dispatch([&] {
      if (WindowBase* w = manager.app().find(name)) w->menuCommand(tool);
    });
  });
  window->setMinimumSize(central->minimumSizeHint());
  return window;
}

// A form for a window without a Designer layout: its controls in their
// order, labels beside the field that follows them, buttons at the bottom.
void genericForm(Window& model, QWidget* w) {
  auto* outer = new QVBoxLayout(w);
  auto* scroll = new QScrollArea(w);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget;
  auto* grid = new QGridLayout(inner);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  int row = 0;
  QLabel* pendingLabel = nullptr;
  for (const Control& c : model.controls()) {
    QWidget* widget = nullptr;
    switch (c.kind()) {
      case ControlKind::TextBox:
        widget = new QLineEdit;
        break;
      case ControlKind::NumericEntry:
        widget = new CalcEntry;
        break;
      case ControlKind::ComboBox: {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        widget = combo;
        break;
      }
      case ControlKind::ListBox:
        widget = new QListWidget;
        break;
      case ControlKind::RichText: {
        auto* text = new QTextEdit;
        text->setReadOnly(true);
        widget = text;
        break;
      }
      case ControlKind::OptionButton:
        widget = new QRadioButton;
        break;
      case ControlKind::CheckBox:
        widget = new QCheckBox;
        break;
      case ControlKind::Button: {
        auto* b = new QPushButton;
        b->setObjectName(objectNameFor(c.name()));
        buttons->addWidget(b);
        continue;
      }
      case ControlKind::Tab: {
        auto* tabs = new QTabWidget;
        for (const auto& caption : c.tabCaptions) tabs->addTab(new QWidget, qs(caption));
        widget = tabs;
        break;
      }
      case ControlKind::Frame: {
        auto* heading = new QLabel;
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        widget = heading;
        break;
      }
      case ControlKind::ProgressBar:
        widget = new QProgressBar;
        break;
      case ControlKind::Label:
      case ControlKind::Picture: {
        auto* label = new QLabel;
        label->setWordWrap(true);
        widget = label;
        break;
      }
    }
    widget->setObjectName(objectNameFor(c.name()));
    const bool field = c.kind() == ControlKind::TextBox || c.kind() == ControlKind::NumericEntry ||
                       c.kind() == ControlKind::ComboBox;
    if (field && pendingLabel) {
      grid->addWidget(pendingLabel, row, 0);
      grid->addWidget(widget, row++, 1);
      pendingLabel = nullptr;
      continue;
    }
    if (pendingLabel) grid->addWidget(pendingLabel, row++, 0, 1, 2);
    pendingLabel = nullptr;
    if (c.kind() == ControlKind::Label) {
      pendingLabel = static_cast<QLabel*>(widget);
      continue;
    }
    grid->addWidget(widget, row++, 0, 1, 2);
  }
  if (pendingLabel) grid->addWidget(pendingLabel, row++, 0, 1, 2);
  grid->setRowStretch(row, 1);
  scroll->setWidget(inner);
  outer->addWidget(scroll);
  outer->addLayout(buttons);
  w->resize(520, 420);
}

// The windows other than the main window are dialogs, so that Enter presses
// their default button; Esc and the close box ask the model to close.
class FormDialog : public QDialog {
 public:
  FormDialog(ViewManager& manager, std::string name) : manager_(manager), name_(std::move(name)) {}
  void reject() override {
    if (Window* w = asWindow(manager_.app().find(name_))) manager_.userClose(*w);
  }

 private:
  ViewManager& manager_;
  std::string name_;
};

template <class Form>
void designed(QWidget* w) {
  Form ui;
  ui.setupUi(w);
  // Dialog windows keep the size their layout gives them.
  if (w->layout()) w->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The backup and restore windows: while the work runs, the progress layer
// lies over the whole window (the same cell of the outer grid) and hides the
// controls under it, so nothing there is clicked half-way through. What
// hides them is the layer's panel, which no control is bound to: the binder
// sets the background filling of the bound frame by the model's colours.
template <class Form>
void designedWithProgressLayer(QWidget* w) {
  designed<Form>(w);
  if (auto* layer = w->findChild<QWidget*>("fraprogress")) layer->raise();
}

}  // namespace

QWidget* buildFormWidget(Window& model, ViewManager& manager) {
  const std::string& name = model.name();
  if (name == "frmstyle") return mainWindow(model, manager);
  auto* w = new FormDialog(manager, name);
  if (name == "frmregister") {
    Ui::frmregister ui;
    ui.setupUi(w);
    w->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The agreement covers the brand layer, which covers the base layer.
    ui.frabrand->raise();
    ui.fraagree->raise();
  } else if (name == "frmsetup") {
    designed<Ui::frmsetup>(w);
  } else if (name == "frmabout") {
    designed<Ui::frmabout>(w);
    if (auto* icon = w->findChild<QLabel*>("picicon"))
      icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
  } else if (name == "frmcomment") {
    designed<Ui::frmcomment>(w);
  } else if (name == "frmprint") {
    designed<Ui::frmprint>(w);
  } else if (name == "frmBackupXP") {
    designedWithProgressLayer<Ui::frmBackupXP>(w);
  } else if (name == "frmRestore") {
    designedWithProgressLayer<Ui::frmRestore>(w);
  } else {
    w->setObjectName(qs(name));
    genericForm(model, w);
  }
  w->setWindowTitle(qs(model.caption()));
  return w;
}

}  // namespace tubrix::gui
