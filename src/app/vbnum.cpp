#include "app/vbnum.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tubrix::vb {

namespace {

// A value as decimal digits: magnitude = 0.digits x 10^point. `digits` has no
// leading or trailing zeros; empty digits mean zero. Every text and mask
// result is built from this form, so that rounding works on the same decimal
// figure the user would see as the number text.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void trimZeros(Decimal& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// The decimal figure of a finite double rounded to `significant` digits, the
// way the number text shows it (correct rounding of the binary value).
Decimal decimalOf(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exponent = 0;
  std::string_view expText = text.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  d.point = exponent + 1;
  trimZeros(d);
  if (d.digits.empty()) d.negative = false;  // negative zero shows as zero
  return d;
}

Decimal decimalOfInteger(long long value) {
  Decimal d;
  d.negative = value < 0;
  unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  trimZeros(d);
  return d;
}

Decimal decimalOfFixed(int64_t raw) {
  Decimal d = decimalOfInteger(raw);
  d.point -= 4;
  if (d.digits.empty()) d.point = 0;
  return d;
}

std::string nonFiniteText(double value) {
  // The old runtime stopped with an error before such a value could be shown;
  // show it plainly rather than as a made-up figure.
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

std::string zeros(int count) {
  return std::string(count > 0 ? static_cast<size_t>(count) : 0, '0');
}

// Plain number text: fixed notation while the decimal exponent lies in
// [-4, significant), exponent notation ("1E-05", "1.5E+15") outside.
std::string numberText(const Decimal& d, int significant) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int len = static_cast<int>(d.digits.size());
  const int exponent = d.point - 1;
  if (exponent < -4 || exponent >= significant) {
    out += d.digits[0];
    if (len > 1) out += "." + d.digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
  }
  if (d.point <= 0) return out + "0." + zeros(-d.point) + d.digits;
  if (d.point >= len) return out + d.digits + zeros(d.point - len);
  return out + d.digits.substr(0, static_cast<size_t>(d.point)) + "." +
         d.digits.substr(static_cast<size_t>(d.point));
}

// Rounds the magnitude to `decimals` places, halves away from zero.
void roundHalfAway(Decimal& d, int decimals) {
  if (d.digits.empty()) return;
  const int keep = d.point + decimals;  // digits that stay
  const int len = static_cast<int>(d.digits.size());
  if (keep >= len) return;
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
      d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(0, "1");
      ++d.point;
    }
  }
  const bool wasNegative = d.negative;
  trimZeros(d);
  d.negative = wasNegative;  // the sign stays that of the unrounded value
}

// ---- masks -------------------------------------------------------------------

enum class Kind { kLiteral, kZero, kHash, kPoint };

struct Token {
  Kind kind;
  std::string text;  // literal text
};

struct Mask {
  std::vector<Token> tokens;
  int integerPlaces = 0;
  int fractionPlaces = 0;
  bool hasPoint = false;
  bool thousands = false;
};

Mask parseMask(std::string_view mask) {
  Mask m;
  auto literal = [&m](std::string_view text) {
    if (!m.tokens.empty() && m.tokens.back().kind == Kind::kLiteral)
      m.tokens.back().text += text;
    else
      m.tokens.push_back({Kind::kLiteral, std::string(text)});
  };
  std::vector<size_t> commas;  // token positions of commas in the integer part
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '0' || c == '#') {
      m.tokens.push_back({c == '0' ? Kind::kZero : Kind::kHash, {}});
      (m.hasPoint ? m.fractionPlaces : m.integerPlaces)++;
    } else if (c == '.' && !m.hasPoint) {
      m.tokens.push_back({Kind::kPoint, {}});
      m.hasPoint = true;
    } else if (c == '\\' && i + 1 < mask.size()) {
      literal(mask.substr(++i, 1));
    } else if (c == '"') {
      size_t end = mask.find('"', i + 1);
      if (end == std::string_view::npos) end = mask.size();
      literal(mask.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == ',' && !m.hasPoint && m.integerPlaces > 0) {
      commas.push_back(m.tokens.size());
      m.tokens.push_back({Kind::kLiteral, ","});
    } else {
      literal(mask.substr(i, 1));
    }
  }
  // A comma with digit places on both sides of it asks for grouping; it is
  // then no literal text.
  for (size_t pos : commas) {
    bool digitAfter = false;
    for (size_t k = pos + 1; k < m.tokens.size() && m.tokens[k].kind != Kind::kPoint; ++k)
      if (m.tokens[k].kind == Kind::kZero || m.tokens[k].kind == Kind::kHash) digitAfter = true;
    if (digitAfter) {
      m.thousands = true;
      m.tokens[pos].text.clear();
    }
  }
  return m;
}

