/*
 * Describes the columns of the sys table and reads and writes jobs (table build) and their systems
 * (table sys) in one SQLite database held by JobStore. sysColumns() builds a single ordered table
 * that ties each sys column to how it is stored and which control supplies it; findSysColumn and
 * SysRecord look columns up ignoring case. Readers return recordsets, Job and JobSystem values, or
 * plain text rows ordered by rowid or by name. Each save or delete runs in its own db::Transaction
 * and commits only after all of its statements ran; a save first looks up the rowid and then
 * updates that row or inserts a new one.
 */
#include "jobs/job_store.h"

#include <algorithm>
#include <cctype>

namespace tubrix::jobs {

namespace {

// Strings of different length are unequal at once; otherwise each byte is folded with tolower
// through unsigned char, which tolower needs for bytes above 127, so "JobNo" matches "jobno".
bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Builds an SQL identifier by doubling each embedded double quote, so a"b becomes "a""b"; names
// can then be pasted into statement text safely as identifiers.
std::string quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The constructor helper chosen fixes the Stored kind; the commercial argument defaults to "=",
// and the callers below pass "" or another control's name explicitly.
SysColumn text(const char* column, const char* control, const char* commercial = "=") {
  return SysColumn{column, Stored::Text, control, commercial};
}
SysColumn caption(const char* column, const char* control, const char* commercial = "=") {
  return SysColumn{column, Stored::Caption, control, commercial};
}
SysColumn colour(const char* column, const char* control) {
  return SysColumn{column, Stored::Colour, control, "="};
}
// Has no control and "=" as its commercial entry; integer marks columns such as ttz and mani.
SysColumn converted(const char* column, bool integer = false) {
  SysColumn c{column, Stored::Converted, "", "="};
  c.integer = integer;
  return c;
}
// The option codes are moved into the column; the two fallbacks and integer are stored as given.
SysColumn option(const char* column, std::vector<OptionCode> options, const char* saveFallback,
                 const char* loadFallback, bool integer) {
  SysColumn c{column, Stored::Option, "", "="};
  c.options = std::move(options);
  c.saveFallback = saveFallback;
  c.loadFallback = loadFallback;
  c.integer = integer;
  return c;
}
// Takes its argument by value and returns the changed copy, so it wraps any helper's result, as in
// modelOnly(text(...)).
SysColumn modelOnly(SysColumn c) {
  c.scope = Scope::ModelOnly;
  return c;
}
// Reserved columns get empty control and commercial entries.
SysColumn reserved(const char* column) { return SysColumn{column, Stored::Reserved, "", ""}; }

}  // namespace

// The table is built once, on the first call, by the lambda that initialises a function-local
// static. Its elements therefore never move, so the pointers findSysColumn returns stay valid for
// the rest of the program. Its order is the order of the push_back calls below.
const std::vector<SysColumn>& sysColumns() {
  static const std::vector<SysColumn> columns = [] {
    std::vector<SysColumn> c;
    // Highlight colours of the result boxes.
    static const char* const kResultBoxes[] = {"txtin(5)",  "txtin(6)",  "txtin(7)",  "txtin(8)",
                                               "txtin(9)",  "txtin(10)", "txtin(11)", "txtin(12)",
                                               "txtin(13)", "txtin(14)"};
    static const char* const kColourColumns[] = {"color5",  "color6",  "color7",  "color8",
                                                 "color9",  "color10", "color11", "color12",
                                                 "color13", "color14"};
    // Pairs the two arrays by index, so color5 goes with txtin(5) and color14 with txtin(14); both
    // arrays hold exactly the ten entries the loop reads.
    for (int i = 0; i < 10; ++i) c.push_back(colour(kColourColumns[i], kResultBoxes[i]));
    c.push_back(colour("lblcap", "lblcap"));
    c.push_back(colour("lbloptcap", "lbloptcap"));
    c.push_back(colour("txtcomment", "txtcomment"));
    c.push_back(colour("txtoptcomment", "txtoptcomment"));
    // Accessory texts.
    c.push_back(text("comment", "rtboptions"));
    c.push_back(text("option", "rtboptacc"));
    // Identity and place.
    c.push_back(converted("ttz", true));  // dualCompressorResidential
    c.push_back(converted("jobno"));      // the job's name, from the job box
    c.push_back(text("id", "txtid"));
    c.push_back(text("floor", "txtfloor"));
    c.push_back(text("apart", "txtapart"));
    c.push_back(text("date", "fpDate"));
    // Selections, in the order their buttons are pressed again.
    c.push_back(
        option("Lang", {{"1", "Option1(4)"}, {"2", "Option1(5)"}}, "2", "Option1(5)", true));
    c.push_back(
        option("unit", {{"AC", "Option1(8)"}, {"HP", "Option1(9)"}}, "HP", "Option1(9)", false));
    c.push_back(modelOnly(text("modelnu", "cmbpipe(0)")));
    c.push_back(modelOnly(caption("vaporconn", "Label73")));
    c.push_back(modelOnly(caption("liqconn", "Label72")));
    c.push_back(modelOnly(text("family", "cmbpipe(1)")));
    c.push_back(option("comp", {{"R", "Option1(6)"}, {"S", "Option1(7)"}, {"2S", "Option1(12)"}},
                       "S", "Option1(12)", false));
    c.push_back(
        option("mcomp", {{"1", "Option1(0)"}, {"2", "Option1(1)"}}, "2", "Option1(1)", true));
    c.push_back(converted("mani", true));  // manifolded, with Option1(11)/(10)
    c.push_back(text("locate", "cmb2(0)"));
    // Unlike the other options, the save fallback "0" matches none of its codes, and its load
    // fallback is empty.
    c.push_back(option("summertemp", {{"2", "OptYes(0)"}, {"1", "OptYes(1)"}}, "0", "", true));
    c.push_back(converted("outdoorsummertemp"));  // the model's design temperature
    c.push_back(converted("commercial"));         // "-1" / "0"
    c.push_back(option("type",
                       {{"22", "Option1(2)"},
                        {"410a", "Option1(3)"},
                        {"454B", "Option1(15)"},
                        {"32", "Option1(16)"}},
                       "410a", "Option1(3)", false));
    // The refrigerant as the summary names it, and the room check of an A2L
    // system (residential only).
    c.push_back(caption("refrig", "lblsumref(0)", ""));
    c.push_back(text("roomarea", "txtroom", ""));
    c.push_back(text("mount", "cmbmount", ""));
    c.push_back(text("factory", "txtfactory", ""));
    c.push_back(caption("roomcheck", "lblroom", ""));
    c.push_back(text("opening", "txtopening", ""));
    c.push_back(text("perlb0", "txtperlb(0)", ""));
    c.push_back(text("perlb1", "txtperlb(1)", ""));
    c.push_back(text("perlb2", "txtperlb(2)", ""));
    c.push_back(text("house0", "txthouse(0)", ""));
    c.push_back(text("house1", "txthouse(1)", ""));
    c.push_back(text("house2", "txthouse(2)", ""));
    c.push_back(caption("mitigcheck", "lblmitig", ""));
    // Recommended sizing: residential boxes, or the commercial panel's.
    c.push_back(caption("ext2", "", "lblComCap"));
    c.push_back(text("nprchg", "txtin(0)", "txtin(4)"));
    c.push_back(text("rliq", "txtin(5)", "txtin(19)"));
    c.push_back(text("rsuc", "txtin(6)", "txtin(18)"));
    c.push_back(text("rlpsi", "txtin(8)", "txtin(15)"));
    c.push_back(text("rspsi", "txtin(9)", "txtin(16)"));
    c.push_back(text("ext3", "", "txtin(15)"));
    c.push_back(text("ext4", "", "txtin(16)"));
    c.push_back(text("rchg", "txtin(7)", ""));
    c.push_back(text("totalrchg", "txtin(1)", ""));
    c.push_back(text("rcomment", "txtcomment"));
    // Optional sizing.
    c.push_back(text("fliq", "txtin(10)"));
    c.push_back(text("flpsi", "txtin(13)"));
    c.push_back(text("fsuct", "txtin(11)"));
    c.push_back(text("fspsi", "txtin(14)"));
    c.push_back(text("fchg", "txtin(12)"));
    c.push_back(text("nprchgopt", "txtin(2)"));
    c.push_back(text("totalrchgopt", "txtin(3)"));
    c.push_back(text("ocomment", "txtoptcomment"));
    c.push_back(caption("rnet", "lblcap", "lblComCap"));
    c.push_back(caption("fnet", "lbloptcap"));
    c.push_back(text("nom", "cmbtons"));
    // Entries.
    c.push_back(text("linear", "calD(1)"));
    c.push_back(text("vert", "calD(2)"));
    c.push_back(text("sr", "calD(3)"));
    c.push_back(text("lr", "calD(4)"));
    c.push_back(text("undergrd", "calD(0)"));
    // Kept for the export's sort and for later use.
    for (const char* r : {"system", "npcchg", "totalcchg", "npcchgopt", "totalcchgopt",
                          "optliqlist", "optsuctlist"})
      c.push_back(reserved(r));
    return c;
  }();
  return columns;
}

// A linear search that ignores case. The first entry that matches wins, and nullptr means the
// column is not in the table.
const SysColumn* findSysColumn(std::string_view column) {
  for (const auto& c : sysColumns())
    if (sameNoCase(c.column, column)) return &c;
  return nullptr;
}

// ---- records ---------------------------------------------------------------

const std::vector<const char*>& Job::columns() {
  // These nine names must stay in the same order as values(), Job::from and the fields array in
  // systemsOfJob, because jobValues and systemsOfJob pair them by index.
  static const std::vector<const char*> names = {"jobno",     "buildname", "location",
                                                 "architect", "phone",     "engineer",
                                                 "fax",       "contact",   "cphone"};
  return names;
}

std::vector<db::Value> Job::values() const {
  return {jobno, buildname, location, architect, phone, engineer, fax, contact, cphone};
}

Job Job::from(const db::Recordset& rs) {
  return Job{rs.text("jobno"),     rs.text("buildname"), rs.text("location"),
             rs.text("architect"), rs.text("phone"),     rs.text("engineer"),
             rs.text("fax"),       rs.text("contact"),   rs.text("cphone")};
}

// Returns the value beside the first name that matches, ignoring case, and an empty std::monostate
// when no name matches; values must be at least as long as names.
db::Value SysRecord::value(std::string_view column) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (sameNoCase(names[i], column)) return values[i];
  return std::monostate{};
}

