// Consistency of the shipped model database: every model can be chosen under its brand, every
// value the program compares as text is spelled as the program expects, every size is a tube
// size the program knows, and the side tables hold a row for everything a model can ask for.
// A gap here does not crash the program; it silently gives no limits, no charge or no model.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data_dir.h"

namespace tubrix {
namespace {

using Cell = std::optional<std::string>;  // nullopt for NULL
using Row = std::vector<Cell>;

// The order runs from small to large and is relied on, because position() turns a size into its
// index here and ranges are compared by index. The texts must match the stored spelling, such as
// "1 1/8".
const std::vector<std::string> kLiquidSizes = {"1/4", "5/16", "3/8",   "1/2",  "5/8",
                                               "3/4", "7/8",  "1 1/8", "1 3/8"};
// The vapor list overlaps the liquid one, but the same size has a different index in each. For
// example, "3/8" is 2 in the liquid list and 0 in the vapor list, so each column is compared
// against its own list.
const std::vector<std::string> kVaporSizes = {"3/8",   "1/2",   "5/8",   "3/4",  "7/8",
                                              "1 1/8", "1 3/8", "1 5/8", "2 1/8"};
// The union of both lists: any size text anywhere in the database must be exactly one of these.
const std::set<std::string> kTubeSizes = {"1/4", "5/16",  "3/8",   "1/2",   "5/8",  "3/4",
                                          "7/8", "1 1/8", "1 3/8", "1 5/8", "2 1/8"};
// Liquid sizes the charge calculation looks up.
const std::set<std::string> kChargedLiquidSizes = {"1/4", "5/16", "3/8", "1/2", "5/8"};

// The names of a family column and a model column of the model table, spliced into SQL as quoted
// identifiers.
struct Brand {
  const char* family;
  const char* model;
};
// The tests index these with b and 1 - b, so there must be exactly two.
const Brand kBrands[] = {{"Velmar_Family", "Velmar_Outdoor_Model"},
                         {"OSTRL_Family", "OSTRL_Outdoor_Model"}};

// Returns -1 for NULL or an unknown text. For example, "3/8" gives 2 in kLiquidSizes, while "1
// 5/8" gives -1 there. Since -1 lies below every valid index, checks such as lo >= 0 catch both
// cases.
int position(const std::vector<std::string>& sizes, const Cell& size) {
  if (!size) return -1;
  auto it = std::find(sizes.begin(), sizes.end(), *size);
  return it == sizes.end() ? -1 : static_cast<int>(it - sizes.begin());
}

class ModelMatrix : public ::testing::Test {
 protected:
  // The database is opened once for the whole suite, read-only. sqlite3_open_v2 can return a
  // handle even when it fails, so that handle is closed and nulled, and SetUp then fails each test
  // with the path instead of letting it use a dead handle.
  static void SetUpTestSuite() {
    const std::string path = templateDir() + "/modelmatrix.mdb";
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    // sqlite3_close accepts a null handle, so this also runs when the open failed.
    sqlite3_close(db_);
    db_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(db_, nullptr) << "cannot open " << templateDir() << "/modelmatrix.mdb";
  }

