// Number text, display masks, rounding and lenient reading, exactly as the
// runtime of the program we succeed showed them. Every figure on screen, in
// reports and in saved records goes through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tubrix::vb {

// Leading number of a text, 0 when there is none ("12abc" -> 12, "" -> 0,
// " 2 45 7" -> 2457, "&H1F" -> 31). Only "." is a decimal point. A figure
// beyond the range of a double reads as the largest double of its sign.
double val(std::string_view text);

// Number text of a double: up to 15 significant digits ("0.5", "-0.06", "1E-05").
std::string str(double value);
// Number text of a 32-bit float: up to 7 significant digits ("13.26").
std::string str(float value);
std::string str(int value);
std::string str(long value);
std::string str(long long value);

// Display text of a value under a numeric picture mask ("###.0", "000", ...).
// Halves round away from zero on the value's decimal text (15 digits for a
// double, 7 for a float, every digit for a whole number).
// Mask characters: "0" a digit always shown, "#" a digit shown only when
// significant, the first "." the decimal point, "," between integer digits
// groups thousands; "\x" and "quoted" text are literal, as is anything else.
// An empty mask gives the number text (str).
std::string format(double value, std::string_view mask);
std::string format(float value, std::string_view mask);
std::string format(int value, std::string_view mask);
std::string format(long value, std::string_view mask);
std::string format(long long value, std::string_view mask);

// Rounding outside masks: multiply by 10^decimals, then halves to even.
double round(double value, int decimals = 0);
// Conversion to a whole number, halves to even (62.5 -> 62, 63.5 -> 64).
long long toWhole(double value);
// 16-bit integer conversion (halves to even); values out of range clamp.
int16_t toInt16(double value);
int32_t toInt32(double value);

// Four-decimal fixed-point number (the record's "fixed" type).
class Fixed {
 public:
  constexpr Fixed() = default;
  Fixed(double value);  // NOLINT: stores round-half-even(value * 10000)
  static Fixed fromRaw(int64_t raw) {
    Fixed f;
    f.raw_ = raw;
    return f;
  }
  int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
  // Number text: the exact four-decimal figure, trailing zeros dropped
  // ("0.5", "-12.0625"); never exponent form.
  std::string text() const;
  friend bool operator==(Fixed a, Fixed b) { return a.raw_ == b.raw_; }
  friend auto operator<=>(Fixed a, Fixed b) { return a.raw_ <=> b.raw_; }

 private:
  int64_t raw_ = 0;
};

// A fixed value shows its exact decimal figure, also under a mask.
std::string str(Fixed value);
std::string format(Fixed value, std::string_view mask);

}  // namespace tubrix::vb