bool SysRecord::has(std::string_view column) const {
  for (const auto& n : names)
    if (sameNoCase(n, column)) return true;
  return false;
}

std::string SysRecord::text(std::string_view column) const { return db::valueText(value(column)); }

// ---- the store ---------------------------------------------------------------

JobStore JobStore::open(const std::string& path) { return JobStore(db::Database::open(path)); }

JobStore::JobStore(std::shared_ptr<db::Database> database) : db_(std::move(database)) {}

// Table order is the order records were added in; the indexes must not change it.
db::Recordset JobStore::openJobs() {
  return db_->openRecordset("select * from build order by rowid");
}

db::Recordset JobStore::openSystems(const std::string& jobno) {
  return db_->openRecordset("select * from sys where jobno = ?1 order by rowid", {jobno});
}

db::Recordset JobStore::openSystem(const std::string& jobno, const std::string& id) {
  return db_->openRecordset("select * from sys where jobno = ?1 and id = ?2 limit 1", {jobno, id});
}

std::vector<std::string> JobStore::jobNames() {
  std::vector<std::string> names;
  for (auto& row : db_->selectRows("select jobno from build order by rowid"))
    names.push_back(db::valueText(row[0]));
  return names;
}

long JobStore::jobCount() {
  auto rs = db_->openRecordset("select count(*) as n from build");
  // count(*) always yields exactly one row, so the value is read without checking eof.
  return static_cast<long>(std::get<int64_t>(rs.value("n")));
}