std::string applyMask(Decimal d, const Mask& m) {
  roundHalfAway(d, m.fractionPlaces);

  // Integer digits of the rounded figure; a value below 1 has none, so that
  // "#" places show nothing for it.
  std::string whole;
  if (d.point > 0) {
    const int len = static_cast<int>(d.digits.size());
    whole = d.digits.substr(0, static_cast<size_t>(std::min(d.point, len))) + zeros(d.point - len);
  }
  std::string fraction;
  for (int j = 0; j < m.fractionPlaces; ++j) {
    const int idx = d.point + j;
    fraction += idx >= 0 && idx < static_cast<int>(d.digits.size())
                    ? d.digits[static_cast<size_t>(idx)]
                    : '0';
  }

  // What each integer place shows: digits right-aligned to the places, any
  // surplus digits at the first place, and zeros from the first "0" place on.
  const int places = m.integerPlaces;
  const int wholeLen = static_cast<int>(whole.size());
  std::vector<std::string> placeText(static_cast<size_t>(places));
  std::vector<Kind> fractionKinds;
  int firstZero = places;
  {
    int i = 0;
    for (const Token& t : m.tokens) {
      if (t.kind == Kind::kPoint) break;
      if (t.kind == Kind::kZero && firstZero == places) firstZero = i;
      if (t.kind == Kind::kZero || t.kind == Kind::kHash) ++i;
    }
    bool afterPoint = false;
    for (const Token& t : m.tokens) {
      if (t.kind == Kind::kPoint) afterPoint = true;
      if (afterPoint && (t.kind == Kind::kZero || t.kind == Kind::kHash))
        fractionKinds.push_back(t.kind);
    }
  }
  for (int i = 0; i < places; ++i) {
    std::string& text = placeText[static_cast<size_t>(i)];
    if (i == 0 && wholeLen > places) text = whole.substr(0, static_cast<size_t>(wholeLen - places));
    const int idx = wholeLen - places + i;
    if (idx >= 0)
      text += whole[static_cast<size_t>(idx)];
    else if (i >= firstZero)
      text += '0';
  }
  int shownWhole = 0;
  for (const std::string& t : placeText) shownWhole += static_cast<int>(t.size());

  // "#" places at the end of the fraction drop trailing zeros.
  int keepFraction = m.fractionPlaces;
  while (keepFraction > 0 && fractionKinds[static_cast<size_t>(keepFraction - 1)] == Kind::kHash &&
         fraction[static_cast<size_t>(keepFraction - 1)] == '0')
    --keepFraction;

  std::string out = d.negative ? "-" : "";
  int remaining = shownWhole;  // integer characters still to come, for grouping
  auto putWhole = [&](const std::string& text) {
    for (char c : text) {
      out += c;
      --remaining;
      if (m.thousands && remaining > 0 && remaining % 3 == 0) out += ',';
    }
  };
  int place = 0;
  int fractionPlace = 0;
  bool afterPoint = false;
  for (const Token& t : m.tokens) {
    switch (t.kind) {
      case Kind::kLiteral:
        out += t.text;
        break;
      case Kind::kPoint:
        if (places == 0) {
          remaining = wholeLen;
          putWhole(whole);
        }
        out += '.';
        afterPoint = true;
        break;
      case Kind::kZero:
      case Kind::kHash:
        if (!afterPoint) {
          putWhole(placeText[static_cast<size_t>(place++)]);
        } else {
          if (fractionPlace < keepFraction) out += fraction[static_cast<size_t>(fractionPlace)];
          ++fractionPlace;
        }
        break;
    }
  }
  return out;
}

std::string formatDecimal(const Decimal& d, std::string_view mask) {
  return applyMask(d, parseMask(mask));
}

// ---- lenient reading ---------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int digitValue(char c, int radix) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v >= 0 && v < radix ? v : -1;
}

double readRadix(std::string_view text, size_t i, int radix) {
  unsigned long long value = 0;
  bool any = false;
  bool huge = false;
  for (; i < text.size(); ++i) {
    if (isBlank(text[i])) continue;
    const int v = digitValue(text[i], radix);
    if (v < 0) break;
    any = true;
    if (value > (std::numeric_limits<unsigned long long>::max() >> 4))
      huge = true;
    else
      value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(v);
  }
  if (!any) return 0;
  if (huge) return std::numeric_limits<double>::max();
  // Like the old runtime's literals: up to 16 bits is an Integer, up to 32
  // bits a Long, so "&HFFFF" reads as -1.
  if (value <= 0xFFFFULL) return static_cast<int16_t>(static_cast<uint16_t>(value));
  if (value <= 0xFFFFFFFFULL) return static_cast<int32_t>(static_cast<uint32_t>(value));
  return static_cast<double>(value);
}

}  // namespace

