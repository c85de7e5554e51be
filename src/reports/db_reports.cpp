/*
 * Turns rows read from the job database into report documents. All rows of one read share one
 * column list, found by name through an index map; a row gets a list of its own only when a write
 * adds a column. buildPipingReport puts the job fields of the first row into the report header. It
 * then makes one detail section per row, each holding a system box and two sizing boxes built by
 * addDetail. buildJobListReport makes one group header per job row, and both reports end with the
 * brand notice in the report footer.
 */
#include "reports/db_reports.h"

#include "app/application.h"
#include "reports/installation_report.h"
#include "reports/report_parts.h"

namespace tubrix::report {

RecordColumns::RecordColumns(std::vector<std::string> names) : names_(std::move(names)) {
  // The first of two equal names wins, as a lookup by name finds it first.
  for (size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
}

size_t RecordColumns::indexOf(std::string_view column) const {
  auto it = index_.find(column);
  return it == index_.end() ? npos : it->second;
}

Record::Record(std::initializer_list<std::pair<std::string, std::string>> cells) {
  // As a map filled from a list: the first of two equal names wins.
  for (const auto& [name, value] : cells)
    if (!find(name)) (*this)[name] = value;
}

Record::Record(std::shared_ptr<const RecordColumns> columns, std::vector<std::string> values)
    : columns_(std::move(columns)), values_(std::move(values)) {
  // Values are padded with empty strings or cut to the column count, so values_[i] exists for
  // every index indexOf returns; with no columns the row is empty.
  values_.resize(columns_ ? columns_->names().size() : 0);
}

const std::string* Record::find(std::string_view column) const {
  if (!columns_) return nullptr;
  size_t i = columns_->indexOf(column);
  return i == RecordColumns::npos ? nullptr : &values_[i];
}

// An existing column is written in place. For example, writing "x" to a row with columns a,b gives
// that row a new list a,b,x and a third value, while rows still sharing a,b are not changed.
std::string& Record::operator[](std::string_view column) {
  if (columns_) {
    size_t i = columns_->indexOf(column);
    if (i != RecordColumns::npos) return values_[i];
  }
  // A new column: this row gets columns of its own (rows read together keep
  // theirs).
  std::vector<std::string> names = columns_ ? columns_->names() : std::vector<std::string>{};
  names.emplace_back(column);
  columns_ = std::make_shared<const RecordColumns>(std::move(names));
  values_.emplace_back();
  return values_.back();
}

// A missing column reads as an empty string, so the report code below never tests for it.
std::string field(const Record& r, std::string_view column) {
  const std::string* v = r.find(column);
  return v ? *v : std::string();
}

namespace {

// Appends three boxes to the detail section: the system, option 1 and option 2. Option 2 takes its
// nameplate charge from the same nprchg column as option 1.
void addDetail(Application& app, Section& detail, const Record& r) {
  SystemValues sys;
  SizingValues one = sizingDefaults("Option 1 Sizing", "Suction");
  SizingValues two = sizingDefaults("Option 2 Sizing");
  sys.id = field(r, "id");
  sys.date = field(r, "date");
  sys.apartment = field(r, "apart");
  sys.floor = field(r, "floor");
  sys.model = field(r, "modelnu");
  sys.length = field(r, "linear");
  sys.vertical = field(r, "vert");
  sys.capacity = field(r, "nom");
  sys.shortElbows = field(r, "sr");
  sys.longElbows = field(r, "lr");
  sys.liquidValve = field(r, "liqconn");
  sys.vaporValve = field(r, "vaporconn");
  one.liquid.value = field(r, "rliq");
  one.vapor.value = field(r, "rsuc");
  one.liquidDrop.value = field(r, "rlpsi");
  one.vaporDrop.value = field(r, "rspsi");
  one.additional.value = field(r, "rchg");
  one.capacityLoss.value = field(r, "rnet");
  one.nameplate.value = field(r, "nprchg");
  one.total.value = field(r, "totalrchg");
  one.comment.value = field(r, "rcomment");
  one.accessories = field(r, "comment");
  two.liquid.value = field(r, "fliq");
  two.vapor.value = field(r, "fsuct");
  two.liquidDrop.value = field(r, "flpsi");
  two.vaporDrop.value = field(r, "fspsi");
  two.additional.value = field(r, "fchg");
  two.capacityLoss.value = field(r, "fnet");
  two.nameplate.value = field(r, "nprchg");
  two.total.value = field(r, "totalrchgopt");
  two.comment.value = field(r, "ocomment");
  two.accessories = field(r, "option");
  // The design temperature stays hidden unless designTempField returns a line.
  sys.designTemp.labelShown = sys.designTemp.valueShown = false;
  sys.designTemp.bold = true;

  // Lang 1 adds imperial units and Lang 2 adds metric; any other value leaves the numbers bare.
  // For example, Lang 2 with linear "12" and an empty vert gives "12 meters" and "0 meters".
  const std::string lang = field(r, "Lang");
  if (lang == "1" || lang == "2") {
    const bool si = lang == "2";
    const std::string unit = si ? " meters" : " feet";
    const std::string drop = si ? " klp." : " psi.";
    sys.length += unit;
    sys.vertical = sys.vertical.empty() ? "0" + unit : sys.vertical + unit;
    for (Field* f : {&one.liquidDrop, &one.vaporDrop, &two.liquidDrop, &two.vaporDrop})
      f->value += drop;
    sys.capacity += si ? " kw" : " btuh";
  }
  sys.location = unitLocationText(field(r, "locate"));
  sys.unitType = unitTypeText(field(r, "unit"));
  // The second flag is set only when mani is 0 and mcomp is 2.
  auto comp =
      compressorTexts(field(r, "mani") == "1", field(r, "mani") == "0" && field(r, "mcomp") == "2",
                      "Dual Compressors");
  sys.manifolded = comp.manifolded;
  sys.compressorCount = comp.count;
  sys.linesets = comp.linesets;
  // Commercial rows (commercial is "-1") hide the capacity loss of option 2 and the additional
  // charge of option 1.
  const bool commercial = field(r, "commercial") == "-1";
  if (commercial) {
    two.capacityLoss.valueShown = false;
    one.additional.labelShown = one.additional.valueShown = false;
  }
  const std::string type = field(r, "type");
  sys.refrigerant = refrigerantText(type);
  // Room and leak checks are filled only for types 454B and 32; the room check uses metric when
  // Lang is 2.
  if (type == "454B" || type == "32") {
    sys.roomCheck = roomCheckText(field(r, "roomarea"), field(r, "mount"), field(r, "opening"),
                                  field(r, "roomcheck"), field(r, "Lang") == "2");
    sys.leakCheck = oneLine(field(r, "mitigcheck"));
  }
  sys.compressorType = compressorTypeText(field(r, "comp"));
  // Hides the option 2 group, its labels and most values on commercial rows or when fliq is empty.
  // The value flags for total, and for capacity loss outside commercial rows, are left as they
  // were.
  if (commercial || field(r, "fliq").empty()) {
    two.groupShown = false;
    for (Field* f : {&two.liquid, &two.liquidDrop, &two.additional, &two.vapor, &two.vaporDrop,
                     &two.capacityLoss})
      f->labelShown = false;
    two.accessoriesLabelShown = false;
    for (Field* f : {&two.liquid, &two.vapor, &two.liquidDrop, &two.vaporDrop, &two.additional})
      f->valueShown = false;
  }
  if (commercial) one.total.labelShown = false;
  auto line = designTempField(field(r, "summertemp"), field(r, "outdoorsummertemp"), lang != "1");
  // A row whose design temperature cannot be formatted raises a message box, yet its three boxes
  // are still added.
  if (!line) {
    app.ports().messageBox(
        MessageRequest{kNoSystemMessage, kAppTitle, MsgIcon::None, MsgButtons::OK});
  } else {
    sys.designTemp = *line;
  }
  detail.blocks.push_back(systemBox(sys));
  detail.blocks.push_back(sizingBox(one));
  detail.blocks.push_back(sizingBox(two));
}

}  // namespace

// Job fields come from the first row only; with no rows the header gets empty job values and no
// detail sections follow.
std::shared_ptr<Document> buildPipingReport(Application& app, const std::vector<Record>& rows) {
  auto doc = std::make_shared<Document>();
  doc->name = kPipingReportName;
  doc->title = kSystemReportTitle;
  JobValues job;
  if (!rows.empty()) {
    const Record& r = rows.front();
    job.job = field(r, "jobno");
    job.location = field(r, "location");
    job.building = field(r, "buildname");
    job.contact = field(r, "contact");
    job.contactPhone = field(r, "cphone");
    job.engineer = field(r, "engineer");
    job.engineerPhone = field(r, "fax");
    job.architect = field(r, "architect");
    job.architectPhone = field(r, "phone");
  }
  addJobHeader(doc->add(Section::Kind::ReportHeader), reportLogo(app), job);
  for (const Record& r : rows) addDetail(app, doc->add(Section::Kind::Detail), r);
  addNotice(doc->add(Section::Kind::ReportFooter), app.design().brand);
  return doc;
}

// Column headings repeat as the page header, and each job becomes a group header with its jobno
// and location.
std::shared_ptr<Document> buildJobListReport(Application& app, const std::vector<Record>& jobs) {
  const SystemDesign& d = app.design();
  auto doc = std::make_shared<Document>();
  doc->name = kJobListReportName;
  doc->title = kJobListTitle;
  Section& header = doc->add(Section::Kind::ReportHeader);
  header.blocks.push_back(Block::title("Tubrix Job Listing"));
  Block company =
      Block::picture(reportLogo(app), {d.company.name, d.company.contact, d.company.phone});
  header.blocks.push_back(company);
  doc->add(Section::Kind::PageHeader).blocks.push_back(Block::columns({"Job Name", "Location"}));
  for (const Record& r : jobs)
    doc->add(Section::Kind::GroupHeader)
        .blocks.push_back(Block::columns({field(r, "jobno"), field(r, "location")}));
  addNotice(doc->add(Section::Kind::ReportFooter), d.brand);
  return doc;
}

}  // namespace tubrix::report
