/*
 * Reads the local time and formats it as month/day/year and as a 12-hour time; FixedClock turns
 * "YYYY-MM-DDTHH:MM:SS" text into a fixed time.
 */
#include "app/clock.h"

#include <cstdio>

namespace tubrix {

std::tm Clock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::string Clock::shortDate() const {
  std::tm t = now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d/%d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return buf;
}

std::string Clock::longTime() const {
  std::tm t = now();
  int h = t.tm_hour % 12;
  // Hours 0 and 12 both show as 12: 0:05 gives "12:05:00 AM" and 13:05 gives "1:05:00 PM".
  if (h == 0) h = 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h, t.tm_min, t.tm_sec,
                t.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

std::optional<std::tm> FixedClock::parse(const std::string& text) {
  std::tm t{};
  int y, mo, d, h, mi, s;
  char tail;
  // Exactly six fields must match; any trailing character fills tail and makes the count seven, so
  // "2026-01-15T10:30:00Z" is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  std::tm norm = t;
  norm.tm_isdst = -1;
  // mktime runs on a copy with tm_isdst -1 and may normalize its fields; only the weekday and day
  // of year are taken back.
  std::mktime(&norm);  // fills the weekday
  t.tm_wday = norm.tm_wday;
  t.tm_yday = norm.tm_yday;
  return t;
}

}  // namespace tubrix
