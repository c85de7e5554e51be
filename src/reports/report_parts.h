// Pieces the three reports share: the job block of the header, the three
// boxes of a system's detail block, the notice footer and the readable texts
// of stored codes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/document.h"

namespace tubrix::report {

struct JobValues {
  std::string job, location, building, contact, contactPhone, engineer, engineerPhone, architect,
      architectPhone;
};

// Title, logo (path empty: hidden), heading "Job Information" and its box.
void addJobHeader(Section& header, const std::string& logoPath, const JobValues& job);

// The values of the "System Information" box.
struct SystemValues {
  std::string id, date, apartment, floor, model, unitType, compressorType, capacity,
      compressorCount, refrigerant, manifolded, location, linesets, length, shortElbows, vertical,
      longElbows, liquidValve, vaporValve;
  // R-454B and R-32 only: the room the charge was checked for and the result,
  // and the result of the check of a system with leak detection.
  std::string roomCheck;
  std::string leakCheck;
  Field designTemp;  // right half of the model row (no label; bold; hidden unless it applies)
};
Block systemBox(const SystemValues& v);
// "R-22", "R-410A", "R-454B", "R-32" of a stored or design refrigerant code.
std::string refrigerantText(const std::string& code);
// The room check of an A2L system in one line: "150 sq. ft., Ceiling mounting:
// Max. charge ...; Smallest room ..."; a ducted unit names its lowest opening
// ("Ducted mounting, lowest opening 1 ft.: ..."); empty without a result.
std::string roomCheckText(const std::string& area, const std::string& mounting,
                          const std::string& opening, const std::string& result, bool si);
// A result of several lines in one line, its lines separated by "; ".
std::string oneLine(const std::string& result);

// The values of a sizing box; a hidden label or value is marked in its field.
struct SizingValues {
  std::string heading;
  bool groupShown = true;  // heading and frame
  Field liquid, vapor, liquidDrop, vaporDrop, additional, capacityLoss, nameplate, total, comment;
  std::string accessories;
  bool accessoriesLabelShown = true;
};
SizingValues sizingDefaults(std::string heading, const char* vaporWord = "Vapor");
Block sizingBox(const SizingValues& v);

// The brand's notice as four paragraphs.
void addNotice(Section& footer, const std::string& brand);

// Readable texts of the stored codes; empty for a code that has none.
std::string unitLocationText(const std::string& code);  // "Above" -> "Above Indoor Unit"
std::string unitTypeText(const std::string& code);      // "AC" -> "Air Conditioner"
std::string compressorTypeText(const std::string& code);
struct CompressorTexts {
  std::string manifolded, count, linesets;
};
// twoText: "2 Compressors" in the installation report, "Dual Compressors" in
// the piping report.
CompressorTexts compressorTexts(bool manifolded, bool two, const char* twoText);

// The design-temperature line for the answer flag ("2" above, "1" below) and
// the temperature text; hidden for other flags. In Celsius the temperature is
// converted and rounded to one decimal; nullopt when it is no number.
std::optional<Field> designTempField(const std::string& flag, const std::string& temp,
                                     bool celsius);

// The number a text holds as a whole (blanks around allowed); nullopt otherwise.
std::optional<double> numberOf(const std::string& text);

inline constexpr const char* kNoSystemMessage = "No System can be located for this Job Name";

}  // namespace tubrix::report
