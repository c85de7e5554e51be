/*
 * Builds the installation report for the design the main window shows, reading values straight
 * from its controls and from the design record. A job header goes into the report header. The
 * detail section holds a system box and two sizing boxes for option 1 and option 2, and the footer
 * carries the brand's notice. Commercial and residential designs read different input boxes, and
 * unit texts switch between I-P and S-I by the design's unit system.
 */
#include "reports/installation_report.h"

#include "app/application.h"
#include "app/vbnum.h"
#include "reports/report_parts.h"
#include "ui/frmstyle.h"

namespace tubrix::report {

std::string reportLogo(const Application& app) {
  const SystemDesign& d = const_cast<Application&>(app).design();
  // An empty path means no logo: it is returned for a non-dealer design or one without a logo
  // file.
  if (d.isDealer == 0 || d.reportLogoFile.empty()) return "";
  return app.dataFile(d.reportLogoFile);
}

namespace {

// A pressure drop box with its unit: I-P as typed, S-I under "###.##".
std::string dropText(const std::string& box, bool si) {
  // In I-P the box is shown as typed. In S-I a box that parses as a number is reformatted, so
  // 3.14159 becomes "3.14 klp.", while one that does not parse is shown as typed.
  if (!si) return box + " psi.";
  std::string shown = box;
  if (auto v = numberOf(box)) shown = vb::format(*v, "###.##");
  return shown + " klp.";
}

}  // namespace

std::shared_ptr<Document> buildInstallationReport(Application& app, const FrmStyle& w) {
  const SystemDesign& d = app.design();
  auto doc = std::make_shared<Document>();
  doc->name = kInstallationReportName;
  doc->title = kSystemReportTitle;

  JobValues job;
  job.job = w.txtjob.text();
  job.building = w.txtbuild[0].text();
  job.location = w.txtbuild[1].text();
  job.architect = w.txtbuild[2].text();
  job.architectPhone = w.txtbuild[3].text();
  job.engineer = w.txtbuild[4].text();
  job.engineerPhone = w.txtbuild[5].text();
  job.contact = w.txtbuild[6].text();
  job.contactPhone = w.txtbuild[7].text();
  addJobHeader(doc->add(Section::Kind::ReportHeader), reportLogo(app), job);

  // ---- detail ----
  const bool si = d.unitSystem == 2;
  // Unit system 2 is S-I; every other value uses I-P units.
  const char* unit = si ? " meters" : " feet";
  SystemValues sys;
  SizingValues one = sizingDefaults("Option 1 Sizing");
  SizingValues two = sizingDefaults("Option 2 Sizing");

  sys.length = w.calD[1].text() + unit;
  // An empty vertical box prints as zero with its unit rather than as a bare unit.
  sys.vertical =
      w.calD[2].text().empty() ? std::string(si ? "0 meters" : "0 feet") : w.calD[2].text() + unit;
  sys.capacity = w.cmbtons.text() + (si ? " kw" : " btuh");
  // Commercial designs read their drops from boxes 15 and 16 and set no option 2 drops.
  if (d.isCommercial != 0) {
    one.liquidDrop.value = dropText(w.txtin[15].text(), si);
    one.vaporDrop.value = dropText(w.txtin[16].text(), si);
  } else {
    one.liquidDrop.value = dropText(w.txtin[8].text(), si);
    one.vaporDrop.value = dropText(w.txtin[9].text(), si);
    two.liquidDrop.value = dropText(w.txtin[13].text(), si);
    two.vaporDrop.value = dropText(w.txtin[14].text(), si);
  }
  sys.model = w.Option1[opt::kByModel].checked() ? w.cmbpipe[0].text() : "NA";
  sys.liquidValve = w.Label72.caption();
  sys.vaporValve = w.Label73.caption();
  sys.shortElbows = w.calD[3].text();
  sys.longElbows = w.calD[4].text();
  sys.id = w.txtid.text();
  sys.apartment = w.txtapart.text();
  sys.floor = w.txtfloor.text();
  sys.date = w.fpDate.text();
  // OptYes[0] checked gives "2", OptYes[1] gives "1", and neither gives "0"; designTempField reads
  // this flag below.
  const std::string tempFlag = w.OptYes[0].checked() ? "2" : w.OptYes[1].checked() ? "1" : "0";
  if (d.isCommercial != 0) {
    one.liquid.value = w.txtin[19].text();
    one.vapor.value = w.txtin[18].text();
    one.additional.value = "NA";
    one.nameplate.value = w.txtin[4].text();
    one.total.value = "NA";
    one.capacityLoss.value = w.lblComCap.caption();
    // Commercial option 2 hides the nameplate and total rows entirely and the capacity loss value,
    // but keeps that label.
    two.nameplate.labelShown = two.nameplate.valueShown = false;
    two.total.labelShown = two.total.valueShown = false;
    two.capacityLoss.valueShown = false;
  } else {
    one.liquid.value = w.txtin[5].text();
    one.vapor.value = w.txtin[6].text();
    one.additional.value = w.txtin[7].text();
    one.nameplate.value = w.txtin[0].text();
    one.total.value = w.txtin[1].text();
    one.capacityLoss.value = w.lblcap.caption();
  }
  one.comment.value = w.txtcomment.text();
  one.accessories = w.rtboptions.text();
  two.liquid.value = w.txtin[10].text();
  two.vapor.value = w.txtin[11].text();
  two.additional.value = w.txtin[12].text();
  two.capacityLoss.value = w.lbloptcap.caption();
  two.nameplate.value = w.txtin[2].text();
  two.total.value = w.txtin[3].text();
  two.comment.value = w.txtoptcomment.text();
  two.accessories = w.rtboptacc.text();
  sys.location = unitLocationText(w.cmb2[0].text());
  sys.unitType = unitTypeText(d.unitType);
  auto comp = compressorTexts(d.manifolded == 1, d.manifolded == 0 && d.compressorCount == 2,
                              "2 Compressors");
  sys.manifolded = comp.manifolded;
  sys.compressorCount = comp.count;
  sys.linesets = comp.linesets;
  sys.refrigerant = refrigerantText(d.refrigerant);
  // The room and leak-check lines are filled only while the main window shows its room label.
  if (w.lblroom.visible()) {
    sys.roomCheck = roomCheckText(w.txtroom.text(), w.cmbmount.text(), w.txtopening.text(),
                                  w.lblroom.caption(), si);
    sys.leakCheck = oneLine(w.lblmitig.caption());
  }
  sys.compressorType = compressorTypeText(d.compressorType);
  // An empty option 2 liquid box hides the option 2 group, its field labels and its drop values.
  // Values already set stay in the fields but print without labels.
  if (w.txtin[10].text().empty()) {
    two.groupShown = false;
    for (Field* f : {&two.liquid, &two.liquidDrop, &two.additional, &two.vapor, &two.vaporDrop,
                     &two.capacityLoss})
      f->labelShown = false;
    two.accessoriesLabelShown = false;
    two.liquidDrop.valueShown = two.vaporDrop.valueShown = false;
  }
  auto line = designTempField(tempFlag, d.summerTemp, si);
  // Without a design temperature line, that row is hidden and a message box is shown, but the
  // report is still built and returned.
  if (line) {
    sys.designTemp = *line;
  } else {
    sys.designTemp.labelShown = sys.designTemp.valueShown = false;
    app.ports().messageBox(
        MessageRequest{kNoSystemMessage, kAppTitle, MsgIcon::None, MsgButtons::OK});
  }

  Section& detail = doc->add(Section::Kind::Detail);
  detail.blocks.push_back(systemBox(sys));
  detail.blocks.push_back(sizingBox(one));
  detail.blocks.push_back(sizingBox(two));

  addNotice(doc->add(Section::Kind::ReportFooter), d.brand);
  return doc;
}

}  // namespace tubrix::report