double val(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < n && text[i] == '&') {
    ++i;
    skipBlanks();
    if (i < n && (text[i] == 'H' || text[i] == 'h')) return readRadix(text, i + 1, 16);
    if (i < n && (text[i] == 'O' || text[i] == 'o')) return readRadix(text, i + 1, 8);
    return 0;
  }
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string mantissa;
  int digitCount = 0;
  int magnitude = 0;  // decimal position of the first significant digit
  bool seenPoint = false;
  bool seenNonZero = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (isBlank(c)) continue;
    if (c >= '0' && c <= '9') {
      mantissa += c;
      ++digitCount;
      if (c != '0') seenNonZero = true;
      if (!seenPoint && seenNonZero) ++magnitude;
      if (seenPoint && !seenNonZero) --magnitude;
    } else if (c == '.' && !seenPoint) {
      mantissa += c;
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digitCount == 0) return 0;
  // Exponent: E or D, optional sign, digits; ignored when no digit follows.
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    while (j < n && isBlank(text[j])) ++j;
    bool expNegative = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) {
      expNegative = text[j] == '-';
      ++j;
    }
    bool any = false;
    for (; j < n; ++j) {
      if (isBlank(text[j])) continue;
      if (text[j] < '0' || text[j] > '9') break;
      any = true;
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
    }
    if (any && expNegative) exponent = -exponent;
  }
  if (!seenNonZero) return 0;
  std::string number = mantissa + "e" + std::to_string(exponent);
  double value = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                             std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range)
    value = magnitude + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  return negative ? -value : value;
}

std::string str(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  return numberText(decimalOf(value, 15), 15);
}

std::string str(float value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  return numberText(decimalOf(value, 7), 7);
}

std::string str(int value) { return std::to_string(value); }
std::string str(long value) { return std::to_string(value); }
std::string str(long long value) { return std::to_string(value); }

std::string format(double value, std::string_view mask) {
  if (mask.empty() || !std::isfinite(value)) return str(value);
  return formatDecimal(decimalOf(value, 15), mask);
}

std::string format(float value, std::string_view mask) {
  if (mask.empty() || !std::isfinite(value)) return str(value);
  return formatDecimal(decimalOf(value, 7), mask);
}

std::string format(int value, std::string_view mask) {
  return format(static_cast<long long>(value), mask);
}

std::string format(long value, std::string_view mask) {
  return format(static_cast<long long>(value), mask);
}

std::string format(long long value, std::string_view mask) {
  if (mask.empty()) return str(value);
  return formatDecimal(decimalOfInteger(value), mask);
}

double round(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals <= 0) return std::nearbyint(value);
  // Powers of ten up to 1e22 are exact doubles.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (decimals > 22) return value;
  const double scale = kPowers[decimals];
  const double scaled = value * scale;
  // Beyond 2^52 the product has no fraction left to round.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  return std::nearbyint(scaled) / scale;
}

namespace {
template <typename Int>
Int toClamped(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  // Compare against the power of two just past the top, which is exact.
  constexpr double kTop = -static_cast<double>(std::numeric_limits<Int>::min());
  if (r >= kTop) return std::numeric_limits<Int>::max();
  if (r < -kTop) return std::numeric_limits<Int>::min();
  return static_cast<Int>(r);
}
}  // namespace

long long toWhole(double value) { return toClamped<long long>(value); }
int16_t toInt16(double value) { return toClamped<int16_t>(value); }
int32_t toInt32(double value) { return toClamped<int32_t>(value); }

Fixed::Fixed(double value) {
  if (std::isnan(value)) return;
  // Extended precision keeps x * 10000 from rounding before the final
  // halves-to-even step, as the record type always did.
  const long double scaled = static_cast<long double>(value) * 10000.0L;
  constexpr long double kTop = 9223372036854775808.0L;  // 2^63
  if (scaled >= kTop) {
    raw_ = std::numeric_limits<int64_t>::max();
  } else if (scaled < -kTop) {
    raw_ = std::numeric_limits<int64_t>::min();
  } else {
    raw_ = std::llrintl(scaled);
  }
}

std::string Fixed::text() const {
  Decimal d = decimalOfFixed(raw_);
  // Never exponent form: a fixed figure has at most 19 digits and 4 decimals.
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int len = static_cast<int>(d.digits.size());
  if (d.point <= 0) return out + "0." + zeros(-d.point) + d.digits;
  if (d.point >= len) return out + d.digits + zeros(d.point - len);
  return out + d.digits.substr(0, static_cast<size_t>(d.point)) + "." +
         d.digits.substr(static_cast<size_t>(d.point));
}

std::string str(Fixed value) { return value.text(); }

std::string format(Fixed value, std::string_view mask) {
  if (mask.empty()) return value.text();
  return formatDecimal(decimalOfFixed(value.raw()), mask);
}

}  // namespace tubrix::vb
