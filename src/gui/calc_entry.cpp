/*
 * Implements a pocket-calculator state machine and the pad and number entry built on it.
 * Calculator holds the display text, an accumulator and a pending operator: digit and edit keys
 * change only the display, while an operator or "=" folds the display into the accumulator through
 * apply(). CalcPopup owns one Calculator, turns clicks and typed keys into press() calls and shows
 * "Error" whenever the calculator flags one. CalcEntry opens the pad from its trailing button, F4
 * or Alt+Down, seeded with its own text, and takes back only a result its validator accepts.
 */
#include "calc_entry.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace tubrix::gui {

QString numberText(double value) {
  // Comparing with 0 also catches -0.0, which QString::number would write as "-0".
  if (value == 0) return QStringLiteral("0");  // no "-0"
  // The 'g' format drops trailing zeros (12.50 gives "12.5") but switches to exponent form for
  // very large or very small values, such as "1e+20".
  return QString::number(value, 'g', 15);
}

Calculator::Calculator(double start) : display_(numberText(start)) {}

double Calculator::value() const { return display_.toDouble(); }

// Combines the accumulator with the display by the pending operator; with no operator the display
// is just loaded. For 7, +, 5, =: "+" loads 7, and "=" computes 7 + 5 = 12 and shows "12".
void Calculator::apply() {
  double operand = display_.toDouble();
  if (pending_ == "+")
    accumulator_ += operand;
  else if (pending_ == "-")
    accumulator_ -= operand;
  else if (pending_ == "*")
    accumulator_ *= operand;
  else if (pending_ == "/") {
    // Division by zero flags an error and resets to 0 instead of producing an infinity.
    if (operand == 0) {
      error_ = true;
      accumulator_ = 0;
    } else {
      accumulator_ /= operand;
    }
  } else {
    accumulator_ = operand;
  }
  // Overflow, such as 1e300 * 1e300, gives inf and is treated like division by zero.
  if (!std::isfinite(accumulator_)) {
    error_ = true;
    accumulator_ = 0;
  }
  // In an error the display holds "0", so the next number starts clean; the pad shows "Error" over
  // it.
  display_ = error_ ? QStringLiteral("0") : numberText(accumulator_);
}

void Calculator::press(const QString& key) {
  if (key == "C") {
    *this = Calculator(0);
    return;
  }
  // Any key after an error clears the flag; the accumulator and display already hold 0.
  if (error_ && key != "C") error_ = false;
  if (key.size() == 1 && key[0].isDigit()) {
    // A digit after an operator or "=", or over a lone "0", starts a new number.
    if (fresh_ || display_ == "0") display_.clear();
    // "-0" is left by backspacing "-0."; it becomes "-", so the next digit replaces the zero and 5
    // gives "-5".
    if (display_ == "-0") display_ = "-";
    // The display is capped at 17 characters; further digits are ignored.
    if (display_.size() < 17) display_ += key;
    fresh_ = false;
  } else if (key == ".") {
    if (fresh_) display_ = "0";
    if (!display_.contains('.')) display_ += '.';
    fresh_ = false;
  } else if (key == "+/-") {
    // Leaves fresh_ untouched, so a result can be negated; "0" gets no sign.
    if (display_.startsWith('-'))
      display_.remove(0, 1);
    else if (display_ != "0")
      display_.prepend('-');
  } else if (key == "BS") {
    // Backspace edits only a number being typed, never a result.
    if (!fresh_) {
      display_.chop(1);
      if (display_.isEmpty() || display_ == "-") display_ = "0";
    }
  } else if (key == "CE") {
    display_ = "0";
    fresh_ = true;
  } else if (key == "+" || key == "-" || key == "*" || key == "/") {
    // A second operator in a row replaces the first without computing. For 7 + 5 *: "*" computes
    // 12 and then waits for the next operand.
    if (!fresh_ || pending_.isEmpty()) apply();
    pending_ = key;
    fresh_ = true;
  } else if (key == "=") {
    // "=" clears the operator, so pressing it again only reloads the display and does not repeat
    // the last operation.
    apply();
    pending_.clear();
    fresh_ = true;
  }
}

// ---- the pad -------------------------------------------------------------------