std::optional<Job> JobStore::findJob(const std::string& jobno) {
  // With limit 1 and no order by, any one of several rows sharing the job number may come back.
  auto rs = db_->openRecordset("select * from build where jobno = ?1 limit 1", {jobno});
  if (rs.eof()) return std::nullopt;
  return Job::from(rs);
}

bool JobStore::systemExists(const std::string& jobno, const std::string& id) {
  auto rs = db_->openRecordset("select 1 as found from sys where jobno = ?1 and id = ?2 limit 1",
                               {jobno, id});
  return !rs.eof();
}

std::vector<Job> JobStore::jobsByName() {
  std::vector<Job> jobs;
  // Sorted by the database's own ordering of jobno, not by the case-insensitive listLess used for
  // lists.
  auto rs = db_->openRecordset("select * from build order by jobno");
  for (; !rs.eof(); rs.moveNext()) jobs.push_back(Job::from(rs));
  return jobs;
}

std::vector<JobSystem> JobStore::systemsOfJob(const std::string& jobno) {
  std::vector<JobSystem> out;
  std::string sql = "select";
  for (const char* c : Job::columns())
    sql += std::string(" build.") + quoted(c) + " as " + quoted(std::string("build_") + c) + ",";
  sql +=
      " sys.* from sys join build on build.jobno = sys.jobno where sys.jobno = ?1 "
      "order by build.jobno, sys.rowid";
  auto rs = db_->openRecordset(sql, {jobno});
  const auto names = rs.columnNames();
  for (; !rs.eof(); rs.moveNext()) {
    JobSystem row;
    Job& j = row.job;
    std::string* fields[] = {&j.jobno,    &j.buildname, &j.location, &j.architect, &j.phone,
                             &j.engineer, &j.fax,       &j.contact,  &j.cphone};
    for (size_t i = 0; i < Job::columns().size(); ++i)
      *fields[i] = rs.text(std::string("build_") + Job::columns()[i]);
    // The aliased build columns fill the first nine positions, so every column from position nine
    // on is a sys column and goes into the system record under its own name.
    for (size_t i = Job::columns().size(); i < names.size(); ++i) {
      row.system.names.push_back(names[i]);
      row.system.values.push_back(rs.value(names[i]));
    }
    out.push_back(std::move(row));
  }
  return out;
}

