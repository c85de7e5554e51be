/*
 * Binds a model Window to a Qt widget tree. Each control is matched with the widget of the same
 * object name, user actions on widgets become model calls through the dispatcher, and the model's
 * state is pushed back into the widgets. Widget signals run send, which dispatches the model
 * action and then shows the control again. refresh pushes every control whose revision changed and
 * moves the focus where the model has it. syncing_ is set while widgets are being written, so the
 * signals those writes cause are not taken for user input.
 */
#include "binder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <utility>

#include "calc_entry.h"
#include "qt_ports.h"
#include "ui/controls.h"

namespace tubrix::gui {

Q_LOGGING_CATEGORY(lcBinder, "tubrix.binder", QtWarningMsg)

namespace {

// Dynamic properties kept on widgets: a label's unscaled picture, the palette the widget had when
// it was bound, and a flag that gives a combo box type-to-find.
const char* kPictureProperty = "tubrixPicture";
const char* kBasePaletteProperty = "tubrixBasePalette";
const char* kTypeToFindProperty = "tubrixTypeToFind";

bool isIdentifierChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Widgets whose background is the field colour (Base) rather than the face.
bool isEditLike(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QListWidget*>(w);
}

bool isPushLike(const QWidget* w) {
  return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// Starts from the palette saved at binding, so a control whose colour returns to standard gets its
// original look back. Edit-like widgets count as standard on the system window colour or on white,
// others only on button face; a system window colour on other widgets is taken from the palette's
// Base.
void applyColours(QWidget* w, const Control& c) {
  QPalette pal = w->property(kBasePaletteProperty).value<QPalette>();
  const Colour back = c.back();
  const Colour fore = c.fore();
  QPalette::ColorRole backRole = QPalette::Window;
  QPalette::ColorRole textRole = QPalette::WindowText;
  bool standard = false;
  QColor colour;
  if (isEditLike(w)) {
    backRole = QPalette::Base;
    textRole = QPalette::Text;
    standard = back.window || back.rgb == colours::kWhite.rgb;
  } else {
    if (isPushLike(w)) {
      backRole = QPalette::Button;
      textRole = QPalette::ButtonText;
    }
    standard = !back.window && back.rgb == colours::kButtonFace.rgb;
  }
  if (!standard) {
    colour = back.window ? pal.color(QPalette::Base) : QColor::fromRgb(back.rgb);
    pal.setColor(backRole, colour);
    // A drop-down list without a text field is painted as a button.
    if (qobject_cast<QComboBox*>(w)) pal.setColor(QPalette::Button, colour);
    if (isEditLike(w)) {
      // A read-only field still shows its warning colour.
      pal.setColor(QPalette::Disabled, backRole, colour);
    }
  }
  // A black or system fore colour leaves the default text colour.
  if (!fore.window && fore.rgb != 0) pal.setColor(textRole, QColor::fromRgb(fore.rgb));
  w->setPalette(pal);
  // Only plain widgets with a non-standard background are filled; group boxes keep their own fill
  // setting.
  const bool fill = !standard && backRole == QPalette::Window;
  if (w->autoFillBackground() != fill && !qobject_cast<QGroupBox*>(w))
    w->setAutoFillBackground(fill);
}

// Only shrinks: a 200x100 picture in a 100x100 box becomes 100x50, and a smaller picture stays as
// it is.
QPixmap scaledToFit(const QPixmap& pixmap, const QSize& box) {
  if (pixmap.isNull() || box.isEmpty()) return pixmap;
  if (pixmap.width() <= box.width() && pixmap.height() <= box.height()) return pixmap;
  return pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Scaling always starts from the stored original, so a label that grows again after shrinking
// still gets a sharp picture.
void showPicture(QLabel* label) {
  QPixmap original = label->property(kPictureProperty).value<QPixmap>();
  if (original.isNull()) {
    label->clear();
    return;
  }
  label->setPixmap(scaledToFit(original, label->contentsRect().size()));
}

}  // namespace

// Turns a control name into a widget object name: characters other than letters, digits and _
// become _, and a closing parenthesis at the end is dropped, so 'chkinclude(1)' gives
// 'chkinclude_1'.
QString objectNameFor(std::string_view controlName) {
  std::string out;
  out.reserve(controlName.size());
  for (size_t i = 0; i < controlName.size(); ++i) {
    char ch = controlName[i];
    if (ch == ')' && i + 1 == controlName.size()) break;
    out += isIdentifierChar(ch) ? ch : '_';
  }
  return QString::fromStdString(out);
}

// A control without a widget is still bound, with a null widget, and is listed in missing_; the
// root widget itself may carry a control's name.
Binder::Binder(Window& model, QWidget& root, Dispatcher& dispatcher)
    : QObject(&root), model_(&model), root_(&root), dispatcher_(dispatcher) {
  for (const Control& c : model.controls()) {
    Binding b;
    b.control = const_cast<Control*>(&c);
    const QString name = objectNameFor(c.name());
    QWidget* w = root.findChild<QWidget*>(name);
    if (!w && root.objectName() == name) w = &root;
    if (!w) {
      missing_ << qs(c.name());
      qCDebug(lcBinder) << "window" << qs(model.name()) << "has no widget" << name << "for control"
                        << qs(c.name());
    }
    b.widget = w;
    bindings_.push_back(b);
  }
  // Signals are connected only after bindings_ is complete, because connectWidget takes a
  // binding's index from its address in the vector.
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].widget) connectWidget(bindings_[i]);
}

Binder::~Binder() = default;

// Clearing model_ makes send, commitText, refresh and eventFilter return at once; the event
// filters come off, and the signal connections stay but reach only those early returns.
void Binder::detach() {
  model_ = nullptr;
  for (Binding& b : bindings_) {
    if (b.widget) b.widget->removeEventFilter(this);
    b.control = nullptr;
  }
  bindings_.clear();
}

QWidget* Binder::widgetFor(const Control& control) const {
  for (const Binding& b : bindings_)
    if (b.control == &control) return b.widget;
  return nullptr;
}

QWidget* Binder::widgetFor(std::string_view controlName) const {
  for (const Binding& b : bindings_)
    if (b.control && b.control->name() == controlName) return b.widget;
  return nullptr;
}

Control* Binder::controlFor(const QWidget* widget) const {
  for (const Binding& b : bindings_)
    if (b.widget == widget) return b.control;
  return nullptr;
}

// The action runs through the dispatcher. model_ and the index are checked again afterwards
// because the action may have detached the binder.
void Binder::send(size_t index, const std::function<void(Control&)>& action) {
  if (!model_ || index >= bindings_.size()) return;
  Control* control = bindings_[index].control;
  dispatcher_.dispatch([&] { action(*control); });
  // The widget may have changed itself (a radio button that the model keeps
  // selected, a check box it refused): show the model's state again.
  if (model_ && index < bindings_.size()) pushByIndex(index, true);
}

void Binder::commitText(size_t index, const QString& text) {
  if (!model_ || index >= bindings_.size()) return;
  std::string value = text.toStdString();
  // Text the model already holds is not sent, so writing the same text raises no change handler.
  if (bindings_[index].control->text() == value) return;
  send(index, [value](Control& c) { c.userType(value); });
}

void Binder::connectWidget(Binding& b) {
  // Index of this binding, which the lambdas capture instead of the reference.
  const size_t i = static_cast<size_t>(&b - bindings_.data());
  QWidget* w = b.widget;
  const Control& c = *b.control;
  w->setProperty(kBasePaletteProperty, QVariant::fromValue(w->palette()));
  w->installEventFilter(this);

  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // activated comes from user picks only, not from the index changes made in push.
    connect(combo, &QComboBox::activated, this, [this, i](int row) {
      if (!syncing_) send(i, [row](Control& ctl) { ctl.userChoose(row); });
    });
    if (QLineEdit* edit = combo->lineEdit()) {
      connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
        if (!syncing_) commitText(i, text);
      });
      if (combo->property(kTypeToFindProperty).toBool()) {
        // A long list is found by typing part of an entry: the entries that
        // hold the typed text, in any letter case, drop down as one types,
        // and picking one is the same as picking it from the list.
        auto* completer = new QCompleter(combo->model(), combo);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        edit->setCompleter(completer);
        auto chooseText = [this, i, combo](const QString& text) {
          if (syncing_) return;
          // Only a full entry name with matching letter case counts as a choice; partial text only
          // goes through the textEdited connection above.
          int row = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
          if (row >= 0) send(i, [row](Control& ctl) { ctl.userChoose(row); });
        };
        // Enter on a name typed in full chooses it too; the Enter that picked
        // an entry of the drop-down reaches the field as well and is not a
        // second choice.
        auto picked = std::make_shared<bool>(false);
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                [picked, chooseText](const QString& text) {
                  *picked = true;
                  chooseText(text);
                });
        connect(edit, &QLineEdit::textEdited, this, [picked] { *picked = false; });
        connect(edit, &QLineEdit::returnPressed, this, [edit, picked, chooseText] {
          // std::exchange reads the flag and clears it, so only the one Enter that followed a pick
          // is skipped.
          if (!std::exchange(*picked, false)) chooseText(edit->text());
        });
      }
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (c.kind() == ControlKind::NumericEntry) {
      // A number is taken when it is complete (Enter, focus moving on, the
      // calculator's OK), not at every keystroke: the entry checks would
      // otherwise reject the first digit of "150" against a minimum length.
      connect(edit, &QLineEdit::editingFinished, this, [this, i, edit] {
        if (!syncing_) commitText(i, edit->text());
      });
      if (auto* calc = qobject_cast<CalcEntry*>(w)) {
        connect(calc, &CalcEntry::valueCommitted, this, [this, i, calc] {
          if (!syncing_) commitText(i, calc->text());
        });
      }
    } else {
      connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
        if (!syncing_) commitText(i, text);
      });
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    // Read-only text boxes are written by push only and never report back.
    connect(plain, &QPlainTextEdit::textChanged, this, [this, i, plain] {
      if (!syncing_ && !plain->isReadOnly()) commitText(i, plain->toPlainText());
    });
  } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
    connect(text, &QTextEdit::textChanged, this, [this, i, text] {
      if (!syncing_ && !text->isReadOnly()) commitText(i, text->toPlainText());
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // Exclusivity of option buttons is the model's (per frame); Qt must not
    // refuse to clear a button the model clears.
    if (auto* radio = qobject_cast<QRadioButton*>(w)) radio->setAutoExclusive(false);
    connect(button, &QAbstractButton::clicked, this, [this, i] {
      if (!syncing_) send(i, [](Control& ctl) { ctl.userClick(); });
    });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
      // A row of -1 comes when the list is cleared and is no choice.
      if (!syncing_ && row >= 0) send(i, [row](Control& ctl) { ctl.userChoose(row); });
    });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    connect(tabs, &QTabWidget::currentChanged, this, [this, i](int tab) {
      if (!syncing_ && tab >= 0) send(i, [tab](Control& ctl) { ctl.userChoose(tab); });
    });
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    // Label text is never read as rich text, so markup in a caption shows as typed.
    label->setTextFormat(Qt::PlainText);
  }
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
  // Events that arrive while widgets are being written, or after detach, are left to Qt alone.
  if (!model_ || syncing_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Resize:
      break;
    case QEvent::KeyPress: {
      // Enter presses the button that has the focus, in every window (Qt
      // does so only in dialogs, and only for some buttons).
      auto* key = static_cast<QKeyEvent*>(event);
      auto* button = qobject_cast<QPushButton*>(watched);
      const auto mods = key->modifiers() & ~Qt::KeypadModifier;
      // Keypad Enter counts as Enter, because only the keypad modifier is masked off.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier &&
          button && button->isEnabled()) {
        button->click();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
  auto* w = qobject_cast<QWidget*>(watched);
  size_t index = bindings_.size();
  // Finds the binding by widget; events of an unbound widget pass on.
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].widget == w) index = i;
  if (index == bindings_.size()) return false;

  switch (event->type()) {
    case QEvent::FocusIn: {
      auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus that comes back with the window or from a pop-up is no entering.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // The model knows where the user is; entering runs no handler.
      focusShown_ = bindings_[index].control;
      bindings_[index].control->setFocus();
      break;
    }
    case QEvent::FocusOut: {
      auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window taking the focus (a message box, a pop-up) is no
      // leaving of the control.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      FocusLossScope leaving;
      // A number typed in a numeric entry is committed before the leave handler runs, so the
      // handler checks the new value.
      if (bindings_[index].control->kind() == ControlKind::NumericEntry) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) commitText(index, edit->text());
      }
      // The index is checked again because the commit may have detached the binder.
      if (index < bindings_.size()) send(index, [](Control& c) { c.userLeave(); });
      break;
    }
    case QEvent::MouseButtonRelease: {
      // Widgets whose clicks arrive through their own signals are skipped, so one click is not
      // sent twice.
      if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QLineEdit*>(w) || qobject_cast<QTabWidget*>(w) ||
          qobject_cast<QListWidget*>(w))
        break;
      auto* me = static_cast<QMouseEvent*>(event);
      // A release outside the widget, from a press dragged off it, is no click.
      if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
        send(index, [](Control& c) { c.userClick(); });
      break;
    }
    case QEvent::MouseButtonDblClick: {
      // Buttons are left out because their clicks already come through clicked.
      if (qobject_cast<QAbstractButton*>(w)) break;
      send(index, [](Control& c) {
        if (c.onDoubleClick) c.onDoubleClick();
      });
      break;
    }
    case QEvent::Resize:
      if (auto* label = qobject_cast<QLabel*>(w))
        if (label->property(kPictureProperty).isValid()) showPicture(label);
      break;
    default:
      break;
  }
  // Qt always goes on to handle the event itself.
  return false;
}

