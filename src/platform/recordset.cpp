// Recordsets over SQLite that behave like the recordsets the program was
// written against: a keyset of rowids with the row values held in memory,
// re-read from the base table whenever a record becomes current, and edits
// written back by rowid.
#include "platform/recordset.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace tubrix::db {

namespace {

// Quotes inside the name are doubled, so a"b becomes "a""b" and cannot end the identifier early.
std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Only ASCII case is folded, byte by byte through tolower; different lengths never match.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// substr stops at the end of text, so a text shorter than the prefix never matches.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Turns an SQLite failure into the engine number the program's handlers test.
DbError sqliteError(sqlite3* db, int rc, const std::string& context) {
  // sqlite3_errmsg needs a handle; without one, the generic text for the code is used.
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  std::string message = context.empty() ? detail : context + ": " + detail;
  // Masking with 0xff reduces an extended result code (enabled per connection in connect) to its
  // primary code; SQLITE_READONLY_DBMOVED is then tested on the full code.
  switch (rc & 0xff) {
    case SQLITE_READONLY:
      if (rc == SQLITE_READONLY_DBMOVED)
        return DbError(kReadOnly,
                       "Cannot update: another program replaced the database file since it "
                       "was opened (a compaction or restore). Close the window and open it "
                       "again. (" +
                           detail + ")");
      return DbError(kReadOnly, "Cannot update. Database or object is read-only. (" + detail + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbError(kLocked, "Couldn't update; currently locked. (" + detail + ")");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      // A file that is not a database and a damaged one both map to the unrecognised-format
      // number.
      return DbError(kUnrecognizedFormat, "Unrecognized database format. (" + message + ")");
    case SQLITE_CANTOPEN:
      return DbError(kInvalidPath, message);
    case SQLITE_ERROR:
      // SQLITE_ERROR covers many causes; only the message text tells a duplicate column, an
      // existing table or a missing table apart. Any other text falls through to kGeneralError.
      if (startsWith(detail, "duplicate column name")) return DbError(kColumnExists, message);
      if (detail.find("already exists") != std::string::npos && startsWith(detail, "table "))
        return DbError(kTableExists, message);
      if (startsWith(detail, "no such table")) return DbError(kTableNotFound, message);
      break;
    default:
      break;
  }
  return DbError(kGeneralError, message);
}

DbError noCurrentRecord() { return DbError(kNoCurrentRecord, "No current record."); }
DbError objectInvalid() { return DbError(kObjectInvalid, "Object invalid or no longer set."); }

// A prepared statement for the length of one call: one of its own, or one
// borrowed from the connection's cache (reset and handed back at the end).
class Statement {
 public:
  // tail, when given, receives the start of the text after the first statement; execute uses it to
  // run several statements in turn. Text holding only blanks or comments prepares to a null
  // statement, which empty() reports.
  Statement(sqlite3* db, std::string_view sql, const char** tail = nullptr) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, tail);
    if (rc != SQLITE_OK) throw sqliteError(db, rc, "");
  }
  // A borrowed statement marks its cache entry busy until this object ends, so the same SQL is
  // never handed out twice at once.
  Statement(sqlite3* db, sqlite3_stmt* borrowed, bool* inUse)
      : db_(db), stmt_(borrowed), inUse_(inUse) {
    *inUse_ = true;
  }
  // A borrowed statement is reset and its bindings cleared, ready for the next borrower; an owned
  // one is finalized.
  ~Statement() {
    if (inUse_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
      *inUse_ = false;
    } else {
      sqlite3_finalize(stmt_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  bool empty() const { return stmt_ == nullptr; }

  void bind(int index, const Value& v) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(v)) {
      rc = sqlite3_bind_null(stmt_, index);
    } else if (auto i = std::get_if<int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt_, index, *d);
    } else {
      const auto& s = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, so the Value may go away as soon as bind
      // returns.
      rc = sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw sqliteError(db_, rc, "binding a value");
  }

  void bindAll(const std::vector<Value>& params) {
    int count = sqlite3_bind_parameter_count(stmt_);
    // Fewer values than parameters is allowed; parameters left unbound read as NULL.
    if (static_cast<size_t>(count) < params.size())
      throw DbError(kGeneralError, "More values given than the statement takes.");
    for (size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i) + 1, params[i]);
  }

  // True while there is a row.
  bool step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw sqliteError(db_, rc, "");
  }

  int columnCount() const { return sqlite3_column_count(stmt_); }

  // Text and blob columns both come back as std::string; a null data pointer for an empty value
  // gives an empty string.
  Value column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
      case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(stmt_, i));
      case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, i);
      case SQLITE_NULL:
        return std::monostate{};
      default: {
        const void* data = sqlite3_column_blob(stmt_, i);
        int size = sqlite3_column_bytes(stmt_, i);
        return std::string(static_cast<const char*>(data), data ? static_cast<size_t>(size) : 0);
      }
    }
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool* inUse_ = nullptr;  // set while borrowed from the cache
};

bool isNumber(const Value& v) {
  return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
}

double asDouble(const Value& v) {
  if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return std::get<double>(v);
}

// Exact comparison for findFirst: texts letter case included, numbers by
// value; a text criterion against a number column compares number texts.
bool valuesMatch(const Value& stored, const Value& wanted) {
  bool storedNull = std::holds_alternative<std::monostate>(stored);
  bool wantedNull = std::holds_alternative<std::monostate>(wanted);
  // Null matches only null; a null criterion never matches a stored value.
  if (storedNull || wantedNull) return storedNull && wantedNull;
  if (isNumber(stored) && isNumber(wanted)) {
    // Two integers compare exactly; any other pair of numbers compares as doubles, so 2 matches
    // 2.0.
    if (std::holds_alternative<int64_t>(stored) && std::holds_alternative<int64_t>(wanted))
      return std::get<int64_t>(stored) == std::get<int64_t>(wanted);
    return asDouble(stored) == asDouble(wanted);
  }
  // Mixed kinds compare by text: the criterion "2" matches a stored integer 2, and a stored 2.5
  // reads as "2.5" through valueText.
  return valueText(stored) == valueText(wanted);
}