namespace {

// Every row of the query as texts; a read of many rows goes through one
// statement, column by position.
void readTexts(db::Database& database, const std::string& sql, const std::string& jobno,
               TextRows& out) {
  // Each row is cut or padded to the width of out.names: with width 5, a row of 7 columns keeps
  // its first 5 cells, and a row of 3 gets two empty strings added.
  const size_t width = out.names.size();
  database.forEachRow(sql, {jobno}, [&](const db::RowView& row) {
    const int n = std::min(row.columnCount(), static_cast<int>(width));
    std::vector<std::string> cells;
    cells.reserve(width);
    for (int i = 0; i < n; ++i) cells.push_back(row.text(i));
    cells.resize(width);
    out.rows.push_back(std::move(cells));
  });
}

}  // namespace

TextRows JobStore::systemsBySystem(const std::string& jobno) {
  TextRows out;
  // "select *" gives the columns in the table's order.
  out.names = db_->columns("sys");
  readTexts(*db_, "select * from sys where jobno = ?1 order by \"system\", rowid", jobno, out);
  return out;
}

TextRows JobStore::systemsWithJobColumns(const std::string& jobno) {
  TextRows out;
  out.names = db_->columns("sys");
  // The sys columns come first and the job columns are appended after them, in the same order as
  // the names pushed below, so each cell lines up with its name by position.
  std::string sql = "select sys.*";
  for (const char* c : Job::columns()) {
    sql += ", build.";
    sql += quoted(c);
    out.names.emplace_back(c);
  }
  sql +=
      " from sys join build on build.jobno = sys.jobno where sys.jobno = ?1 "
      "order by build.jobno, sys.rowid";
  readTexts(*db_, sql, jobno, out);
  return out;
}

namespace {

// Updates the row or, without one, inserts the values.
void writeRow(db::Database& database, const char* table, std::optional<int64_t> rowid,
              const std::vector<std::pair<std::string, db::Value>>& values) {
  // For an update with two values the statement is update sys set "a" = ?1, "b" = ?2 where rowid =
  // ?3, so the rowid always takes the last parameter number.
  std::vector<db::Value> params;
  std::string sql;
  if (rowid) {
    sql = std::string("update ") + table + " set ";
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) sql += ", ";
      sql += quoted(values[i].first) + " = ?" + std::to_string(i + 1);
      params.push_back(values[i].second);
    }
    sql += " where rowid = ?" + std::to_string(values.size() + 1);
    params.push_back(*rowid);
  } else {
    // An insert lists the quoted column names and ?1..?n placeholders in the same order as params.
    std::string names, marks;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) {
        names += ", ";
        marks += ", ";
      }
      names += quoted(values[i].first);
      marks += "?" + std::to_string(i + 1);
      params.push_back(values[i].second);
    }
    sql = std::string("insert into ") + table + " (" + names + ") values (" + marks + ")";
  }
  database.execute(sql, params);
}

