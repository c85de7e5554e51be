/*
 * Inserts job and system records through prepared statements kept in Impl. addJob prepares the
 * build insert on first use. addSystem keeps one sys insert and prepares it again only when the
 * list of column names changes. Before any system is added, systemsBefore records the highest
 * rowid of sys, which lets the caller tell the added rows from older ones. Each insert throws
 * DbError when its statement cannot be prepared or stepped.
 */
#include "jobs/record_adder.h"

#include <sqlite3.h>

namespace tubrix::jobs {

namespace {

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b".
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// One prepared insert for a fixed list of columns.
class Insert {
 public:
  Insert(sqlite3* db, const std::string& table, const std::vector<std::string>& columns)
      : columns_(columns) {
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
      names += (i ? ", " : "") + quoted(columns[i]);
      // Builds numbered marks: three columns give ?1, ?2, ?3, the positions run binds to.
      marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    const std::string sql =
        "insert into " + quoted(table) + " (" + names + ") values (" + marks + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
      throw db::DbError(db::kGeneralError, sqlite3_errmsg(db));
  }
  ~Insert() { sqlite3_finalize(st_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  const std::vector<std::string>& columns() const { return columns_; }

  void run(sqlite3* db, const std::vector<const db::Value*>& values) {
    // A reset does not clear earlier bindings, so values must give one entry per column, in column
    // order.
    sqlite3_reset(st_);
    for (size_t i = 0; i < values.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      const db::Value& v = *values[i];
      if (auto* n = std::get_if<int64_t>(&v))
        sqlite3_bind_int64(st_, at, *n);
      else if (auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(st_, at, *d);
      else if (auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(st_, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(st_, at);
    }
    if (sqlite3_step(st_) != SQLITE_DONE) throw db::DbError(db::kGeneralError, sqlite3_errmsg(db));
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  std::vector<std::string> columns_;
};

}  // namespace

struct RecordAdder::Impl {
  db::Database& database;
  std::unique_ptr<Insert> job, system;
  // Stays -1 until systemsBefore has read sys.
  int64_t before = -1;
};

RecordAdder::RecordAdder(db::Database& database) : impl_(new Impl{database, nullptr, nullptr}) {}
RecordAdder::~RecordAdder() = default;

void RecordAdder::addJob(const Job& job) {
  sqlite3* db = impl_->database.handle();
  if (!impl_->job) {
    // Job::values() must follow this column order, which the numbered marks rely on.
    std::vector<std::string> names(Job::columns().begin(), Job::columns().end());
    impl_->job = std::make_unique<Insert>(db, "build", names);
  }
  const auto values = job.values();
  std::vector<const db::Value*> refs;
  refs.reserve(values.size());
  for (const auto& v : values) refs.push_back(&v);
  impl_->job->run(db, refs);
}

int64_t RecordAdder::systemsBefore() {
  if (impl_->before < 0) {
    auto rows = impl_->database.selectRows("select coalesce(max(rowid), 0) from sys");
    // coalesce turns the null max of an empty sys into 0.
    impl_->before = std::get<int64_t>(rows.at(0).at(0));
  }
  return impl_->before;
}

void RecordAdder::addSystem(const SysValues& system) {
  // Runs before the first insert, so the baseline leaves out the rows this batch adds.
  systemsBefore();
  sqlite3* db = impl_->database.handle();
  bool same = impl_->system && impl_->system->columns().size() == system.size();
  for (size_t i = 0; same && i < system.size(); ++i)
    same = impl_->system->columns()[i] == system[i].first;
  if (!same) {
    std::vector<std::string> names;
    for (const auto& [name, value] : system) {
      const SysColumn* c = findSysColumn(name);
      if (!c) throw db::DbError(db::kItemNotFound, "sys has no column " + name + ".");
      // Stores the column name as sysColumns spells it, and the next call compares against that.
      names.emplace_back(c->column);
    }
    impl_->system = std::make_unique<Insert>(db, "sys", names);
  }
  std::vector<const db::Value*> refs;
  for (const auto& [name, value] : system) refs.push_back(&value);
  impl_->system->run(db, refs);
}

}  // namespace tubrix::jobs
