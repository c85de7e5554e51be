// A number entry with a calculator: a line edit that takes digits, a point and
// a sign, and a small button that drops down a calculator pad. The pad starts
// from the entry's value; "OK" (or Enter) writes the result back.
#pragma once

#include <QFrame>
#include <QLineEdit>

class QLabel;
class QRegularExpressionValidator;

namespace tubrix::gui {

// The arithmetic of the pad, apart from the widgets so it can be tested.
class Calculator {
 public:
  explicit Calculator(double start = 0);
  // Keys: "0".."9", ".", "+/-", "+", "-", "*", "/", "=", "C", "CE", "BS".
  void press(const QString& key);
  QString display() const { return display_; }
  double value() const;
  bool error() const { return error_; }

 private:
  void apply();
  QString display_;
  double accumulator_ = 0;
  QString pending_;    // operator waiting for its second operand
  bool fresh_ = true;  // next digit starts a new number
  bool error_ = false;
};

class CalcPopup : public QFrame {
  Q_OBJECT
 public:
  CalcPopup(double start, QWidget* parent);
  const Calculator& calculator() const { return calc_; }
  void press(const QString& key);

 signals:
  void accepted(const QString& value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void accept();
  Calculator calc_;
  QLabel* display_;
};

class CalcEntry : public QLineEdit {
  Q_OBJECT
  // A count (the elbows); it takes what any number entry takes.
  Q_PROPERTY(bool wholeNumbers READ wholeNumbers WRITE setWholeNumbers)
 public:
  explicit CalcEntry(QWidget* parent = nullptr);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  // Opens the calculator under the entry (also F4 or Alt+Down).
  CalcPopup* showCalculator();

 signals:
  // The calculator wrote a value into the entry.
  void valueCommitted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QAction* button_;
  QRegularExpressionValidator* validator_;
  bool wholeNumbers_ = false;
};

// Number text the way the program writes numbers: up to 15 significant
// digits, no trailing zeros ("12.5", "0.3", "-4").
QString numberText(double value);

}  // namespace tubrix::gui
