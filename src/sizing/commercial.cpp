// Commercial equipment: the model's own line sizes, with the drops and the
// capacity loss of a fixed table keyed by capacity, refrigerant and the
// model's line sets and compressors.
#include <optional>

#include "app/units.h"
#include "modeldata/model_db.h"
#include "sizing/figures.h"
#include "sizing/steps.h"
#include "sizing/tables.h"
#include "ui/frmstyle.h"

namespace tubrix::sizing {

namespace {

// A size column of the model with its unit: "1 1/8 in." in I-P; in S-I the
// metric name of an inch size ("28.58 mm"), any other text followed by " mm".
std::string commercialSizeText(const std::string& size, bool metric) {
  // In I-P the model's text is shown as it stands with the inch suffix, without any lookup.
  if (!metric) return size + " in.";
  std::string name = units::metricName(size);
  // An empty metric name means the text is not a known inch size, so the raw text gets " mm".
  return name.empty() ? size + " mm" : name;
}

}  // namespace

void CommercialSizing(FrmStyle& f, const std::string& modelNumber) {
  SystemDesign& d = f.design();
  bool metric = d.unitSystem == kSI;
  // The design record holds feet in both unit systems: S-I entries are converted and stored as
  // text, while I-P entries are copied unchanged.
  double L = vb::val(f.calD[1].text());
  double V = vb::val(f.calD[2].text());
  if (metric) {
    L *= units::kMetresToFeetCommercial;
    V *= units::kMetresToFeetCommercial;
    d.linearLengthFt = vb::str(L);
    d.verticalChangeFt = vb::str(V);
  } else {
    d.linearLengthFt = f.calD[1].text();
    d.verticalChangeFt = f.calD[2].text();
  }
  // These are cleared before the lookup, so a model that is not found shows empty size boxes, not
  // the sizes of an earlier model.
  d.commercialVaporSize.clear();
  d.commercialLiquidSize.clear();

  std::string capacityText;
  if (auto m = modeldata::ModelDatabase::of(f.app()).findModel(modelNumber)) {
    capacityText = m->text("Nominal_capacity");
    // Location 1 reads the model's vertical vapor column.
    d.commercialVaporSize =
        commercialSizeText(m->text(d.unitLocation == 1 ? "Com_gasvert" : "Com_gas"), metric);
    d.commercialLiquidSize = commercialSizeText(m->text("Com_liquid"), metric);
  }
  f.txtin[18].setText(d.commercialVaporSize);
  f.txtin[19].setText(d.commercialLiquidSize);

  // The totals read linearLengthFt, so it must be set above first.
  computeCommercialEquivalentLengths(d);

  // This runs before the location check; for a location outside 1..3 the earlier lift stays, and
  // the run stops with the message.
  d.liftSigned = signedLift(d.unitLocation, d.unitType, vb::val(d.verticalChangeFt), d.liftSigned);
  if (d.unitLocation < 1 || d.unitLocation > 3) {
    f.message("Please enter location");
    return;
  }

  f.Label3[6].setCaption("Vapor");
  f.txtin[17].setVisible(false);
  f.Label3[7].setVisible(false);
  f.lblComCap.setVisible(true);
  f.Label67.setVisible(true);

  const units::CapacityRow* capacity = units::findCapacity(capacityText);
  // Both a known capacity and a matching table row are needed; without either, the fields are
  // blanked below.
  const CommercialRow* row =
      capacity ? commercialRow(capacity->btuhValue, d.refrigerant == "22", d.modelLinesetCount,
                               d.modelCompressorCount, d.unitLocation)
               : nullptr;
  if (!row) {
    // No figure of this run belongs in the drop and capacity-loss fields.
    f.txtin[16].setText("");
    f.txtin[15].setText("");
    f.lblComCap.setText("");
    return;
  }
  if (row->vaporNA) {
    f.txtin[16].setText("NA");
    // The liquid box gets "NA" only when the row says so; otherwise it keeps its current text.
    if (row->liquidWritten) f.txtin[15].setText("NA");
    f.lblComCap.setVisible(false);
    f.Label67.setVisible(false);
    return;
  }

  SizingState& st = sizingState(f.app());
  double factor = d.refrigerant == "22" ? kR22CapacityLossPerPsi : kR410CapacityLossPerPsi;
  float vaporTotal = d.totalEqLengthFt[static_cast<size_t>(vaporTotalIndex(row->vaporPosition))];
  float vapor = vaporDrop(vaporTotal, row->vaporK);
  d.vaporDropAt(row->vaporPosition) = vapor;
  double loss;
  // Plain rows scale the drop itself. Other rows count only the length beyond 25 ft: a total of
  // 125 with K 2.0 gives 1.0 x 2.0, where the plain form would use the drop of 2.5.
  if (row->form == CapacityLossForm::Plain) {
    loss = static_cast<double>(vapor) * factor * row->lossCapacity;
  } else {
    float excess = (vaporTotal - 25.0f) / 100.0f;
    loss = static_cast<double>(excess) * row->vaporK * factor * row->lossCapacity;
  }
  d.capacityLossAt(row->vaporPosition) = vb::str(loss);
  // Marks the vapor and liquid figures at their positions (index position - 1) as made by this
  // run.
  st.vaporCurrent[static_cast<size_t>(row->vaporPosition - 1)] = true;

  float liquid =
      liquidDrop(d.totalEqLengthFt[static_cast<size_t>(liquidTotalIndex(row->liquidPosition))],
                 row->liquidK, d.liftSigned, row->liftFactor);
  d.liquidDropAt(row->liquidPosition) = liquid;
  st.liquidCurrent[static_cast<size_t>(row->liquidPosition - 1)] = true;

  f.txtin[16].setText(vb::str(formatPressure(vapor, d.unitSystem)));
  f.lblComCap.setText(formatCapacityLoss(loss, d.unitSystem));
  f.txtin[15].setText(vb::str(formatPressure(liquid, d.unitSystem)));
}

}  // namespace tubrix::sizing
