// The one shared record of the current design. Every window and sizing step
// reads and writes it field by field; the owners are noted per group.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/vbnum.h"

namespace tubrix {

// A flag that holds -1 for true and 0 for false (or 1/0 where noted).
using Flag = int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

struct CompanyInfo {
  std::string name, address1, address2, city, state, zip, contact, phone, fax, email;
};

// Additional vapor charge per size 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8 in.
// The 3/4 in entry is held in the fixed type, the others as floats; get/set
// store through the entry's own type.
class VaporCharges {
 public:
  double get(int index) const {
    return index == 1 ? fixed34_.toDouble() : static_cast<double>(floats_.at(index));
  }
  void set(int index, double value) {
    if (index == 1)
      fixed34_ = vb::Fixed(value);
    else
      floats_.at(index) = static_cast<float>(value);
  }
  float floatAt(int index) const { return floats_.at(index); }
  vb::Fixed fixed34() const { return fixed34_; }
  void clear() {
    floats_.fill(0.0f);
    fixed34_ = vb::Fixed();
  }
  static constexpr int size() { return 6; }

 private:
  std::array<float, 6> floats_{};  // entry 1 unused
  vb::Fixed fixed34_;
};

// Arrays are indexed from 0 in code; index 0 is the record's first entry
// (tube position 1, size group "1/4-1/2", ...).
struct SystemDesign {
  // ---- application context (start-up, setup) ----
  std::string dataDir;
  std::string brand;
  Flag isDealer = 0;
  std::string brandLogoFile;
  std::string reportLogoFile;
  intptr_t helpOwnerWindow = 0;
  CompanyInfo company;
  std::string printLookupText;

  // ---- selections (main window, model selection) ----
  int16_t unitSystem = 0;
  Flag selectByModel = 0;
  Flag isCommercial = 0;
  std::string selectedModel;
  std::string unitType;
  std::string refrigerant;
  std::string nominalTons;
  int32_t capacityBtuh = 0;
  std::string compressorType;
  int16_t compressorCount = 0;
  Flag manifolded = 0;                 // 1 or 0
  Flag dualCompressorResidential = 0;  // 1 or 0
  Flag scroll2Step = 0;
  int16_t linesetCount = 0;
  int16_t unitLocation = 0;
  Flag designTempPending = 0;
  Flag designTempAbove = 0;
  Flag loadingSavedSystem = 0;

  // ---- inputs of the calculation ----
  std::string linearLengthFt;
  std::string verticalChangeFt;
  vb::Fixed liftSigned;
  int32_t maxVerticalFt = 0;

  // ---- model data ----
  std::string compressorInformationRaw;
  std::string compressorInformation;
  std::string otherTables;
  Flag violateRules = 0;
  int16_t modelLinesetCount = 0;
  int16_t modelCompressorCount = 0;
  int16_t minVaporOdLength = 0;
  int16_t maxVaporOdLength = 0;
  int16_t maxVertLength = 0;
  int16_t maxLengthForModel = 0;
  Flag maxVaporOdAllowed = 0;
  std::string ratedLiquidLine, ratedVaporLine;
  std::string minLiquidOd, maxLiquidOd, minVaporOd, maxVaporOd;
  std::array<std::string, 9> allowedLiquidSizes;  // positions 1..9
  std::array<std::string, 9> allowedVaporSizes;   // positions 1..9
  std::string nameplateCharge;
  std::string summerTemp, summerMaxVert, summerMaxLiq, summerMaxLength;
  std::string maxVertOdAbove, maxVertOdBelow;
  std::string commercialVaporSize, commercialLiquidSize;

  // ---- figures of the last calculation ----
  vb::Fixed ratedLineLengthFt;
  // size groups 1/4-1/2, 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8, 2 1/8, 2 5/8
  std::array<float, 9> fittingEqLengthFt{};
  // sizes 1/4, 5/16, 3/8, 1/2, 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8, 2 1/8, 2 5/8
  std::array<float, 12> totalEqLengthFt{};
  std::array<float, 9> liquidDropPsi{};         // liquid positions 1..9
  std::array<float, 7> vaporDropPsi{};          // vapor positions 2..8
  std::array<std::string, 7> capacityLossText;  // vapor positions 2..8
  std::array<float, 6> liquidChargeLbs{};       // 1/4, 5/16, 3/8, 1/2, 5/8, 3/4
  VaporCharges vaporChargeLbs;                  // 5/8, 3/4, 7/8, 1 1/8, 1 3/8, 1 5/8
  std::string additionalChargeText;

  // ---- accessory notes ----
  std::string sumpHeatNote;
  std::string indoorTxvNote;
  std::string accumulatorNote;
  std::string subcoolerNote;
  std::string capTubeLabel;
  std::string capTubeSize;
  std::string optionalSubcoolerItem;
  std::string optionalAccessoryList;

  // Position helpers for the partial arrays.
  float& vaporDropAt(int vaporPosition) { return vaporDropPsi.at(vaporPosition - 2); }
  std::string& capacityLossAt(int vaporPosition) { return capacityLossText.at(vaporPosition - 2); }
  float& liquidDropAt(int liquidPosition) { return liquidDropPsi.at(liquidPosition - 1); }
};

}  // namespace tubrix