// Position of the word after leading blanks and comments, or npos.
size_t skipBlanks(std::string_view sql, size_t pos) {
  while (pos < sql.size()) {
    unsigned char c = static_cast<unsigned char>(sql[pos]);
    if (std::isspace(c)) {
      ++pos;
    } else if (sql.substr(pos, 2) == "--") {
      // A line comment runs up to the newline, which the next round skips as a blank; with no
      // newline, nothing follows it.
      pos = sql.find('\n', pos);
      if (pos == std::string_view::npos) return pos;
    } else if (sql.substr(pos, 2) == "/*") {
      pos = sql.find("*/", pos + 2);
      if (pos == std::string_view::npos) return pos;
      pos += 2;
    } else {
      return pos;
    }
  }
  return std::string_view::npos;
}

bool wordAt(std::string_view sql, size_t pos, std::string_view word) {
  if (pos == std::string_view::npos || pos + word.size() > sql.size()) return false;
  if (!equalsNoCase(sql.substr(pos, word.size()), word)) return false;
  if (pos + word.size() == sql.size()) return true;
  unsigned char next = static_cast<unsigned char>(sql[pos + word.size()]);
  // The word must end at a character that cannot continue an identifier, so "selected" does not
  // count as "select".
  return !(std::isalnum(next) || next == '_');
}

// The column alias that load gives the rowid it puts in front of a select.
constexpr const char* kRowidAlias = "tubrix_rowid__";
// Up to this many records a recordset re-reads its records by their keys
// rather than in one pass over the whole table.
constexpr size_t kFewRows = 256;

}  // namespace

std::string valueText(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return {};
  if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) {
    // %.15G would print -0.0 as "-0"; the test catches both zeros, since -0.0 == 0.0.
    if (*d == 0.0) return "0";  // negative zero too
    char buf[40];
    // 15 significant digits, an upper-case exponent and no trailing zeros: 0.1 prints "0.1", 2.0
    // prints "2" and 1e20 prints "1E+20".
    std::snprintf(buf, sizeof buf, "%.15G", *d);
    return buf;
  }
  return std::get<std::string>(v);
}

// ---- Database ---------------------------------------------------------------

struct Database::PreparedCache {
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  // A program has a few dozen query texts; more than this means texts made
  // per call, which are not worth keeping.
  static constexpr size_t kLimit = 128;
  std::unordered_map<std::string, Entry> bySql;

  ~PreparedCache() { clear(); }
  void clear() {
    for (auto& [sql, e] : bySql) sqlite3_finalize(e.stmt);
    bySql.clear();
  }
  // trim drops every entry that is not borrowed at the moment, not just the oldest;
  // cachedStatement then adds the new one.
  void trim() {
    for (auto it = bySql.begin(); it != bySql.end();) {
      if (it->second.inUse) {
        ++it;
      } else {
        sqlite3_finalize(it->second.stmt);
        it = bySql.erase(it);
      }
    }
  }
};

Database::Database() : prepared_(std::make_unique<PreparedCache>()) {}

// Returns null when the cached statement for this text is already borrowed, for instance by a
// recordset opened inside a forEachRow callback on the same SQL; callers then prepare a private
// statement. On success *inUse points at the entry's flag, which Statement sets and clears.
sqlite3_stmt* Database::cachedStatement(const std::string& sql, bool** inUse) {
  sqlite3* h = checkedHandle();
  auto& cache = *prepared_;
  auto it = cache.bySql.find(sql);
  if (it == cache.bySql.end()) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) throw sqliteError(h, rc, "");
    // Text holding only blanks or comments prepares to no statement and is refused here instead of
    // being cached.
    if (!stmt) throw DbError(kGeneralError, "No query given.");
    // Trimming happens before the insert, so this call never removes the new entry.
    if (cache.bySql.size() >= PreparedCache::kLimit) cache.trim();
    it = cache.bySql.emplace(sql, PreparedCache::Entry{stmt, false}).first;
  } else if (it->second.inUse) {
    return nullptr;
  }
  *inUse = &it->second.inUse;
  return it->second.stmt;
}

int RowView::columnCount() const { return sqlite3_column_count(st_); }

Value RowView::value(int column) const {
  // Columns count from 0; an index out of range gives the same item-not-found number as a missing
  // name.
  if (column < 0 || column >= sqlite3_column_count(st_))
    throw DbError(kItemNotFound,
                  "Item not found in this collection. (" + std::to_string(column) + ")");
  switch (sqlite3_column_type(st_, column)) {
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(st_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(st_, column);
    case SQLITE_NULL:
      return std::monostate{};
    default:
      return text(column);
  }
}

std::string RowView::text(int column) const {
  if (column < 0 || column >= sqlite3_column_count(st_))
    throw DbError(kItemNotFound,
                  "Item not found in this collection. (" + std::to_string(column) + ")");
  int type = sqlite3_column_type(st_, column);
  // Numbers go through valueText, so 2.0 reads as "2"; text and blob bytes are taken as they are.
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return valueText(value(column));
  const void* data = sqlite3_column_blob(st_, column);
  int size = sqlite3_column_bytes(st_, column);
  return std::string(static_cast<const char*>(data), data ? static_cast<size_t>(size) : 0);
}

void Database::forEachRow(const std::string& sql, const std::vector<Value>& params,
                          const std::function<void(const RowView&)>& each) {
  sqlite3* h = checkedHandle();
  bool* inUse = nullptr;
  sqlite3_stmt* cached = cachedStatement(sql, &inUse);
  // The cached statement is used when it is free; otherwise a private one is prepared from the
  // same text.
  Statement st = cached ? Statement(h, cached, inUse) : Statement(h, sql);
  // Statements that would write are refused before any step, so forEachRow cannot change the
  // database.
  if (!sqlite3_stmt_readonly(st.get()))
    throw DbError(kGeneralError, "A read needs a select query.");
  st.bindAll(params);
  // The same RowView goes to every call and reads whatever row the statement is on; it is valid
  // only inside the callback.
  RowView row(st.get());
  while (st.step()) each(row);
}

// Opens the connection with the given flags and makes sure the file really
// is a database: SQLite reads the header only at the first statement, and a
// caller expects such a failure from the open, not from its first query.
void Database::connect(int flags, bool missingIsNotFound) {
  // sqlite3_open_v2 may set db_ even when it fails; the error is built from that handle before
  // close frees it.
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    DbError err = sqliteError(db_, rc, path_);
    close();
    // Only open passes true here, so for an existing path a cannot-open error becomes
    // kFileNotFound; create keeps kInvalidPath.
    if (missingIsNotFound && err.code() == kInvalidPath) throw DbError(kFileNotFound, err.what());
    throw err;
  }
  // The stored timeout and extended result codes are set on every new connection, reconnects
  // included.
  sqlite3_busy_timeout(db_, busyMs_);
  sqlite3_extended_result_codes(db_, 1);
  // The first statement forces SQLite to read the header, so a file that is not a database fails
  // here with SQLITE_NOTADB and becomes kUnrecognizedFormat.
  int check = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  if (check != SQLITE_OK) {
    DbError err = sqliteError(db_, check, path_);
    close();
    throw err;
  }
}

