/*
 * Builds report blocks through small factory functions and turns a document's sections into JSON
 * text. Each section becomes one object that names its kind and lists its blocks in order, and
 * frames nest their children by recursion. Hidden parts are written as null or left out, so the
 * output holds only what prints. toOutput bundles these section strings with the document's name
 * and title and keeps the document alive alongside them.
 */
#include "reports/document.h"

#include <nlohmann/json.hpp>

namespace tubrix::report {

using nlohmann::json;

Block Block::title(std::string t) {
  Block b;
  b.kind = Kind::Title;
  b.text = std::move(t);
  return b;
}
Block Block::heading(std::string t) {
  Block b;
  b.kind = Kind::Heading;
  b.text = std::move(t);
  return b;
}
Block Block::subHeading(std::string t) {
  Block b;
  b.kind = Kind::SubHeading;
  b.text = std::move(t);
  return b;
}
Block Block::row(Field left, Field right) {
  Block b;
  b.kind = Kind::Row;
  b.left = std::move(left);
  b.right = std::move(right);
  return b;
}
Block Block::fullRow(Field left) {
  Block b;
  b.kind = Kind::Row;
  b.left = std::move(left);
  b.fullWidth = true;
  return b;
}
Block Block::paragraph(std::string t, bool bold) {
  Block b;
  b.kind = Kind::Text;
  b.text = std::move(t);
  b.bold = bold;
  return b;
}
Block Block::textBox(std::string label, std::string body, bool labelShown) {
  Block b;
  b.kind = Kind::TextBox;
  b.text = std::move(label);
  b.body = std::move(body);
  b.shown = labelShown;
  return b;
}
Block Block::picture(std::string path, std::vector<std::string> linesBeside) {
  Block b;
  b.kind = Kind::Picture;
  b.text = std::move(path);
  b.lines = std::move(linesBeside);
  // A picture with no lines beside it is centred.
  b.centred = b.lines.empty();
  return b;
}
Block Block::columns(std::vector<std::string> cells) {
  Block b;
  b.kind = Kind::Columns;
  b.lines = std::move(cells);
  return b;
}
Block Block::frame(std::string heading, std::vector<Block> children, bool shown) {
  Block b;
  b.kind = Kind::Frame;
  b.text = std::move(heading);
  b.children = std::move(children);
  b.shown = shown;
  return b;
}
Block Block::pageBreak() {
  Block b;
  b.kind = Kind::PageBreak;
  return b;
}

// These are the section keys in the JSON; a kind outside the enum gives an empty name.
const char* sectionName(Section::Kind kind) {
  switch (kind) {
    case Section::Kind::ReportHeader:
      return "header";
    case Section::Kind::PageHeader:
      return "pageheader";
    case Section::Kind::GroupHeader:
      return "groupheader";
    case Section::Kind::Detail:
      return "detail";
    case Section::Kind::ReportFooter:
      return "footer";
  }
  return "";
}

namespace {

// A field as printed: hidden parts are left out; null when nothing of it shows.
json fieldJson(const Field& f) {
  // For example, a field with label "Floor" hidden and value "3" shown bold gives
  // {"value":"3","bold":true}. Bold is never written without a value.
  json j = json::object();
  if (f.labelShown && !f.label.empty()) j["label"] = f.label;
  if (f.valueShown) j["value"] = f.value;
  if (f.bold && f.valueShown) j["bold"] = true;
  if (j.empty()) return nullptr;
  return j;
}

json blockJson(const Block& b) {
  switch (b.kind) {
    case Block::Kind::Title:
      return {{"title", b.text}};
    case Block::Kind::Heading:
      // Heading, Text, TextBox and Frame write null for hidden text instead of dropping the key,
      // so each item keeps its shape.
      return {{"heading", b.shown ? json(b.text) : json(nullptr)}};
    case Block::Kind::SubHeading:
      return {{"subheading", b.text}};
    case Block::Kind::Row: {
      // A full-width row has one cell and other rows have two; any cell can be null.
      json cells = json::array({fieldJson(b.left)});
      if (!b.fullWidth) cells.push_back(fieldJson(b.right));
      return {{"row", cells}};
    }
    case Block::Kind::Text:
      if (!b.shown) return {{"text", nullptr}};
      return b.bold ? json{{"text", b.text}, {"bold", true}} : json{{"text", b.text}};
    case Block::Kind::TextBox:
      return {{"box", {{"label", b.shown ? json(b.text) : json(nullptr)}, {"text", b.body}}}};
    case Block::Kind::Picture: {
      // An empty path is written as a null picture.
      json j = {{"picture", b.text.empty() ? json(nullptr) : json(b.text)}};
      if (!b.lines.empty()) j["lines"] = b.lines;
      return j;
    }
    case Block::Kind::Columns:
      return {{"columns", b.lines}};
    case Block::Kind::Frame: {
      json items = json::array();
      for (const Block& c : b.children) items.push_back(blockJson(c));
      return {{"frame", {{"heading", b.shown ? json(b.text) : json(nullptr)}, {"items", items}}}};
    }
    case Block::Kind::PageBreak:
      return {{"pagebreak", true}};
  }
  // A kind outside the enum gives a null item.
  return nullptr;
}

}  // namespace

// Dumping with indent -1 gives compact text on one line.
std::string sectionJson(const Section& section) {
  json items = json::array();
  for (const Block& b : section.blocks) items.push_back(blockJson(b));
  // Texts from a job file need not be UTF-8 (old or restored files): their
  // invalid bytes show as U+FFFD, as the runner's output shows them.
  return json{{"section", sectionName(section.kind)}, {"items", items}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

// The document is moved into content last, after its name, title and sections have been read
// through it.
ReportOutput toOutput(std::shared_ptr<const Document> doc, bool toPrinter) {
  ReportOutput out;
  out.name = doc->name;
  out.title = doc->title;
  for (const Section& s : doc->sections) out.sections.push_back(sectionJson(s));
  out.toPrinter = toPrinter;
  out.content = std::move(doc);
  return out;
}

}  // namespace tubrix::report
