/*
 * Imports jobs and their systems from an old program's Jet file into the JobStore, and reads and
 * writes the company setup. importJobs checks the build and sys tables and matches their columns
 * to the program's own by name. It loads every job first, dropping repeated names, then looks for
 * names the store already has and asks once what to do with them. Inside one transaction it adds
 * jobs under their final names and streams the sys rows, giving each system its job's final name
 * and creating jobs for systems whose job has no record. Last, it fills the columns the file lacks
 * on the new rows only. ImportSummary, its message() and summaryJson report the outcome.
 */
#include "import/job_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "jobs/job_store.h"
#include "jobs/record_adder.h"
#include "jobs/schema.h"
#include "platform/recordset.h"

namespace tubrix::import {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Groups digits in threes from the right: 1234567 gives "1,234,567" and -1000 gives "-1,000".
std::string grouped(long n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (n < 0 ? "-" : "") + out;
}

// Only exactly 1 takes the singular: "1 job", "0 jobs", "2 jobs".
std::string counted(long n, const char* one, const char* many) {
  return grouped(n) + " " + (n == 1 ? one : many);
}

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}

// A whole number written plainly ("2", "-1"); anything else stays text.
db::Value integerOrText(const std::string& s) {
  int64_t n = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must parse as an int64: "2" and "-1" become integers, while "2.5", "+3", "" and
  // out-of-range digits stay text.
  if (r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty()) return n;
  return s;
}

// The file's tables, checked before anything is written.
struct Source {
  std::string build, sys;
};

// Tables are found ignoring case and returned as the file spells them. When both are missing, the
// message names build.
Source tablesOf(const JetFile& file, const std::string& path) {
  auto build = file.findTable("build");
  auto sys = file.findTable("sys");
  if (!build || !sys)
    throw ImportError(fileName(path) + " is not a job file of the old program: it has no table " +
                      (!build ? "build" : "sys") + ".");
  return {*build, *sys};
}

}  // namespace

std::string importedName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken) {
  std::string candidate = name + " (imported)";
  // The first free name wins: "A (imported)", then "A (imported 2)", "A (imported 3)" and so on.
  for (int n = 2; taken(candidate); ++n) candidate = name + " (imported " + std::to_string(n) + ")";
  return candidate;
}

// A cancelled import reports only that nothing was imported. Otherwise, e.g. "Imported 2 jobs with
// 1,500 systems. Skipped 1 job that already exists: A."
std::string ImportSummary::message() const {
  if (cancelled) return "Nothing was imported.";
  std::string m = "Imported " + counted(jobs, "job", "jobs") + " with " +
                  counted(systems, "system", "systems") + ".";
  if (!skipped.empty())
    m += " Skipped " +
         counted(static_cast<long>(skipped.size()), "job that already exists",
                 "jobs that already exist") +
         ": " + listed(skipped) + ".";
  if (!renamed.empty()) {
    std::vector<std::string> pairs;
    pairs.reserve(renamed.size());
    for (const auto& [from, to] : renamed) {
      std::string pair = from;
      pair += " as ";
      pair += to;
      pairs.push_back(std::move(pair));
    }
    m +=
        " Imported " +
        counted(static_cast<long>(renamed.size()), "job under a new name", "jobs under new names") +
        ": " + listed(pairs) + ".";
  }
  if (!ignoredColumns.empty())
    m += " Columns this program does not know were left out: " + listed(ignoredColumns) + ".";
  return m;
}

