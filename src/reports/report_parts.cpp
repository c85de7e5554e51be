/*
 * Builds the document blocks the reports share and the texts shown in them. Callers fill
 * JobValues, SystemValues or SizingValues, and addJobHeader, systemBox or sizingBox lay those
 * values out as fixed rows of label and value fields. A sizing box starts from sizingDefaults,
 * which sets its labels. The remaining functions turn stored codes and texts into what the boxes
 * show, giving an empty text or nullopt when nothing fits.
 */
#include "reports/report_parts.h"

#include <cerrno>
#include <cstdlib>

#include "app/vbnum.h"
#include "reports/notices.h"

namespace tubrix::report {

void addJobHeader(Section& header, const std::string& logoPath, const JobValues& job) {
  header.blocks.push_back(Block::title("Tubrix"));
  if (!logoPath.empty()) header.blocks.push_back(Block::picture(logoPath));
  header.blocks.push_back(Block::heading("Job Information"));
  header.blocks.push_back(Block::frame(
      "",
      {Block::fullRow(Field::of("Job Name:", job.job)),
       Block::row(Field::of("Location:", job.location), Field::of("Building Name:", job.building)),
       Block::row(Field::of("Contact:", job.contact), Field::of("Phone:", job.contactPhone)),
       Block::row(Field::of("Engineer:", job.engineer), Field::of("Phone:", job.engineerPhone)),
       Block::row(Field::of("Architect:", job.architect),
                  Field::of("Phone:", job.architectPhone))}));
}

Block systemBox(const SystemValues& v) {
  // The fixed rows always appear, empty values included. The design-temperature field fills the
  // right half of the model row as the caller prepared it.
  Block box = Block::frame(
      "System Information",
      {Block::row(Field::of("System ID:", v.id), Field::of("Date:", v.date)),
       Block::row(Field::of("Apartment:", v.apartment), Field::of("Floor:", v.floor)),
       Block::subHeading("Unit Information"),
       Block::row(Field::of("Model#:", v.model), v.designTemp),
       Block::row(Field::of("Unit Type:", v.unitType),
                  Field::of("Compressor Type:", v.compressorType)),
       Block::row(Field::of("Capacity:", v.capacity),
                  Field::of("# of Compressors:", v.compressorCount)),
       Block::row(Field::of("Refrigerant Type:", v.refrigerant),
                  Field::of("Manifolded Compressors:", v.manifolded)),
       Block::row(Field::of("Unit Location:", v.location), Field::of("# of Linesets:", v.linesets)),
       Block::row(Field::of("Linear Length:", v.length), Field::of("Short Elbows:", v.shortElbows)),
       Block::row(Field::of("Vertical Change:", v.vertical),
                  Field::of("Long Elbows:", v.longElbows)),
       Block::row(Field::of("Service Valve:", v.liquidValve),
                  Field::of("Service Valve:", v.vaporValve))});
  // The optional rows are appended after the frame is built, so they come last: room check before
  // leak check.
  if (!v.roomCheck.empty())
    box.children.push_back(Block::fullRow(Field::of("Room Charge Limit:", v.roomCheck)));
  if (!v.leakCheck.empty())
    box.children.push_back(Block::fullRow(Field::of("With Leak Detection:", v.leakCheck)));
  return box;
}

std::string refrigerantText(const std::string& code) {
  // Codes are exact and case-sensitive: "410a" and "410" both read R-410A, while "410A" or "R-22"
  // gives an empty text.
  if (code == "22") return "R-22";
  if (code == "410a" || code == "410") return "R-410A";
  if (code == "454B") return "R-454B";
  if (code == "32") return "R-32";
  return "";
}

std::string oneLine(const std::string& result) {
  std::string flat = result;
  // Replaces each CR LF pair, leaving a lone CR or LF as it is. The search restarts at the front,
  // and this ends because "; " holds no CR LF.
  for (size_t i; (i = flat.find("\r\n")) != std::string::npos;) flat.replace(i, 2, "; ");
  return flat;
}

std::string roomCheckText(const std::string& area, const std::string& mounting,
                          const std::string& opening, const std::string& result, bool si) {
  // No result means no line, even when the area and mounting are known.
  if (result.empty()) return "";
  std::string out;
  if (!area.empty()) out = area + (si ? " sq. m" : " sq. ft.") + ", ";
  if (!mounting.empty()) {
    out += mounting + " mounting";
    // Only a mounting of exactly "Ducted" names its opening. Example: area 150, mounting Ducted,
    // opening 1, not SI gives "150 sq. ft., Ducted mounting, lowest opening 1 ft.: " before the
    // result.
    if (mounting == "Ducted" && !opening.empty())
      out += ", lowest opening " + opening + (si ? " m" : " ft.");
    out += ": ";
  }
  return out + oneLine(result);
}

SizingValues sizingDefaults(std::string heading, const char* vaporWord) {
  SizingValues v;
  v.heading = std::move(heading);
  const std::string vapor = vaporWord;
  // Only the labels are set; every value stays empty. The vapor word goes into two labels, as in
  // "Vapor Line Size:" by default.
  v.liquid.label = "Liquid Line Size:";
  v.vapor.label = vapor + " Line Size:";
  v.liquidDrop.label = "Liquid Line Drop:";
  v.vaporDrop.label = vapor + " Line Drop:";
  v.additional.label = "Additional Charge:";
  v.capacityLoss.label = "Capacity Loss:";
  v.nameplate.label = "Name Plate Charge:";
  v.total.label = "Total Charge:";
  return v;
}

Block sizingBox(const SizingValues& v) {
  // A field with both label and value hidden keeps the nameplate and total rows to their left
  // halves.
  Field none;
  none.labelShown = none.valueShown = false;
  return Block::frame(
      v.heading,
      {Block::row(v.liquid, v.vapor), Block::row(v.liquidDrop, v.vaporDrop),
       Block::row(v.additional, v.capacityLoss), Block::row(v.nameplate, none),
       Block::row(v.total, none), Block::fullRow(v.comment),
       Block::textBox("Required Accessories:", v.accessories, v.accessoriesLabelShown)},
      v.groupShown);
}

void addNotice(Section& footer, const std::string& brand) {
  for (const NoticeParagraph& p : reportNotice(brand))
    footer.blocks.push_back(Block::paragraph(paragraphText(p)));
}

std::string unitLocationText(const std::string& code) {
  if (code == "Above") return "Above Indoor Unit";
  if (code == "Below") return "Below Indoor Unit";
  if (code == "Horizontal") return "Horizontal with Indoor Unit";
  return "";
}

std::string unitTypeText(const std::string& code) {
  if (code == "AC") return "Air Conditioner";
  if (code == "HP") return "Heat Pump";
  return "";
}

std::string compressorTypeText(const std::string& code) {
  if (code == "R") return "Reciprocating";
  if (code == "S") return "Scroll";
  if (code == "2S") return "Scroll/2-Step";
  return "";
}

CompressorTexts compressorTexts(bool manifolded, bool two, const char* twoText) {
  // Manifolded wins over two. With both set, the texts are "Yes", "2 - Manifolded Compressors" and
  // one lineset.
  if (manifolded) return {"Yes", "2 - Manifolded Compressors", "1 Lineset will be Required"};
  if (two) return {"No", twoText, "2 Linesets are Required"};
  return {"No", "Single Compressor", "1 Lineset will be Required"};
}

std::optional<double> numberOf(const std::string& text) {
  // Only spaces are skipped, not tabs, and the whole rest of the text must be the number.
  // Examples: " 72 " gives 72, while "72F" and "" give nullopt.
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  if (!*begin) return std::nullopt;
  char* end = nullptr;
  // Cleared first so that an ERANGE left over from earlier does not reject this text. A value out
  // of range gives nullopt.
  errno = 0;
  double v = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end) return std::nullopt;
  return v;
}

std::optional<Field> designTempField(const std::string& flag, const std::string& temp,
                                     bool celsius) {
  Field f;
  f.bold = true;
  f.labelShown = false;
  if (flag != "2" && flag != "1") {
    // Any other flag hides the line but still returns a field, so nullopt only ever means a
    // Celsius temperature that is no number.
    f.valueShown = false;
    return f;
  }
  std::string shown = temp;
  if (celsius) {
    auto t = numberOf(temp);
    if (!t) return std::nullopt;
    // Example: 100 gives (100 - 32) * 5 / 9 = 37.77..., rounded to 37.8.
    shown = vb::str(vb::round((*t - 32.0) * 5.0 / 9.0, 1));
  }
  // Example: flag "1", temperature 40, Fahrenheit gives "The design temperature is below 40 deg
  // F?". In Fahrenheit the text is used as it is, number or not.
  f.value = std::string(flag == "2" ? "The design temperature is above "
                                    : "The design temperature is below ") +
            shown + (celsius ? " deg C?" : " deg F?");
  return f;
}

}  // namespace tubrix::report