// The query must name its rowid column r. No row gives nullopt, and only the first row is read.
std::optional<int64_t> firstRowid(db::Database& database, const std::string& sql,
                                  const std::vector<db::Value>& params) {
  auto rs = database.openRecordset(sql, params);
  if (rs.eof()) return std::nullopt;
  return std::get<int64_t>(rs.value("r"));
}

std::vector<std::pair<std::string, db::Value>> jobValues(const Job& job) {
  std::vector<std::pair<std::string, db::Value>> out;
  auto values = job.values();
  for (size_t i = 0; i < values.size(); ++i) out.emplace_back(Job::columns()[i], values[i]);
  return out;
}

// Returns the text of the first value whose name matches, ignoring case, and an empty string when
// the column is absent.
std::string textOf(const SysValues& values, std::string_view column) {
  for (const auto& [name, value] : values)
    if (sameNoCase(name, column)) return db::valueText(value);
  return {};
}

}  // namespace

SaveOutcome JobStore::saveSystem(const SysValues& system, const Job& job) {
  db::Transaction tx(*db_);
  // The sys row is found by the jobno and id held in the system's own values, while the build row
  // is found by job.jobno, so the two keys come from different sources.
  const std::string jobno = textOf(system, "jobno");
  const std::string id = textOf(system, "id");
  auto sysRow = firstRowid(*db_, "select rowid as r from sys where jobno = ?1 and id = ?2 limit 1",
                           {jobno, id});
  writeRow(*db_, "sys", sysRow, system);
  auto jobRow =
      firstRowid(*db_, "select rowid as r from build where jobno = ?1 limit 1", {job.jobno});
  writeRow(*db_, "build", jobRow, jobValues(job));
  tx.commit();
  // The outcome reports only what happened to the system row; whether the job row was inserted or
  // updated is not returned.
  return sysRow ? SaveOutcome::Updated : SaveOutcome::Added;
}

SaveOutcome JobStore::saveJob(const Job& job) {
  db::Transaction tx(*db_);
  auto jobRow =
      firstRowid(*db_, "select rowid as r from build where jobno = ?1 limit 1", {job.jobno});
  writeRow(*db_, "build", jobRow, jobValues(job));
  tx.commit();
  return jobRow ? SaveOutcome::Updated : SaveOutcome::Added;
}

bool JobStore::deleteSystem(const std::string& jobno, const std::string& id) {
  db::Transaction tx(*db_);
  auto row = firstRowid(*db_, "select rowid as r from sys where jobno = ?1 and id = ?2 limit 1",
                        {jobno, id});
  // Only the first row matching jobno and id is deleted, even when several exist.
  if (row) db_->execute("delete from sys where rowid = ?1", {*row});
  tx.commit();
  return row.has_value();
}

long JobStore::deleteJob(const std::string& jobno) {
  db::Transaction tx(*db_);
  // Counts the systems inside the transaction, before the deletes, so the number returned is what
  // this call removed; a missing job or one with no systems gives 0.
  auto count = db_->openRecordset("select count(*) as n from sys where jobno = ?1", {jobno});
  long systems = static_cast<long>(std::get<int64_t>(count.value("n")));
  // The count statement is closed before the deletes run on the same table.
  count.close();
  db_->execute("delete from sys where jobno = ?1", {jobno});
  db_->execute("delete from build where jobno = ?1", {jobno});
  tx.commit();
  return systems;
}

void ensureJobIndexes(db::Database& database) {
  // A file without one of the tables is the upgrade's business, not ours.
  if (database.columnExists("build", "jobno"))
    database.execute("create index if not exists build_jobno on build (jobno)");
  if (database.columnExists("sys", "jobno") && database.columnExists("sys", "id"))
    database.execute("create index if not exists sys_jobno_id on sys (jobno, id)");
}

// Compares byte by byte ignoring case, so "apple" sorts before "Banana", and names equal apart
// from case are not less than each other.
bool listLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

void sortForList(std::vector<std::string>& names) {
  // A stable sort keeps names that differ only in case in the order they came in, so "Job" stays
  // before "JOB" if it was first.
  std::stable_sort(names.begin(), names.end(), listLess);
}

}  // namespace tubrix::jobs