  // Column and table names come from this file only; values are bound.
  static std::vector<Row> query(const std::string& sql,
                                const std::vector<std::string>& params = {}) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    // A statement that does not prepare records a failure with SQLite's message and returns no
    // rows. A check that expects an empty result still leaves the test failed.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    // Parameters are bound to ?1, ?2 and so on, in order. SQLITE_TRANSIENT makes SQLite copy each
    // text, so the caller's strings need not outlive the statement.
    for (size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      Row row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // NULL becomes nullopt. Every other value is read as text, so an integer 24000 comes back
        // as "24000", and the tests compare only strings.
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  static sqlite3* db_;
};

sqlite3* ModelMatrix::db_ = nullptr;

TEST_F(ModelMatrix, EveryNominalCapacityHasAModel) {
  for (const char* capacity : {"12000", "18000", "24000", "30000", "36000", "42000", "48000",
                               "60000", "72000", "90000", "120000", "150000", "180000", "240000"}) {
    EXPECT_FALSE(query("select 1 from model where Nominal_capacity = ?", {capacity}).empty())
        << capacity;
  }
  // Stored as a number, so that it reads back as the plain BTUH text of the capacity list.
  EXPECT_TRUE(query("select 1 from model where typeof(Nominal_capacity) <> 'integer'").empty());
}

// The program compares these columns with fixed texts, letter case included: a value outside
// the set silently takes the "anything else" branch, a missing one leaves a rule unreachable.
TEST_F(ModelMatrix, ComparedTextsAreExactlyTheOnesTheProgramKnows) {
  // For each column, the distinct non-NULL values must equal the set exactly. An extra spelling
  // fails, and so does a value that no row uses.
  const std::map<std::string, std::set<std::string>> expected = {
      {"unit_type", {"AC", "HP"}},
      {"Refrigerant", {"R22", "R32", "R410A", "R454B"}},
      {"Compressor_type", {"scroll", "Reciprocating"}},
      {"Compressor_information",
       {"Single", "variable speed", "2-step", "Manifolded", "dual circuit"}},
      {"Com_Res", {"Com", "Res"}},
      {"Other_Tables", {"warn1", "Variable Speed"}},
      {"Compressor_number", {"1", "2"}},
      {"violate_rules", {"-1", "0"}},
  };
  for (const auto& [column, values] : expected) {
    std::set<std::string> found;
    for (const Row& r : query("select distinct \"" + column + "\" from model"))
      if (r[0]) found.insert(*r[0]);
    EXPECT_EQ(found, values) << column;
  }
  // The design-temperature rule needs its two limits wherever it is set.
  EXPECT_FALSE(query("select 1 from model where SummerTemp > 0").empty());
  // The selected columns are not used. The result is non-empty only when a row with a SummerTemp
  // limit stores either length limit as NULL or as anything but an integer.
  EXPECT_TRUE(query("select \"Velmar_Outdoor_Model\", \"OSTRL_Outdoor_Model\" from model "
                    "where SummerTemp > 0 and (typeof(SummerMaxLgth) <> 'integer' or "
                    "typeof(SummerMaxVert) <> 'integer')")
                  .empty());
  // A model with no length limits at all, which can still be chosen.
  EXPECT_FALSE(query("select 1 from model where max_vapor_OD_Length is null and "
                     "Other_Tables is null")
                   .empty());
}

TEST_F(ModelMatrix, EveryModelIsReachableUnderItsBrand) {
  // b picks the brand under test, and 1 - b gives the other brand at the end.
  for (int b = 0; b < 2; ++b) {
    const Brand& brand = kBrands[b];
    SCOPED_TRACE(brand.model);
    const auto rows = query(std::string("select \"") + brand.family + "\", \"" + brand.model +
                            "\", unit_type from model");
    std::map<std::string, std::set<std::string>> typesOfFamily;
    std::set<std::string> models;
    int offered = 0;
    for (const Row& r : rows) {
      // An optional compares unequal to "N/A" when it is NULL, so a NULL counts as offered and
      // then fails the ASSERT below. N/A must appear in both columns or in neither.
      const bool familyNA = r[0] == "N/A", modelNA = r[1] == "N/A";
      EXPECT_EQ(familyNA, modelNA) << r[0].value_or("NULL") << " / " << r[1].value_or("NULL");
      if (familyNA || modelNA) continue;
      ++offered;
      ASSERT_TRUE(r[0] && !r[0]->empty() && r[1] && !r[1]->empty());
      // Each family must hold one unit type (checked after the loop), and the families together
      // must cover both AC and HP.
      typesOfFamily[*r[0]].insert(*r[2]);
      // The model number is the key of every lookup: one row per number.
      EXPECT_TRUE(models.insert(*r[1]).second) << "duplicate model " << *r[1];
      // Listed by the models-of-a-family query and found again by the one-model query.
      EXPECT_FALSE(query(std::string("select 1 from model where \"") + brand.family +
                             "\" = ? and unit_type = ? and \"" + brand.model + "\" = ?",
                         {*r[0], *r[2], *r[1]})
                       .empty());
    }
    EXPECT_GT(offered, 0);
    std::set<std::string> types;
    for (const auto& [family, familyTypes] : typesOfFamily) {
      EXPECT_EQ(familyTypes.size(), 1u) << family << " spans both unit types";
      types.insert(familyTypes.begin(), familyTypes.end());
    }
    EXPECT_EQ(types, (std::set<std::string>{"AC", "HP"}));
    // Some models are sold under this brand only.
    const std::string other = kBrands[1 - b].model;
    // The query is non-empty when at least one model has a number under this brand and N/A under
    // the other.
    EXPECT_FALSE(query(std::string("select 1 from model where \"") + brand.model +
                       "\" <> 'N/A' and \"" + other + "\" = 'N/A'")
                     .empty());
  }
}

TEST_F(ModelMatrix, SizesAreTubeSizesAndRangesHoldTheRatedLines) {
  const auto models = query(
      "select \"Velmar_Outdoor_Model\" || ' / ' || \"OSTRL_Outdoor_Model\", Com_Res, "
      "Rated_Liquid_line, Min_Liq_od, max_Liq_od, Rated_Vapor_line, Min_vapor_OD, Max_vapor_OD, "
      "Vapor_connection, Liquid_connection, Com_gas, Com_gasvert, Com_liquid from model");
  for (const Row& r : models) {
    SCOPED_TRACE(*r[0]);
    // Columns 10 to 12 (Com_gas, Com_gasvert, Com_liquid) may be NULL only on a model that is not
    // "Com". A NULL in columns 2 to 9 always fails.
    const bool commercial = r[1] == "Com";
    for (size_t c = 2; c < r.size(); ++c) {
      if (r[c]) {
        EXPECT_TRUE(kTubeSizes.count(*r[c])) << "column " << c << ": \"" << *r[c] << "\"";
      } else {
        EXPECT_TRUE(c >= 10 && !commercial) << "column " << c << " is empty";
      }
    }
    // For example, a liquid range of "3/8" to "5/8" (2 to 4) with a rated "1/2" (3) passes. A
    // vapor minimum of "1/4" gives -1 and fails.
    const int liqLo = position(kLiquidSizes, r[3]), liqHi = position(kLiquidSizes, r[4]);
    const int vapLo = position(kVaporSizes, r[6]), vapHi = position(kVaporSizes, r[7]);
    EXPECT_TRUE(liqLo >= 0 && liqLo <= liqHi);
    EXPECT_TRUE(vapLo >= 0 && vapLo <= vapHi);
    const int ratedLiq = position(kLiquidSizes, r[2]), ratedVap = position(kVaporSizes, r[5]);
    EXPECT_TRUE(liqLo <= ratedLiq && ratedLiq <= liqHi);
    EXPECT_TRUE(vapLo <= ratedVap && ratedVap <= vapHi);
  }

  // Here only the sizes that are present are checked. NULL option cells are skipped.
  const std::vector<std::string> sizeQueries = {
      "select \"Liquid line option 1 size\", \"Liquid line option 2 size\", "
      "\"Liquid line option 3 size\", \"Vapor line option 1 diameter\", "
      "\"Vapor line option 2 diameter\", \"Vapor line option 3 diameter\" from \"Variable\"",
      "select optional_liquid_line, rated_liquid from charge_adjustment",
      "select liquid_line_size from Variable_charge"};
  for (const std::string& sql : sizeQueries) {
    for (const Row& r : query(sql)) {
      for (const Cell& size : r) {
        if (size) {
          EXPECT_TRUE(kTubeSizes.count(*size)) << sql << ": \"" << *size << "\"";
        }
      }
    }
  }
}

TEST_F(ModelMatrix, VariableSpeedModelsHaveTheirRowsAndOptionsInRange) {
  const auto models = query(
      "select \"Velmar_Outdoor_Model\", \"OSTRL_Outdoor_Model\", Min_Liq_od, max_Liq_od, "
      "Min_vapor_OD, Max_vapor_OD from model "
      "where Compressor_information = 'variable speed' and Other_Tables is not 'warn1'");
  ASSERT_FALSE(models.empty());
  bool twoRows = false;
  for (const Row& m : models) {
    for (int b = 0; b < 2; ++b) {
      // A model that is N/A under a brand is not looked up in Variable under that brand's column.
      if (m[b] == "N/A") continue;
      SCOPED_TRACE(*m[b]);
      const auto rows =
          query(std::string("select \"Rated max length\", \"Rated max vertical\", "
                            "\"Liquid line option 1 size\", \"Liquid line option 2 size\", "
                            "\"Liquid line option 3 size\", \"Vapor line option 1 diameter\", "
                            "\"Vapor line option 2 diameter\", \"Vapor line option 3 diameter\", "
                            "\"indoor coil adder\" from \"Variable\" where \"") +
                    kBrands[b].model + "\" = ?",
                {*m[b]});
      ASSERT_FALSE(rows.empty());
      twoRows = twoRows || rows.size() == 2;
      for (const Row& v : rows) {
        EXPECT_TRUE(v[0] && v[1] && v[8]) << "rated limits and coil adder are needed";
        // Cells 2 to 4 are liquid options, 5 to 7 vapor options, and 8 is the coil adder. Each
        // liquid option must lie in the model's min/max range and have exactly one charge-per-foot
        // row. An unknown option gives -1 and fails the range test.
        for (int o = 2; o <= 4; ++o) {
          if (!v[o]) continue;
          const int p = position(kLiquidSizes, v[o]);
          EXPECT_TRUE(position(kLiquidSizes, m[2]) <= p && p <= position(kLiquidSizes, m[3]))
              << "liquid option " << *v[o] << " outside the model's range";
          EXPECT_EQ(
              query("select 1 from Variable_charge where liquid_line_size = ?", {*v[o]}).size(), 1u)
              << "no charge per foot for " << *v[o];
        }
        for (int o = 5; o <= 7; ++o) {
          if (!v[o]) continue;
          const int p = position(kVaporSizes, v[o]);
          EXPECT_TRUE(position(kVaporSizes, m[4]) <= p && p <= position(kVaporSizes, m[5]))
              << "vapor option " << *v[o] << " outside the model's range";
        }
      }
    }
  }
  EXPECT_TRUE(twoRows) << "one model should carry two Variable rows";
  // No orphans: each row belongs to a variable-speed model.
  EXPECT_TRUE(query("select * from \"Variable\" v where not exists (select 1 from model m where "
                    "m.Compressor_information = 'variable speed' and "
                    "m.\"Velmar_Outdoor_Model\" = v.\"Velmar_Outdoor_Model\" and "
                    "m.\"OSTRL_Outdoor_Model\" = v.\"OSTRL_Outdoor_Model\")")
                  .empty());
}

TEST_F(ModelMatrix, EveryLiquidSizeAModelOffersHasAChargeAdjustment) {
  const auto models = query(
      "select \"Velmar_Outdoor_Model\" || ' / ' || \"OSTRL_Outdoor_Model\", Rated_Liquid_line, "
      "Min_Liq_od, max_Liq_od from model");
  for (const Row& m : models) {
    SCOPED_TRACE(*m[0]);
    const int lo = position(kLiquidSizes, m[2]), hi = position(kLiquidSizes, m[3]);
    // std::max keeps the loop start at index 0 or above when the minimum is unknown. An unknown
    // maximum gives hi = -1, so the loop does not run. A model ranging from "3/8" to "7/8" checks
    // only "3/8", "1/2" and "5/8".
    for (int p = std::max(lo, 0); p <= hi; ++p) {
      const std::string& size = kLiquidSizes[p];
      if (!kChargedLiquidSizes.count(size)) continue;
      const auto adj = query(
          "select charge_adj_0_feet, charge_adj_100_feet, charge_adj_200_feet "
          "from charge_adjustment where optional_liquid_line = ? and rated_liquid = ?",
          {size, *m[1]});
      ASSERT_EQ(adj.size(), 1u) << size << " on rated " << *m[1];
      // The charge grows with the line: the 100-to-200 ft slope is what the program uses.
      EXPECT_LT(std::stod(*adj[0][1]), std::stod(*adj[0][2])) << size << " on rated " << *m[1];
    }
  }
}

TEST_F(ModelMatrix, OilIsListedForEveryWholeLengthFromWhereItIsNeeded) {
  const auto rows = query("select Line_Length, Additional_Oil from AddOil order by Line_Length");
  ASSERT_FALSE(rows.empty());
  // Lengths must step by one from the first row, as in 51, 52, 53. Oil must never drop and must be
  // at least 1. After the loop expectedLength is one past the last length, so the final check
  // requires the table to reach at least 200 ft.
  int expectedLength = std::stoi(*rows.front()[0]);
  int previousOil = 0;
  for (const Row& r : rows) {
    EXPECT_EQ(std::stoi(*r[0]), expectedLength++) << "gap in the oil table";
    const int oil = std::stoi(*r[1]);
    EXPECT_GE(oil, std::max(previousOil, 1)) << "at " << *r[0] << " ft";
    previousOil = oil;
  }
  // Manual designs go up to 200 ft.
  EXPECT_GE(expectedLength - 1, 200);
}

}  // namespace
}  // namespace tubrix