// all forces every control to be written; otherwise only controls whose revision changed since
// their last push are written.
void Binder::refresh(bool all) {
  if (!model_ || !root_) return;
  const QString caption = qs(model_->caption());
  if (root_->windowTitle() != caption) root_->setWindowTitle(caption);
  for (size_t i = 0; i < bindings_.size(); ++i) pushByIndex(i, all);

  // A handler that moves the focus (an entry cleared for a new number) moves
  // it in the window too.
  const Control* focus = model_->focused();
  if (focus != focusShown_) {
    focusShown_ = focus;
    QWidget* w = focus ? widgetFor(*focus) : nullptr;
    if (w && !w->hasFocus() && w->isEnabled() && w->isVisibleTo(root_)) {
      // After the event being handled: a handler run by a focus change of
      // Qt's own (Tab to the next field) must not have it undone.
      QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
    }
  }
}

void Binder::pushByIndex(size_t index, bool force) {
  Binding& b = bindings_[index];
  if (!b.widget || !b.control) return;
  // An equal revision means the widget already shows the control's state.
  if (!force && b.pushed && b.seen == b.control->revision()) return;
  push(b);
  b.seen = b.control->revision();
  b.pushed = true;
}

void Binder::push(Binding& b) {
  const Control& c = *b.control;
  QWidget* w = b.widget;
  const bool wasSyncing = syncing_;
  syncing_ = true;
  // QSignalBlocker silences the widget's own signals until push ends; syncing_ also covers signals
  // of other objects, such as a combo box's line edit.
  QSignalBlocker blocker(w);
  const QString text = qs(c.text());

  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStringList items;
    for (const auto& item : c.items()) items << qs(item);
    bool same = combo->count() == items.size();
    for (int k = 0; same && k < items.size(); ++k) same = combo->itemText(k) == items[k];
    // The list is rebuilt only when its entries differ; otherwise the current entries are kept as
    // they are.
    if (!same) {
      combo->clear();
      combo->addItems(items);
    }
    int idx = c.listIndex();
    if (combo->isEditable()) {
      if (combo->currentIndex() != idx) combo->setCurrentIndex(idx);
      if (combo->currentText() != text) combo->setEditText(text);
      if (combo->lineEdit()) combo->lineEdit()->setReadOnly(c.locked());
    } else {
      // A fixed list without an index selects the entry whose text matches; with no match, the
      // text is shown as the placeholder.
      if (idx < 0) idx = combo->findText(text, Qt::MatchExactly);
      if (combo->currentIndex() != idx) combo->setCurrentIndex(idx);
      combo->setPlaceholderText(idx < 0 ? text : QString());
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (edit->text() != text) {
      edit->setText(text);
      // A text longer than the box shows its beginning (a comment line, a
      // note); the box the user is typing in keeps the cursor where it is.
      if (!edit->hasFocus()) edit->setCursorPosition(0);
    }
    edit->setReadOnly(c.locked());
    // Any password character switches the field to Qt's own masked echo.
    const auto echo = c.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password;
    if (edit->echoMode() != echo) edit->setEchoMode(echo);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    if (plain->toPlainText() != text) plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    if (rich->toPlainText() != text) rich->setPlainText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // A picture button with an empty caption keeps whatever text it has.
    if (!text.isEmpty() || c.picture().empty()) {
      if (button->text() != text) button->setText(text);
    }
    if (button->isCheckable() && button->isChecked() != c.checked())
      button->setChecked(c.checked());
    if (!c.picture().empty()) {
      QPixmap pixmap(dispatcher_.picturePath(c.picture()));
      // Button pictures are bitmaps without transparency: the colour of the
      // corner pixel is their background.
      if (!pixmap.isNull()) {
        QImage image = pixmap.toImage();
        // A grey corner pixel, for example, makes every pixel of that grey transparent.
        pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, 0)));
      }
      button->setIcon(QIcon(pixmap));
      if (!pixmap.isNull())
        button->setIconSize(pixmap.size().boundedTo(button->size() - QSize(6, 6)));
    }
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    QStringList items;
    for (const auto& item : c.items()) items << qs(item);
    bool same = list->count() == items.size();
    for (int k = 0; same && k < items.size(); ++k) same = list->item(k)->text() == items[k];
    if (!same) {
      list->clear();
      list->addItems(items);
    }
    if (list->currentRow() != c.listIndex()) list->setCurrentRow(c.listIndex());
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    // Captions are set only for tabs that exist on both sides; a tab index out of range is
    // ignored.
    for (size_t k = 0; k < c.tabCaptions.size() && static_cast<int>(k) < tabs->count(); ++k)
      tabs->setTabText(static_cast<int>(k), qs(c.tabCaptions[k]));
    if (c.tab() >= 0 && c.tab() < tabs->count() && tabs->currentIndex() != c.tab())
      tabs->setCurrentIndex(c.tab());
  } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
    if (bar->value() != c.value()) bar->setValue(c.value());
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    if (group->title() != text) group->setTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!c.picture().empty()) {
      QPixmap pixmap(dispatcher_.picturePath(c.picture()));
      label->setProperty(kPictureProperty, QVariant::fromValue(pixmap));
      showPicture(label);
    } else {
      if (label->property(kPictureProperty).isValid()) {
        label->setProperty(kPictureProperty, QVariant());
        label->clear();
      }
      if (label->text() != text) label->setText(text);
    }
  }

  if (w->toolTip() != qs(c.toolTip())) w->setToolTip(qs(c.toolTip()));
  // WA_ForceDisabled set while the control is enabled, or unset while it is disabled, is a
  // mismatch, and only then is the widget changed.
  if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled()) w->setEnabled(c.enabled());
  // The root's visibility is left to the window itself.
  if (w != root_ && w->isHidden() == c.visible()) w->setHidden(!c.visible());
  applyColours(w, c);
  syncing_ = wasSyncing;
}

}  // namespace tubrix::gui