ImportSummary importJobs(jobs::JobStore& store, const std::string& path,
                         const ImportOptions& options) {
  JetFile file(path);
  const Source source = tablesOf(file, path);
  ImportSummary summary;

  // Jobs: the file's columns matched to ours by name.
  const auto jobColumns = file.columns(source.build);
  // jobField[i] is the index in Job::columns() of the file's column i, or -1; the file's name is
  // lowercased before the comparison.
  std::vector<int> jobField(jobColumns.size(), -1);
  for (size_t i = 0; i < jobColumns.size(); ++i) {
    const auto& ours = jobs::Job::columns();
    for (size_t k = 0; k < ours.size(); ++k)
      if (lower(jobColumns[i]) == ours[k]) jobField[i] = static_cast<int>(k);
    if (jobField[i] < 0) summary.ignoredColumns.push_back(source.build + "." + jobColumns[i]);
  }
  // Index 0 of Job::columns() is the jobno column, which must be present to name the jobs.
  if (std::find(jobField.begin(), jobField.end(), 0) == jobField.end())
    throw ImportError(fileName(path) + " is not a job file of the old program: its table " +
                      source.build + " has no column jobno.");
  std::vector<jobs::Job> jobsOfFile;
  std::unordered_set<std::string> seen;
  const long jobRows = file.rowCount(source.build);
  file.forEachRow(source.build, [&](const JetRow& row) {
    jobs::Job job;
    // These members must be in the order of Job::columns(), since jobField holds indexes into that
    // list; a null cell leaves the field empty.
    std::string* fields[] = {&job.jobno,     &job.buildname, &job.location,
                             &job.architect, &job.phone,     &job.engineer,
                             &job.fax,       &job.contact,   &job.cphone};
    for (size_t i = 0; i < row.size(); ++i)
      if (jobField[i] >= 0 && row[i]) *fields[jobField[i]] = *row[i];
    // The old program kept one record per name; a second one adds nothing.
    if (seen.insert(job.jobno).second) jobsOfFile.push_back(std::move(job));
  });

  // Systems: every column the table of sys columns knows; the rest is listed.
  const auto sysColumns = file.columns(source.sys);
  // target is empty for a column this program does not know, and such a column is skipped when
  // systems are written; integer marks columns converted with integerOrText.
  std::vector<std::string> target(sysColumns.size());
  std::vector<bool> integer(sysColumns.size(), false);
  int jobnoAt = -1;
  std::set<std::string> has;
  for (size_t i = 0; i < sysColumns.size(); ++i) {
    const jobs::SysColumn* c = jobs::findSysColumn(sysColumns[i]);
    if (!c) {
      summary.ignoredColumns.push_back(source.sys + "." + sysColumns[i]);
      continue;
    }
    target[i] = c->column;
    integer[i] = c->integer;
    has.insert(lower(c->column));
    if (target[i] == "jobno") jobnoAt = static_cast<int>(i);
  }
  // has holds the lowercased target names, which also tells the upgrade fills below which columns
  // the file supplied.
  if (jobnoAt < 0 || !has.count("id"))
    throw ImportError(fileName(path) + " is not a job file of the old program: its table " +
                      source.sys + " has no column " + (jobnoAt < 0 ? "jobno" : "id") + ".");

  // Names taken here: ask once what to do with all of them.
  auto existing = store.jobNames();
  // Names are compared exactly, with case; all clashes are collected before asking, so the user is
  // asked once.
  std::unordered_set<std::string> taken(existing.begin(), existing.end());
  std::vector<std::string> clashes;
  for (const auto& job : jobsOfFile)
    if (taken.count(job.jobno)) clashes.push_back(job.jobno);
  Existing choice = options.existing;
  // With no ask callback, or an answer of Ask, the import stops before the transaction, so nothing
  // is written.
  if (!clashes.empty() && choice == Existing::Ask) {
    auto answer = options.ask ? options.ask(clashes) : std::optional<Existing>{};
    if (!answer || *answer == Existing::Ask) {
      summary.cancelled = true;
      return summary;
    }
    choice = *answer;
  }

  // Every job and system, and the fills, are written in this one transaction; an exception from
  // forEachRow leaves before commit().
  db::Transaction transaction(store.database());
  jobs::RecordAdder adder(store.database());
  // The file's names map to the names the jobs get here; a skipped job maps
  // to nothing, and its systems are left out with it.
  std::unordered_map<std::string, std::optional<std::string>> nameOf;
  // used holds both the store's names and every name in the file, so a new name cannot take one a
  // later job needs: with "A" in the store and "A" and "A (imported)" in the file, the first
  // becomes "A (imported 2)".
  std::unordered_set<std::string> used = taken;
  for (const auto& job : jobsOfFile) used.insert(job.jobno);
  // A free name is kept. With Skip, a clashing name is listed as skipped and maps to nothing; with
  // any other choice, it is renamed and listed with its new name.
  auto place = [&](const std::string& name) -> std::optional<std::string> {
    if (!taken.count(name)) return name;
    if (choice == Existing::Skip) {
      summary.skipped.push_back(name);
      return std::nullopt;
    }
    // Never into the job that is there: a job of its own under a new name.
    std::string given = importedName(name, [&](const std::string& n) { return used.count(n) > 0; });
    used.insert(given);
    summary.renamed.emplace_back(name, given);
    return given;
  };
  long done = 0;
  for (auto job : jobsOfFile) {
    auto name = place(job.jobno);
    nameOf[job.jobno] = name;
    if (name) {
      job.jobno = *name;
      adder.addJob(job);
      ++summary.jobs;
    }
    // Reports every 500 jobs and once at the last one.
    if (options.progress && (++done % 500 == 0 || done == static_cast<long>(jobsOfFile.size())))
      options.progress("jobs", done, static_cast<long>(jobsOfFile.size()));
  }
  (void)jobRows;

  const long systemRows = file.rowCount(source.sys);
  jobs::SysValues values;
  done = 0;
  file.forEachRow(source.sys, [&](const JetRow& row) {
    // A null job number is treated as the empty name.
    const std::string jobno = row[jobnoAt].value_or("");
    auto found = nameOf.find(jobno);
    if (found == nameOf.end()) {
      // A system without a job record: its job is made from its name.
      auto name = place(jobno);
      // Stored in nameOf so the job's later systems reuse it and the job is created only once.
      found = nameOf.emplace(jobno, name).first;
      if (name) {
        jobs::Job job;
        job.jobno = *name;
        adder.addJob(job);
        ++summary.jobs;
      }
    }
    if (found->second) {
      values.clear();
      for (size_t i = 0; i < row.size(); ++i) {
        if (target[i].empty()) continue;
        db::Value v;
        // The job column takes the job's final name, so a renamed job keeps its systems; other
        // null cells are written as a default db::Value.
        if (static_cast<int>(i) == jobnoAt)
          v = *found->second;
        else if (row[i])
          v = integer[i] ? integerOrText(*row[i]) : db::Value(*row[i]);
        values.emplace_back(target[i], std::move(v));
      }
      adder.addSystem(values);
      ++summary.systems;
    }
    if (options.progress && ++done % 2000 == 0) options.progress("systems", done, systemRows);
  });
  // The closing report uses the stored row count as both done and total.
  if (options.progress) options.progress("systems", systemRows, systemRows);
  // Columns the old file lacks get what the start-up upgrade gives the
  // records of such a file.
  const int64_t before = adder.systemsBefore();
  // Each fill statement gets " and rowid > ?1" appended, with systemsBefore() bound, so it touches
  // only rows this import added; each statement must therefore end in a where clause.
  for (const std::string& fill :
       upgradeFills([&](std::string_view c) { return has.count(lower(std::string(c))) > 0; }))
    store.database().execute(fill + " and rowid > ?1", {before});
  transaction.commit();
  return summary;
}

