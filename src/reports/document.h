// A printed report as a document that knows nothing of pages: sections of
// titles, headings, framed boxes of label/value rows, text blocks, pictures
// and page breaks. The report builders fill it from the main window or the
// job database; render/ lays it out on pages and paints it, and the runner
// prints it as JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ports.h"

namespace tubrix::report {

// One half of a row: a label and its value, each of which may be hidden.
struct Field {
  std::string label;
  std::string value;
  bool labelShown = true;
  bool valueShown = true;
  bool bold = false;  // the value is printed in bold

  static Field of(std::string label, std::string value) {
    Field f;
    f.label = std::move(label);
    f.value = std::move(value);
    return f;
  }
  // Nothing of the field prints.
  bool blank() const { return !(labelShown && !label.empty()) && !(valueShown && !value.empty()); }
};

struct Block {
  enum class Kind {
    Title,       // large, centred
    Heading,     // bold heading above a box
    SubHeading,  // centred bold line inside a box
    Row,         // left field, optional right field (fullWidth: left spans the row)
    Text,        // a paragraph, wrapped
    TextBox,     // a label over a tall framed box holding a long text
    Picture,     // a picture (path; empty when hidden) with text lines beside it
    Columns,     // equal columns of texts, a rule under them
    Frame,       // a box with a heading bar around its child blocks
    PageBreak,
  };
  Kind kind = Kind::Text;
  std::string text;        // Title, Heading, SubHeading, Text, Picture path, Frame/TextBox heading
  bool shown = true;       // Frame/TextBox: heading and frame shown; Heading/SubHeading/Text: shown
  bool bold = false;       // Text
  bool centred = false;    // Text, Picture
  Field left, right;       // Row
  bool fullWidth = false;  // Row
  std::vector<std::string> lines;  // Picture: lines beside it; Columns: the cells
  std::vector<Block> children;     // Frame; TextBox: none (text holds the long text)
  std::string body;                // TextBox: the long text

  static Block title(std::string t);
  static Block heading(std::string t);
  static Block subHeading(std::string t);
  static Block row(Field left, Field right);
  static Block fullRow(Field left);
  static Block paragraph(std::string t, bool bold = false);
  static Block textBox(std::string label, std::string body, bool labelShown = true);
  static Block picture(std::string path, std::vector<std::string> linesBeside = {});
  static Block columns(std::vector<std::string> cells);
  static Block frame(std::string heading, std::vector<Block> children, bool shown = true);
  static Block pageBreak();
};

struct Section {
  enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, ReportFooter };
  Kind kind = Kind::Detail;
  std::vector<Block> blocks;
};

const char* sectionName(Section::Kind kind);  // "header", "pageheader", ...

// The report as the desktop gets it to preview or print.
struct Document : ReportContent {
  std::string name;   // the report's own name (acrexit, acrpnt1, acrjoblist)
  std::string title;  // the preview window's title
  std::vector<Section> sections;

  Section& add(Section::Kind kind) {
    sections.push_back(Section{kind, {}});
    return sections.back();
  }
};

// The JSON text of one section, as the runner prints it.
std::string sectionJson(const Section& section);

// The output for the ports: name, title, sections as JSON, the document itself.
ReportOutput toOutput(std::shared_ptr<const Document> doc, bool toPrinter);

}  // namespace tubrix::report
