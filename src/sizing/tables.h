// The sizing tables: pressure-drop coefficients per tube size and capacity,
// lift factors, candidate orders, the option buttons each row offers, elbow
// equivalents, charge per foot, subcooler bands and the commercial table.
// Each table lives here once; the steps in sizing/ only walk them.
//
// Positions: liquid 1..9 = 1/4, 5/16, 3/8, 1/2, 5/8, 3/4, 7/8, 1 1/8, 1 3/8;
// vapor 1..9 = 3/8, 1/2, 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8, 2 1/8.
// Equivalent lengths are kept per size 1/4 .. 2 5/8 (index 0..11).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace tubrix::sizing {

// ---- tube sizes and equivalent lengths ----

inline constexpr int kTotalSizes = 12;  // 1/4 .. 2 5/8
inline int liquidTotalIndex(int liquidPosition) { return liquidPosition - 1; }
inline int vaporTotalIndex(int vaporPosition) { return vaporPosition + 1; }

// Equivalent feet of one elbow per size group, and the fixed fitting length
// of commercial lines (six long-radius elbows).
struct FittingGroup {
  const char* sizes;
  double longRadius;
  double shortRadius;
  double commercial;
};
// Groups 1/4-1/2, 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8, 2 1/8, 2 5/8.
const std::array<FittingGroup, 9>& fittingGroups();
// The group of a size (index 0..11): the four sizes up to 1/2 in share one.
int fittingGroupOf(int totalIndex);

// ---- charge per tube size (pounds per 100 ft beyond 15 ft) ----

struct ChargeRate {
  int position;  // liquid or vapor position
  double r410a;
  double r22;
};
// Liquid 1/4 .. 3/4 in (positions 1..6), vapor 5/8 .. 1 5/8 in (positions 3..8).
const std::array<ChargeRate, 6>& liquidChargeRates();
const std::array<ChargeRate, 6>& vaporChargeRates();

// ---- R-22 residential tables ----

struct R22LiquidSize {
  int position;
  double coefficient;  // psi per 100 ft
  int totalIndex;      // the equivalent length used; -1 = the size's own
};

struct R22LiquidRow {
  const char* tons;
  std::vector<R22LiquidSize> candidates;  // tried in order
  std::vector<R22LiquidSize> alsoEvaluated;
  std::vector<int> enabled;   // optliq buttons enabled
  std::vector<int> disabled;  // optliq buttons disabled
  int fallbackPosition;       // drop shown when no candidate qualifies
  int triggerPosition;        // subcooler when this drop is above 35 (0: never)
  int subcoolerPosition;      // the line the subcooler goes with
  // Two compressors on a residential capacity take 1/2 in out of the
  // candidates (and its button), and fall back to the 3/8 in drop.
  bool dualCompressorChanges;
};
const R22LiquidRow* r22LiquidRow(std::string_view tons);

struct R22VaporSize {
  int position;
  double coefficient;
};

enum class R22Selector { General, Four, Five, Ten, Fifteen };

struct R22VaporRow {
  const char* tons;
  R22Selector kind;
  std::vector<R22VaporSize> candidates;
  std::vector<int> enabled;   // optsuct buttons enabled
  std::vector<int> disabled;  // optsuct buttons disabled
};
const R22VaporRow* r22VaporRow(std::string_view tons);

// ---- R-410A residential tables ----

struct R410LiquidSize {
  int position;
  double coefficient;
  double liftFactor;
};

enum class SubcoolerOrder { None, BeforeFallback, AfterFallback };

struct R410LiquidRow {
  const char* tons;
  std::vector<R410LiquidSize> candidates;
  int fallbackPosition;               // 0: the last candidate evaluated (its size too)
  std::vector<int> triggerPositions;  // a drop above 50 at any of them
  bool triggerNeedsNoRecommendation;
  int subcoolerPosition;  // 0: the last candidate evaluated
  SubcoolerOrder subcooler;
};
const R410LiquidRow* r410LiquidRow(std::string_view tons);

// Which candidates a model may be offered.
enum class Allowance {
  Always,          // evaluated whatever the model's range
  ModelRange,      // manual selection, or inside the model's range
  ModelRangeOrVS,  // as ModelRange, or any Variable Speed model
};

struct R410VaporSize {
  int position;
  double coefficient;
  double limit;  // psi
  Allowance allowance;
  bool qualifiesByViolate;  // violate_rules lets it qualify at any drop
  bool qualifiesByVS;       // a Variable Speed model qualifies at any drop
  // Shown when violate_rules is set even after the search stopped, and then
  // only within its limit (1 ton, 5/8 in).
  bool showsPastStopWhenViolate;
  bool alwaysStops;  // showing it ends the search
};

enum class R410Stop { NotViolate, NotViolateOrVS };
enum class R410NoneShown { NA, NAWithoutCapacityLoss, LastSize };

struct R410VaporRow {
  const char* tons;
  std::vector<R410VaporSize> candidates;
  R410Stop stop;
  R410NoneShown noneShown;
};
const R410VaporRow* r410VaporRow(std::string_view tons);

// ---- limits and factors of both refrigerants ----

inline constexpr int kR22LiquidLimit = 35;
inline constexpr int kR410LiquidLimit = 50;
inline constexpr int kR22VaporLimit = 3;
inline constexpr double kR22LiftFactor = 0.5;
inline constexpr double kR22CapacityLossPerPsi = 0.01;
inline constexpr double kR410CapacityLossPerPsi = 0.006;

// ---- subcooler cap tube ----

struct CapTubeBand {
  int r22Limit;
  int r410aLimit;
  const char* ipLength;
  const char* ipWall;
  const char* metric;
};
struct SubcoolerConstants {
  int threshold;  // psi
  double loadFactor;
};
const SubcoolerConstants& subcoolerConstants(bool r22);
const std::array<CapTubeBand, 5>& capTubeBands();

// ---- optional sizing: the tonnages whose subcooler rule a liquid size runs ----

bool optionalSubcoolerApplies(int liquidPosition, std::string_view tons, bool r22);

// ---- commercial equipment ----

enum class CapacityLossForm { Plain, Excess };

struct CommercialRow {
  int capacity;  // BTUH
  bool r22;
  // Case: the model's line-set and compressor counts that must match (-1 =
  // any); rows of one capacity are tried in order, the last is the catch-all.
  int linesets;
  int compressors;
  bool onlyOutdoorBelow;  // the row applies with the outdoor unit below
  bool vaporNA;           // "NA" in both drop fields, capacity loss hidden
  bool liquidWritten;     // false: the liquid drop field is left as it is
  int vaporPosition;
  double vaporK;
  CapacityLossForm form;
  int lossCapacity;  // C
  int liquidPosition;
  double liquidK;
  double liftFactor;
};
// The first row that fits; nullptr when the capacity is not in the table.
const CommercialRow* commercialRow(int capacity, bool r22, int linesets, int compressors,
                                   int unitLocation);

}  // namespace tubrix::sizing