std::shared_ptr<Database> Database::open(const std::string& path, Mode mode) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // An empty path and a status error both count as not found.
  if (path.empty() || !std::filesystem::exists(status))
    throw DbError(kFileNotFound, "Could not find file '" + path + "'.");
  if (std::filesystem::is_directory(status))
    throw DbError(kInvalidPath, "'" + path + "' is a folder, not a database file.");
  if (!std::filesystem::is_regular_file(status))
    throw DbError(kInvalidPath,
                  "'" + path + "' is not an ordinary file (a pipe, socket or device).");
  // SQLite says no more than "unable to open database file" for a file the
  // user may not read.
  if (::access(path.c_str(), R_OK) != 0)
    throw DbError(kInvalidPath, "'" + path + "' cannot be read: " + std::strerror(errno) + ".");
  // flags_ is kept so that reconnect opens the file the same way.
  std::shared_ptr<Database> db(new Database);
  db->path_ = path;
  db->readOnly_ = mode == Mode::ReadOnly;
  db->flags_ = db->readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // A file that vanishes between the checks above and the open is still reported as not found.
  db->connect(db->flags_, true);
  return db;
}

std::shared_ptr<Database> Database::create(const std::string& path) {
  std::shared_ptr<Database> db(new Database);
  db->path_ = path;
  // create may make the file, so no existence or type checks come first.
  db->flags_ = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  db->connect(db->flags_, false);
  return db;
}