CalcPopup::CalcPopup(double start, QWidget* parent)
    : QFrame(parent, Qt::Popup), calc_(start), display_(new QLabel(this)) {
  // Closing deletes the pad, so the pointer that showCalculator returns is valid only while the
  // pad is open.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::StyledPanel);
  setObjectName("calculator");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setFrameShape(QFrame::StyledPanel);
  display_->setFrameShadow(QFrame::Sunken);
  display_->setAutoFillBackground(true);
  display_->setBackgroundRole(QPalette::Base);
  display_->setMinimumHeight(26);
  QFont big = display_->font();
  big.setPointSizeF(big.pointSizeF() * 1.2);
  display_->setFont(big);
  display_->setText(calc_.display());
  layout->addWidget(display_);

  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  struct Key {
    const char* caption;
    const char* key;
    int row, col;
  };
  // Each entry gives the caption shown, the key passed to press(), and the grid cell.
  static const Key keys[] = {
      {"C", "C", 0, 0},        {"CE", "CE", 0, 1}, {"\u2190", "BS", 0, 2}, {"\u00f7", "/", 0, 3},
      {"7", "7", 1, 0},        {"8", "8", 1, 1},   {"9", "9", 1, 2},       {"\u00d7", "*", 1, 3},
      {"4", "4", 2, 0},        {"5", "5", 2, 1},   {"6", "6", 2, 2},       {"\u2212", "-", 2, 3},
      {"1", "1", 3, 0},        {"2", "2", 3, 1},   {"3", "3", 3, 2},       {"+", "+", 3, 3},
      {"\u00b1", "+/-", 4, 0}, {"0", "0", 4, 1},   {".", ".", 4, 2},       {"=", "=", 4, 3},
  };
  for (const Key& k : keys) {
    auto* b = new QPushButton(QString::fromUtf8(k.caption), this);
    b->setObjectName(QStringLiteral("key_") + QString::fromLatin1(k.key));
    b->setFixedSize(36, 28);
    // Without focus the buttons leave keyboard focus on the frame, so typed keys still reach
    // keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    const QString key = QString::fromLatin1(k.key);
    connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
    grid->addWidget(b, k.row, k.col);
  }
  layout->addLayout(grid);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName("key_OK");
  ok->setFocusPolicy(Qt::NoFocus);
  connect(ok, &QPushButton::clicked, this, &CalcPopup::accept);
  layout->addWidget(ok);
}

void CalcPopup::press(const QString& key) {
  calc_.press(key);
  display_->setText(calc_.error() ? tr("Error") : calc_.display());
}

void CalcPopup::accept() {
  // OK finishes the pending operation; on an error the pad stays open and shows "Error".
  calc_.press("=");
  if (calc_.error()) {
    display_->setText(tr("Error"));
    return;
  }
  emit accepted(calc_.display());
  close();
}

void CalcPopup::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();
      return;
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Backspace:
      press("BS");
      return;
    case Qt::Key_Delete:
      press("CE");
      return;
    default:
      break;
  }
  // A comma also counts as the decimal point.
  if (t == "," || t == ".")
    press(".");
  else if (t.size() == 1 && (t[0].isDigit() || QString("+-*/=").contains(t)))
    press(t);
  else if (t == "x" || t == "X")
    press("*");
  else if (t == "c" || t == "C")
    press("C");
  else
    QFrame::keyPressEvent(event);
}

// ---- the entry -----------------------------------------------------------------

static QIcon calculatorIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 80), 1));
  p.setBrush(QColor(235, 235, 240));
  p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 2, 2);
  p.setBrush(QColor(150, 200, 160));
  p.drawRect(QRectF(4.5, 2.5, 7, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 70, 80));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4.5 + c * 2.5, 7 + r * 2.5, 1.6, 1.6));
  return QIcon(pm);
}

CalcEntry::CalcEntry(QWidget* parent) : QLineEdit(parent) {
  // Digits with an optional sign and decimal point; anything else has no
  // meaning for a length or a count.
  validator_ = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*[.]?[0-9]*"), this);
  setValidator(validator_);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  button_ = addAction(calculatorIcon(), QLineEdit::TrailingPosition);
  button_->setToolTip(tr("Calculator (F4)"));
  button_->setObjectName("calculatorButton");
  connect(button_, &QAction::triggered, this, [this] { showCalculator(); });
}

// A count takes the same keys as any number: dropping a point or a digit
// would turn "2.5" into 25 behind the user's back. The program's own check
// refuses a count that is no whole number, with its message.
void CalcEntry::setWholeNumbers(bool on) { wholeNumbers_ = on; }

CalcPopup* CalcEntry::showCalculator() {
  if (!isEnabled() || isReadOnly()) return nullptr;
  auto* popup = new CalcPopup(text().toDouble(), this);
  connect(popup, &CalcPopup::accepted, this, [this](const QString& value) {
    // The pad can reach what the keys cannot (a sign, a fraction).
    QString checked = value;
    int pos = 0;
    // A result in exponent form or with too many characters fails the pattern; it only beeps and
    // the entry keeps its old text.
    if (validator()->validate(checked, pos) != QValidator::Acceptable) {
      QApplication::beep();
      return;
    }
    setText(value);
    emit valueCommitted();
  });
  popup->adjustSize();
  // The pad is right-aligned with the entry and placed just below it, then clamped to the left
  // screen edge.
  QPoint below = mapToGlobal(QPoint(width() - popup->width(), height()));
  if (below.x() < 0) below.setX(0);
  if (QScreen* s = screen()) {
    QRect avail = s->availableGeometry();
    // When the pad would run past the bottom of the screen, it is placed above the entry.
    if (below.y() + popup->height() > avail.bottom())
      below.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
  }
  popup->move(below);
  popup->show();
  popup->setFocus(Qt::PopupFocusReason);
  return popup;
}

void CalcEntry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 ||
      (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
    showCalculator();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CalcEntry::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
    button_->setEnabled(isEnabled() && !isReadOnly());
  QLineEdit::changeEvent(event);
}

}  // namespace tubrix::gui
