// The warning, comment and note texts of the sizing, each said once. They are
// the texts the result fields and the accessory lists show, spelling and
// leading blanks included; the S-I forms of the drop comments are in
// app/units (klpComment).
#pragma once

namespace tubrix::sizing {

inline constexpr const char* kCrLf = "\r\n";

// ---- drop comments (txtcomment, txtoptcomment) ----
inline constexpr const char* kHigh = "PSI Drop is High";
inline constexpr const char* kVeryHigh = "PSI Drop is Very High";
inline constexpr const char* kNotRecommended = "Not recommended - High PSI Drop";
inline constexpr const char* kHigherThanRecommended = "PSI Drop is higher than recommended";

// ---- subcooler comments ----
inline constexpr const char* kSubcoolerRequirement = "Please Note Subcooler requirement!";
inline constexpr const char* kSubcoolerRequirementIndented = " Please Note Subcooler requirement!";
inline constexpr const char* kSubcoolerRequiredComment = " Please note Subcooler Required!";
inline constexpr const char* kSubcoolerRequirementOptional = "Please Note Subcooler Requirement";

// ---- accessory notes and list lines ----
inline constexpr const char* kSumpHeat = "Sump Heat";
inline constexpr const char* kIndoorTxv = "Indoor TXV";
inline constexpr const char* kSubcoolerRequired = "Subcooler Required!";
inline constexpr const char* kCapTubeLabel = "Cap Tube Size = ";
inline constexpr const char* kSumpHeatAndTxvAbove =
    "Sump Heat and TXV required if system charge exceeds ";
inline constexpr const char* kSumpHeatAndTxvAboveIndented =
    "    Sump Heat and TXV required if system charge exceeds ";
inline constexpr const char* kSeeDataManual =
    "    See Product Data Manual For Compressor Versus Sump Heat.";

}  // namespace tubrix::sizing