bool Database::fileReplaced() const {
  if (!db_) return false;
  int moved = 0;
  // SQLITE_FCNTL_HAS_MOVED reports that the file this connection has open is no longer the one at
  // path_ (deleted or replaced). A failed call counts as not moved.
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

void Database::setBusyTimeout(int milliseconds) {
  busyMs_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void Database::reconnect() {
  close();
  // With CREATE in flags_, a missing file is made again; otherwise a missing file is reported as
  // not found.
  connect(flags_, (flags_ & SQLITE_OPEN_CREATE) == 0);
}

Database::~Database() { close(); }

void Database::close() {
  if (db_) {
    // Finalizing the cached statements first lets the close happen at once when nothing else holds
    // a statement.
    prepared_->clear();
    // v2 defers the close until no statement of a recordset is left.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

sqlite3* Database::checkedHandle() const {
  if (!db_) throw objectInvalid();
  return db_;
}

void Database::execute(std::string_view sql, const std::vector<Value>& params) {
  sqlite3* db = checkedHandle();
  // The copy gives a NUL-terminated buffer that tail pointers can advance through.
  std::string text(sql);
  const char* rest = text.c_str();
  const char* end = text.c_str() + text.size();
  while (rest < end) {
    const char* tail = nullptr;
    Statement st(db, std::string_view(rest, static_cast<size_t>(end - rest)), &tail);
    // tail points just past the statement prepared; a null tail ends the loop.
    rest = tail ? tail : end;
    if (st.empty()) continue;  // blanks or a comment
    int count = sqlite3_bind_parameter_count(st.get());
    if (count > 0) {
      // Every statement in the text gets the whole params list starting at position 1, so several
      // statements with parameters share the same values; statements without parameters ignore
      // them.
      if (static_cast<size_t>(count) < params.size())
        throw DbError(kGeneralError, "More values given than the statement takes.");
      st.bindAll(params);
    }
    // Stepping up to SQLITE_DONE runs the statement; any rows it returns are dropped.
    while (st.step()) {
    }
  }
}

std::vector<std::vector<Value>> Database::selectRows(std::string_view sql,
                                                     const std::vector<Value>& params) {
  // Always prepared privately, never taken from the cache.
  Statement st(checkedHandle(), sql);
  // Only the first statement of sql runs; no tail is asked for, so any text after it is ignored.
  if (st.empty()) throw DbError(kGeneralError, "No query given.");
  st.bindAll(params);
  const int n = sqlite3_column_count(st.get());
  std::vector<std::vector<Value>> rows;
  while (st.step()) {
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(st.column(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// How often a lock is taken again on a file that keeps being replaced before
// the write gives up; each round means another process finished replacing it.
constexpr int kReplacedRetries = 20;

// Begins an immediate transaction on the file that is under the path now.
// Holding the write lock, the file cannot be replaced any more; if it was
// replaced before the lock came, the connection moves to the new file.
void beginOnCurrentFile(Database& database) {
  for (int round = 0;; ++round) {
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout; a timeout
    // throws kLocked out of this function.
    database.execute("BEGIN IMMEDIATE");
    if (!database.fileReplaced()) return;
    // The transaction on the old file is dropped directly; its result does not matter, since the
    // connection is either closed by reconnect or left behind by the throw.
    sqlite3_exec(database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // With kReplacedRetries at 20, the begin is tried 21 times (rounds 0 to 20), with a reconnect
    // after each of the first 20.
    if (round == kReplacedRetries)
      throw DbError(kLocked, "The database '" + database.path() +
                                 "' keeps being replaced by another program; try again later.");
    database.reconnect();
  }
}

}  // namespace

Transaction::Transaction(Database& database) : db_(database) {
  // sqlite3_get_autocommit is false inside a transaction, so a second transaction on the same
  // connection is refused.
  if (!sqlite3_get_autocommit(db_.checkedHandle()))
    throw DbError(kGeneralError, "A transaction is already open on this database.");
  beginOnCurrentFile(db_);
}

WriterExclusion::WriterExclusion(const std::string& path, int waitMs) : path_(path) {
  // A read-write connection of its own; its open write transaction keeps other writers off the
  // file until release.
  db_ = Database::open(path);
  // waitMs bounds how long the begin waits for the lock before it fails with kLocked.
  db_->setBusyTimeout(waitMs);
  try {
    beginOnCurrentFile(*db_);
  } catch (const DbError& e) {
    // The connection is dropped before the rethrow, so a failed exclusion holds nothing.
    db_.reset();
    if (e.code() == kLocked)
      throw DbError(kLocked, "The database '" + path +
                                 "' is in use by another program (a save, a compaction or a "
                                 "restore there has not finished); try again when it is done. (" +
                                 e.what() + ")");
    throw;
  }
}

WriterExclusion::~WriterExclusion() { release(); }

void WriterExclusion::release() noexcept {
  if (!db_) return;
  // The handle may be gone after a failed reconnect; rollback runs only on a transaction that is
  // still open.
  if (db_->handle() && !sqlite3_get_autocommit(db_->handle()))
    sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  db_.reset();
}

Transaction::~Transaction() {
  // A committed transaction or a closed connection needs nothing more.
  if (done_ || !db_.isOpen()) return;
  // A failed statement may have ended the transaction already (SQLite rolls
  // back on some errors by itself); only an open one is rolled back here.
  if (!sqlite3_get_autocommit(db_.handle()))
    sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  // A second commit does nothing. When COMMIT throws, done_ stays false and the destructor rolls
  // back whatever is still open.
  if (done_) return;
  db_.execute("COMMIT");
  done_ = true;
}

int64_t Database::dataVersion() {
  // data_version changes when another connection commits to the file. The text does not start with
  // select, so load reads it as a plain snapshot.
  auto rs = openRecordset("pragma data_version");
  const Value v = rs.valueAt(0);
  // Anything other than an integer reads as 0.
  return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
}

bool Database::tableExists(std::string_view table) {
  try {
    Statement st(checkedHandle(),
                 "select 1 from sqlite_master where type in ('table','view') and "
                 "name = ?1 collate nocase");
    // collate nocase makes the lookup ignore case, and views count as tables. Any error, a closed
    // connection included, answers false.
    st.bind(1, std::string(table));
    return st.step();
  } catch (const DbError&) {
    return false;
  }
}

std::vector<std::string> Database::columns(std::string_view table) {
  Statement st(checkedHandle(), "select name from pragma_table_info(?1)");
  st.bind(1, std::string(table));
  std::vector<std::string> names;
  while (st.step()) names.push_back(valueText(st.column(0)));
  return names;
}

bool Database::columnExists(std::string_view table, std::string_view column) {
  // Never raises: the schema upgrade asks this of files in any state.
  try {
    for (const auto& name : columns(table))
      if (equalsNoCase(name, column)) return true;
  } catch (const DbError&) {
  }
  return false;
}

void Database::addColumn(std::string_view table, std::string_view column, std::string_view type) {
  sqlite3* db = checkedHandle();
  if (!tableExists(table))
    throw DbError(kTableNotFound, "Cannot find table '" + std::string(table) + "'.");
  // Both checks run first so that the errors carry the engine numbers callers test for, not
  // SQLite's text.
  if (columnExists(table, column))
    throw DbError(kColumnExists, "Field '" + std::string(column) + "' already exists in table '" +
                                     std::string(table) + "'.");
  // The type is program text, but keep it to what a column type can hold.
  for (char c : type) {
    unsigned char u = static_cast<unsigned char>(c);
    // Letters, digits, blanks, parentheses, commas and underscores are enough for types such as
    // "varchar(50)" or "decimal(10,2)"; a quote or a semicolon is refused.
    if (!(std::isalnum(u) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '_'))
      throw DbError(kGeneralError, "Invalid column type '" + std::string(type) + "'.");
  }
  std::string sqlType(type);
  // "memo" would get numeric affinity in SQLite and turn "007" into 7.
  if (equalsNoCase(sqlType, "memo") || equalsNoCase(sqlType, "longtext")) sqlType = "TEXT";
  // An empty type adds the column with no declared type.
  std::string sql = "ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " +
                    quoteIdentifier(column) + (sqlType.empty() ? "" : " " + sqlType);
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw sqliteError(db, rc, "adding column " + std::string(column));
}

void Database::createTable(std::string_view table, std::string_view columnsSql) {
  sqlite3* db = checkedHandle();
  if (tableExists(table))
    throw DbError(kTableExists, "Table '" + std::string(table) + "' already exists.");
  // columnsSql goes into the statement as given; only the table name is quoted.
  std::string sql = "CREATE TABLE " + quoteIdentifier(table) + " (" + std::string(columnsSql) + ")";
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw sqliteError(db, rc, "creating table " + std::string(table));
}

// ---- Recordset --------------------------------------------------------------

struct Recordset::Impl {
  struct Row {
    int64_t rowid = 0;
    std::vector<Value> values;
    bool gone = false;  // deleted through another recordset or statement
  };
  // Bof and Eof stand before the first and after the last record; Row has index on a record;
  // Deleted keeps index on the record that moved into the deleted one's slot.
  enum class Place { Bof, Row, Eof, Deleted };
  enum class EditMode { None, Edit, Add };

  std::shared_ptr<Database> db;
  std::string sql;
  std::vector<Value> params;

  std::vector<std::string> names;    // column names as the query gives them
  std::vector<std::string> origins;  // base-table column of each (updatable only)
  std::string table;                 // base table; empty when not updatable
  std::vector<Row> rows;

  // After deleteCurrent, Deleted with `index` naming the record that follows.
  Place place = Place::Eof;
  long index = 0;
  EditMode mode = EditMode::None;
  std::vector<Value> buffer;
  std::vector<bool> dirty;
  bool noMatch = false;
  // The rowid of the record last added or updated, for moveLastModified.
  std::optional<int64_t> lastModified;

  long size() const { return static_cast<long>(rows.size()); }
  // A recordset is updatable only with a keyed base table and a connection opened for writing.
  bool updatable() const { return !table.empty() && db && !db->isReadOnly(); }
  bool live() const { return db && db->isOpen(); }

  // Borrows the cached statement for this text when it is free, otherwise prepares a private one;
  // a closed connection gives object invalid.
  Statement prepared(const std::string& text) {
    sqlite3* h = db->handle();
    if (!h) throw objectInvalid();
    bool* inUse = nullptr;
    if (sqlite3_stmt* st = db->cachedStatement(text, &inUse)) return Statement(h, st, inUse);
    return Statement(h, text);
  }

  int columnIndex(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (equalsNoCase(names[i], name)) return static_cast<int>(i);
    throw DbError(kItemNotFound, "Item not found in this collection. (" + std::string(name) + ")");
  }

  // The base columns quoted for SQL, in the order of names, so column i of a re-read lands in
  // values[i].
  std::string columnList() const {
    std::string list;
    for (const auto& o : origins) {
      if (!list.empty()) list += ", ";
      list += quoteIdentifier(o);
    }
    return list;
  }

  // Re-reads one record from the base table so that changes made through
  // other recordsets show, as they did in the old engine's dynasets.
  void refresh(Row& row) {
    // Without a base table the row is a snapshot with nothing to re-read; on a closed connection
    // the values stay as last read.
    if (table.empty() || !live()) return;
    Statement st = prepared("select " + columnList() + " from " + quoteIdentifier(table) +
                            " where rowid = ?1");
    st.bind(1, row.rowid);
    if (st.step()) {
      for (size_t i = 0; i < origins.size(); ++i) row.values[i] = st.column(static_cast<int>(i));
      row.gone = false;
    } else {
      // A record deleted elsewhere keeps its old values but is marked gone; findFirst skips it and
      // edit refuses it.
      row.gone = true;
    }
  }

  void refreshAll() {
    if (table.empty() || !live() || rows.empty()) return;
    // A few records out of a large table (the systems of one job) are read
    // one by one; many are read in one pass over the table.
    if (rows.size() <= kFewRows) {
      // A private statement, reset for each row, that reads the same column list as refresh.
      Statement st(db->handle(), "select " + columnList() + " from " + quoteIdentifier(table) +
                                     " where rowid = ?1");
      for (auto& r : rows) {
        sqlite3_reset(st.get());
        st.bind(1, r.rowid);
        // A row that is not found is marked gone and keeps its old values.
        r.gone = !st.step();
        if (!r.gone)
          for (size_t i = 0; i < origins.size(); ++i) r.values[i] = st.column(static_cast<int>(i));
      }
      return;
    }
    std::unordered_map<int64_t, Row*> byRowid;
    for (auto& r : rows) {
      byRowid[r.rowid] = &r;
      // Every row starts as gone, and each one the table scan meets is set back. With kFewRows at
      // 256, sets of 257 records or more take this path.
      r.gone = true;
    }
    Statement st = prepared("select rowid, " + columnList() + " from " + quoteIdentifier(table));
    while (st.step()) {
      // A rowid is always an integer, so get<int64_t> holds; table rows outside this set are
      // skipped.
      auto it = byRowid.find(std::get<int64_t>(st.column(0)));
      if (it == byRowid.end()) continue;
      for (size_t i = 0; i < origins.size(); ++i)
        it->second->values[i] = st.column(static_cast<int>(i) + 1);
      it->second->gone = false;
    }
  }

  void cancelPending() {
    mode = EditMode::None;
    buffer.clear();
    dirty.clear();
  }

  void goTo(long i) {
    // Moving drops any pending AddNew or Edit without writing it.
    cancelPending();
    place = Place::Row;
    index = i;
    // Every move re-reads the record, so its values show changes made since the set was loaded.
    refresh(rows[static_cast<size_t>(i)]);
  }

  // An empty set stands at both ends at once, unless a delete has just emptied it; then Deleted
  // holds until the next move.
  bool atBof() const { return place == Place::Bof || (rows.empty() && place != Place::Deleted); }
  bool atEof() const { return place == Place::Eof || (rows.empty() && place != Place::Deleted); }

  // Only Row has a current record; Bof, Eof and Deleted throw no current record.
  Row& current() {
    if (place != Place::Row) throw noCurrentRecord();
    return rows[static_cast<size_t>(index)];
  }

  void load();
  void loadKeyed(const std::string& keyed);
};

void Recordset::Impl::load() {
  if (!db->handle()) throw objectInvalid();
  names.clear();
  origins.clear();
  table.clear();
  rows.clear();

  // A query over one table of a database opened for writing is read with the
  // rowid in front: the keys to write edits back by. A read-only database
  // cannot take writes back, and nothing changes it under us: a plain
  // snapshot, without the keys and re-reads, will do.
  if (!db->isReadOnly()) {
    // Example: "select a, b from t" becomes "select rowid AS tubrix_rowid__, a, b from t". Any
    // comments before select are kept ahead of the insert. A select followed by DISTINCT or ALL is
    // read plainly instead.
    size_t pos = skipBlanks(sql, 0);
    if (wordAt(sql, pos, "select")) {
      // after is the index just past "select", where the rowid column is inserted.
      size_t after = pos + 6;
      size_t next = skipBlanks(sql, after);
      if (!wordAt(sql, next, "distinct") && !wordAt(sql, next, "all")) {
        try {
          loadKeyed(sql.substr(0, after) + " rowid AS " + kRowidAlias + "," + sql.substr(after));
        } catch (const DbError& e) {
          // No keyed form of this query (a view, a table without rowid...).
          if (e.code() != kGeneralError) throw;
          // Anything loadKeyed left behind is cleared before the plain read.
          names.clear();
          origins.clear();
          table.clear();
          rows.clear();
        }
      }
    }
  }

  // The plain read runs when the database is read-only, when the query is not a simple select, or
  // when loadKeyed kept nothing.
  if (table.empty()) {
    origins.clear();
    rows.clear();
    Statement st = prepared(sql);
    // A statement that writes is refused before it runs, because step would carry it out.
    if (!sqlite3_stmt_readonly(st.get()))
      throw DbError(kGeneralError, "A recordset needs a select query.");
    st.bindAll(params);
    // The column names are read after the first step: a statement prepared
    // earlier is prepared again there when the schema has changed since.
    bool more = st.step();
    size_t n = static_cast<size_t>(st.columnCount());
    names.reserve(n);
    for (size_t i = 0; i < n; ++i)
      names.emplace_back(sqlite3_column_name(st.get(), static_cast<int>(i)));
    // On this path rows carry no rowid (it stays 0); with table empty, refresh and update never
    // use it.
    for (; more; more = st.step()) {
      Row& row = rows.emplace_back();
      row.values.reserve(n);
      for (size_t i = 0; i < n; ++i) row.values.push_back(st.column(static_cast<int>(i)));
    }
  }

  // Every load drops any pending edit, a failed find and the last-modified mark, then stands on
  // the first record, or at Eof when the set is empty.
  cancelPending();
  noMatch = false;
  lastModified.reset();
  if (rows.empty()) {
    place = Place::Eof;
    index = 0;
  } else {
    place = Place::Row;
    index = 0;
  }
}

// Reads the rows of the query with the rowid in front. Keeps them (and sets
// `table`) only when SQLite agrees that the first column is the rowid of the
// one table of the main database every other column comes from; joins,
// figures and columns of other databases leave `table` empty.
void Recordset::Impl::loadKeyed(const std::string& keyed) {
  Statement st = prepared(keyed);
  // A statement that writes leaves table empty, so load falls back to its plain path, which
  // refuses it.
  if (!sqlite3_stmt_readonly(st.get())) return;
  st.bindAll(params);
  bool more = st.step();
  int n = st.columnCount();
  // The first column is the rowid; its table becomes the base that every other column must match.
  const char* first = sqlite3_column_table_name(st.get(), 0);
  // Fewer than two columns means the query itself selected nothing besides the rowid.
  if (n < 2 || !first) return;
  const std::string base = first;
  for (int i = 1; i < n; ++i) {
    const char* t = sqlite3_column_table_name(st.get(), i);
    const char* d = sqlite3_column_database_name(st.get(), i);
    const char* o = sqlite3_column_origin_name(st.get(), i);
    // Example: in the join "select t.a, u.b from t, u" the second column names u, so origins are
    // cleared and table stays empty; an expression such as a+1 has no table name at all.
    if (!t || !d || !o || std::string_view(d) != "main" || base != t) {
      origins.clear();
      return;
    }
    origins.emplace_back(o);
  }
  std::vector<Row> loaded;
  for (; more; more = st.step()) {
    // A first column that is not an integer gives up the keyed form for the whole query.
    if (sqlite3_column_type(st.get(), 0) != SQLITE_INTEGER) {
      origins.clear();
      return;
    }
    Row& row = loaded.emplace_back();
    row.rowid = sqlite3_column_int64(st.get(), 0);
    row.values.reserve(static_cast<size_t>(n - 1));
    for (int i = 1; i < n; ++i) row.values.push_back(st.column(i));
  }
  // The names are read after the steps, so a statement prepared again during the first step
  // reports its current names; the rowid column is left out.
  for (int i = 1; i < n; ++i) names.emplace_back(sqlite3_column_name(st.get(), i));
  // rows and table are set only once every check has passed; an early return leaves both empty for
  // the plain read.
  rows = std::move(loaded);
  table = base;
}

Recordset Database::openRecordset(std::string_view sql, const std::vector<Value>& params) {
  // A closed connection fails with object invalid before any recordset is made.
  checkedHandle();
  Recordset rs;
  rs.impl_ = std::make_unique<Recordset::Impl>();
  // The recordset shares ownership of the connection, so the Database lives at least as long as
  // any recordset made from it.
  rs.impl_->db = shared_from_this();
  rs.impl_->sql = std::string(sql);
  rs.impl_->params = params;
  rs.requery();
  return rs;
}

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

namespace {
template <typename T>
T& checked(const std::unique_ptr<T>& p) {
  if (!p) throw objectInvalid();
  return *p;
}
}  // namespace

bool Recordset::bof() const { return checked(impl_).atBof(); }
bool Recordset::eof() const { return checked(impl_).atEof(); }

void Recordset::moveFirst() {
  auto& m = checked(impl_);
  // An empty set has no first record; the move throws instead of going to Eof.
  if (m.rows.empty()) throw noCurrentRecord();
  m.goTo(0);
}

void Recordset::moveLast() {
  auto& m = checked(impl_);
  if (m.rows.empty()) throw noCurrentRecord();
  m.goTo(m.size() - 1);
}

void Recordset::moveNext() {
  auto& m = checked(impl_);
  // Throws at Eof, and also on an empty set that is not Deleted.
  if (m.atEof()) throw noCurrentRecord();
  long next = 0;
  switch (m.place) {
    case Impl::Place::Bof:
      next = 0;
      break;
    case Impl::Place::Row:
      next = m.index + 1;
      break;
    case Impl::Place::Deleted:
      // After a delete, the following record has moved into index, so it comes next.
      next = m.index;
      break;
    case Impl::Place::Eof:
      throw noCurrentRecord();
  }
  if (next < m.size()) {
    m.goTo(next);
  } else {
    m.cancelPending();
    m.place = Impl::Place::Eof;
    // Eof stands at index size, one past the last record.
    m.index = m.size();
  }
}

void Recordset::movePrevious() {
  auto& m = checked(impl_);
  if (m.atBof()) throw noCurrentRecord();
  long prev = 0;
  switch (m.place) {
    case Impl::Place::Eof:
      // From Eof, the previous record is the last one.
      prev = m.size() - 1;
      break;
    case Impl::Place::Row:
    case Impl::Place::Deleted:
      // After a delete, index names the record that followed, so index - 1 is the one before the
      // deleted record.
      prev = m.index - 1;
      break;
    case Impl::Place::Bof:
      throw noCurrentRecord();
  }
  if (prev >= 0) {
    m.goTo(prev);
  } else {
    m.cancelPending();
    m.place = Impl::Place::Bof;
    // Bof stands at index -1.
    m.index = -1;
  }
}

long Recordset::recordCount() const { return checked(impl_).size(); }

long Recordset::absolutePosition() const {
  const auto& m = checked(impl_);
  // Only a record position has a number; Bof, Eof and Deleted give -1.
  return m.place == Impl::Place::Row ? m.index : -1;
}

void Recordset::setAbsolutePosition(long position) {
  auto& m = checked(impl_);
  if (position < 0 || position >= m.size()) throw DbError(kInvalidArgument, "Invalid argument.");
  m.goTo(position);
}

bool Recordset::findFirst(const std::vector<std::pair<std::string, Value>>& criteria) {
  auto& m = checked(impl_);
  std::vector<std::pair<int, const Value*>> tests;
  tests.reserve(criteria.size());
  // Column names are resolved before anything is read, so an unknown name throws item not found
  // and nothing moves.
  for (const auto& [column, value] : criteria) tests.emplace_back(m.columnIndex(column), &value);
  // Every record is re-read first, so the search sees current values and knows which records were
  // deleted elsewhere.
  m.refreshAll();
  for (long i = 0; i < m.size(); ++i) {
    const auto& row = m.rows[static_cast<size_t>(i)];
    // Gone records are skipped, since their values are stale.
    if (row.gone) continue;
    bool all = true;
    for (const auto& [col, value] : tests) {
      if (!valuesMatch(row.values[static_cast<size_t>(col)], *value)) {
        all = false;
        break;
      }
    }
    if (all) {
      m.noMatch = false;
      m.goTo(i);
      return true;
    }
  }
  // A failed search leaves the position where it was and sets noMatch.
  m.noMatch = true;
  return false;
}

bool Recordset::noMatch() const { return checked(impl_).noMatch; }

void Recordset::addNew() {
  auto& m = checked(impl_);
  if (!m.updatable()) throw DbError(kReadOnly, "Cannot update. Database or object is read-only.");
  m.mode = Impl::EditMode::Add;
  // The buffer starts all null; columns never set are left out of the insert and take their table
  // defaults.
  m.buffer.assign(m.names.size(), std::monostate{});
  m.dirty.assign(m.names.size(), false);
}

void Recordset::edit() {
  auto& m = checked(impl_);
  if (!m.updatable()) throw DbError(kReadOnly, "Cannot update. Database or object is read-only.");
  auto& row = m.current();
  m.cancelPending();
  // The record is re-read so that the buffer starts from current values; a record deleted
  // elsewhere throws.
  m.refresh(row);
  if (row.gone) throw DbError(kRecordDeleted, "Record is deleted.");
  m.mode = Impl::EditMode::Edit;
  m.buffer = row.values;
  m.dirty.assign(m.names.size(), false);
}

void Recordset::update() {
  auto& m = checked(impl_);
  if (m.mode == Impl::EditMode::None)
    throw DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  if (!m.live()) throw objectInvalid();
  sqlite3* h = m.db->handle();

  // A column may appear twice in the query; its last value wins.
  std::vector<std::string> cols;
  std::vector<Value> vals;
  // Only dirty columns are written. Example: "select a, a as b" gives origins a and a; when both
  // are set, a is written once, with the value of b, the later column.
  for (size_t i = 0; i < m.names.size(); ++i) {
    if (!m.dirty[i]) continue;
    bool replaced = false;
    for (size_t j = 0; j < cols.size(); ++j) {
      // Compared without regard to case, as SQLite matches column names.
      if (equalsNoCase(cols[j], m.origins[i])) {
        vals[j] = m.buffer[i];
        replaced = true;
      }
    }
    if (!replaced) {
      cols.push_back(m.origins[i]);
      vals.push_back(m.buffer[i]);
    }
  }

  if (m.mode == Impl::EditMode::Add) {
    std::string sql = "insert into " + quoteIdentifier(m.table);
    // With no column set, the row is inserted with all its defaults.
    if (cols.empty()) {
      sql += " default values";
    } else {
      std::string names, marks;
      for (size_t j = 0; j < cols.size(); ++j) {
        if (j) {
          names += ", ";
          marks += ", ";
        }
        names += quoteIdentifier(cols[j]);
        marks += "?" + std::to_string(j + 1);
      }
      sql += " (" + names + ") values (" + marks + ")";
    }
    Statement st(h, sql);
    st.bindAll(vals);
    // A constraint failure throws out of step and leaves the edit pending, so the caller can
    // change values and call update again.
    st.step();
    Impl::Row row;
    // The new record's key is the connection's last inserted rowid.
    row.rowid = sqlite3_last_insert_rowid(h);
    row.values.assign(m.names.size(), std::monostate{});
    m.refresh(row);  // picks up column defaults
    // The new record goes to the end of the set whatever the query's order or filter, and the
    // position does not move.
    m.rows.push_back(std::move(row));
    m.lastModified = m.rows.back().rowid;
    // A set at its end stays at its end: the new record follows the last one.
    if (m.place == Impl::Place::Eof) m.index = m.size();
  } else {
    // Edit mode needs a current record; any move cancels the edit, so this is still the record
    // edit() read.
    auto& row = m.current();
    if (!cols.empty()) {
      std::string sql = "update " + quoteIdentifier(m.table) + " set ";
      for (size_t j = 0; j < cols.size(); ++j) {
        if (j) sql += ", ";
        sql += quoteIdentifier(cols[j]) + " = ?" + std::to_string(j + 1);
      }
      sql += " where rowid = ?" + std::to_string(cols.size() + 1);
      Statement st(h, sql);
      st.bindAll(vals);
      st.bind(static_cast<int>(cols.size()) + 1, row.rowid);
      st.step();
      // When no row changed, the record was deleted after edit(); it is marked gone and the edit
      // stays pending.
      if (sqlite3_changes(h) == 0) {
        row.gone = true;
        throw DbError(kRecordDeleted, "Record is deleted.");
      }
    }
    // The re-read after the write shows the values as the table stores them.
    m.refresh(row);
    m.lastModified = row.rowid;
  }
  m.cancelPending();
}

void Recordset::cancelUpdate() {
  auto& m = checked(impl_);
  if (m.mode == Impl::EditMode::None)
    throw DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  m.cancelPending();
}

void Recordset::deleteCurrent() {
  auto& m = checked(impl_);
  if (!m.updatable()) throw DbError(kReadOnly, "Cannot update. Database or object is read-only.");
  auto& row = m.current();
  if (!m.live()) throw objectInvalid();
  m.cancelPending();
  // The delete runs even when another statement already removed the row; either way the record
  // leaves the set.
  Statement st(m.db->handle(), "delete from " + quoteIdentifier(m.table) + " where rowid = ?1");
  st.bind(1, row.rowid);
  st.step();
  // The next record moves into index; with place Deleted, moveNext goes to it and movePrevious to
  // the one before.
  m.rows.erase(m.rows.begin() + m.index);
  m.place = Impl::Place::Deleted;
}

bool Recordset::hasColumn(std::string_view column) const {
  const auto& m = checked(impl_);
  for (const auto& n : m.names)
    if (equalsNoCase(n, column)) return true;
  return false;
}

const std::vector<std::string>& Recordset::columnNames() const { return checked(impl_).names; }

Value Recordset::valueAt(size_t column) const {
  auto& m = checked(impl_);
  if (column >= m.names.size())
    throw DbError(kItemNotFound,
                  "Item not found in this collection. (" + std::to_string(column) + ")");
  // During an edit, values come from the buffer, so a value that was set reads back before update.
  if (m.mode != Impl::EditMode::None) return m.buffer[column];
  // Outside an edit there must be a current record, or no current record is thrown.
  return m.current().values[column];
}

Value Recordset::value(std::string_view column) const {
  auto& m = checked(impl_);
  int col = m.columnIndex(column);
  if (m.mode != Impl::EditMode::None) return m.buffer[static_cast<size_t>(col)];
  return m.current().values[static_cast<size_t>(col)];
}

std::string Recordset::text(std::string_view column) const { return valueText(value(column)); }

bool Recordset::isNull(std::string_view column) const {
  return std::holds_alternative<std::monostate>(value(column));
}

void Recordset::set(std::string_view column, const Value& v) {
  auto& m = checked(impl_);
  int col = m.columnIndex(column);
  if (m.mode == Impl::EditMode::None)
    throw DbError(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  // The column is marked dirty so that update writes it to its base column.
  m.buffer[static_cast<size_t>(col)] = v;
  m.dirty[static_cast<size_t>(col)] = true;
}

bool Recordset::updatable() const { return checked(impl_).updatable(); }

void Recordset::moveLastModified() {
  auto& m = checked(impl_);
  if (m.lastModified) {
    // A linear search by rowid; when no record of the set has that rowid, no current record is
    // thrown.
    for (long i = 0; i < m.size(); ++i) {
      if (m.rows[static_cast<size_t>(i)].rowid == *m.lastModified) {
        m.goTo(i);
        return;
      }
    }
  }
  throw noCurrentRecord();
}

void Recordset::requery() {
  auto& m = checked(impl_);
  if (!m.live()) throw objectInvalid();
  // Runs the same SQL with the same parameters again and starts over at the first record.
  m.load();
}

// After close, every other member throws object invalid.
void Recordset::close() { impl_.reset(); }

// ---- backup -----------------------------------------------------------------

bool isSoundDatabase(const std::string& path) {
  try {
    // Opened read-only; any failure at any step, including a missing file or one that is not a
    // database, answers false.
    auto database = Database::open(path, Database::Mode::ReadOnly);
    auto check = database->openRecordset("pragma integrity_check");
    // integrity_check returns a single row "ok" for a sound file, and otherwise lines that
    // describe the problems.
    if (check.eof() || check.text("integrity_check") != "ok") return false;
    auto tables =
        database->openRecordset("select count(*) as n from sqlite_master where type = 'table'");
    // A database without any table does not count as sound.
    return !tables.eof() && tables.text("n") != "0";
  } catch (const std::exception&) {
    return false;
  }
}

void backupTo(Database& source, const std::string& destinationPath) {
  namespace fs = std::filesystem;
  sqlite3* src = source.handle();
  if (!src) throw objectInvalid();
  // Write beside the destination first, so that a failed copy never leaves a
  // half-written file under the real name.
  std::string temp = destinationPath + ".part";
  std::error_code ec;
  // A .part file left by an earlier failure is removed first, so the copy starts from an empty
  // file.
  fs::remove(temp, ec);
  sqlite3* dest = nullptr;
  int rc =
      sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Builds the error from dest before closing it, then deletes the temporary file; when dest is
  // null, the generic text for the code is used.
  auto fail = [&](int code) {
    DbError err = sqliteError(dest, code, "copying to " + destinationPath);
    sqlite3_close_v2(dest);
    fs::remove(temp, ec);
    return err;
  };
  if (rc != SQLITE_OK) throw fail(rc);
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
  if (!b) throw fail(sqlite3_errcode(dest));
  // Another process writing the source makes us wait a little, not forever.
  int waits = 0;
  do {
    // -1 copies every page in one step. A busy or locked step sleeps 50 ms and tries again, until
    // 100 busy answers, about five seconds of sleeping, end the loop.
    rc = sqlite3_backup_step(b, -1);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
  } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < 100));
  // finish is always called to free the backup object, even after a failed step.
  int finish = sqlite3_backup_finish(b);
  // A failed step is reported before any failure of finish.
  if (rc != SQLITE_DONE) throw fail(rc);
  if (finish != SQLITE_OK) throw fail(finish);
  // dest is closed before the rename, so everything is written first; a failed close removes the
  // temporary file.
  rc = sqlite3_close(dest);
  dest = nullptr;
  if (rc != SQLITE_OK) {
    fs::remove(temp, ec);
    throw DbError(kGeneralError, "Could not finish the copy " + destinationPath);
  }
  // rename puts the copy under the real name in one step, replacing any file already there.
  fs::rename(temp, destinationPath, ec);
  if (ec) {
    std::string reason = ec.message();
    fs::remove(temp, ec);
    throw DbError(kInvalidPath, "Could not write " + destinationPath + ": " + reason);
  }
}

}  // namespace tubrix::db