// Only the first row is kept, but every row is still read, so a damaged table still throws. Each
// name in kColumns appears once, in order, with an empty value when the column is missing or null.
std::vector<std::pair<std::string, std::string>> readCompanySetup(const std::string& path) {
  static const char* const kColumns[] = {"name", "address1", "address2", "city", "state",
                                         "zip",  "contact",  "phone",    "fax",  "email"};
  JetFile file(path);
  auto table = file.findTable("setup");
  if (!table)
    throw ImportError(fileName(path) +
                      " is not a setup file of the old program: it has no table "
                      "setup.");
  const auto columns = file.columns(*table);
  std::optional<JetRow> first;
  file.forEachRow(*table, [&](const JetRow& row) {
    if (!first) first = row;
  });
  // A setup table with no rows is refused rather than writing empty details.
  if (!first) throw ImportError(fileName(path) + " holds no company details.");
  std::vector<std::pair<std::string, std::string>> details;
  for (const char* name : kColumns) {
    std::string value;
    for (size_t i = 0; i < columns.size(); ++i)
      if (lower(columns[i]) == name && (*first)[i]) value = *(*first)[i];
    details.emplace_back(name, value);
  }
  return details;
}

void writeCompanySetup(const std::string& setupDatabase,
                       const std::vector<std::pair<std::string, std::string>>& details) {
  auto database = db::Database::open(setupDatabase);
  db::Transaction transaction(*database);
  auto rows = database->selectRows("select rowid from setup order by rowid limit 1");
  // A blank row is made when the table is empty, so the update below always has a lowest rowid to
  // target.
  if (rows.empty()) database->execute("insert into setup (name) values ('')");
  static const std::set<std::string> kCompany = {"name", "address1", "address2", "city", "state",
                                                 "zip",  "contact",  "phone",    "fax",  "email"};
  // Only names in kCompany are written and any other pair is ignored; the column name becomes part
  // of the statement text, so only these fixed names reach it.
  for (const auto& [column, value] : details)
    if (kCompany.count(column))
      database->execute(
          "update setup set \"" + column + "\" = ?1 where rowid = (select min(rowid) from setup)",
          {value});
  transaction.commit();
  database->close();
}

std::string summaryJson(const ImportSummary& summary) {
  nlohmann::json renamed = nlohmann::json::array();
  for (const auto& [from, to] : summary.renamed) renamed.push_back({{"from", from}, {"to", to}});
  nlohmann::json j = {{"jobs", summary.jobs},
                      {"systems", summary.systems},
                      {"skipped", summary.skipped},
                      {"renamed", renamed},
                      {"ignoredColumns", summary.ignoredColumns}};
  if (summary.cancelled) j["cancelled"] = true;
  // Compact output with non-ASCII kept as UTF-8; invalid UTF-8 is replaced instead of throwing.
  // The "cancelled" key appears only when the import was cancelled.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tubrix::import
