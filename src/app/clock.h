// The program's clock: the real one, or a fixed time for tests and the runner.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace tubrix {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::tm now() const;  // local time
  // Short date and long time as the user's regional settings show them
  // ("1/15/2026", "10:30:00 AM" under en_US; the C locale gives the same).
  std::string shortDate() const;
  std::string longTime() const;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::tm t) : t_(t) {}
  // "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a time.
  static std::optional<std::tm> parse(const std::string& text);
  std::tm now() const override { return t_; }

 private:
  std::tm t_;
};

}  // namespace tubrix
