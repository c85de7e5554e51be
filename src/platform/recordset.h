// A small recordset layer over SQLite with the operations the program relies
// on: navigation with BOF/EOF, find first, add/edit/update/delete, fields by
// name. Values from users always go in as bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tubrix::db {

// Engine error numbers the program recognises.
inline constexpr int kNoCurrentRecord = 3021;
inline constexpr int kColumnExists = 3380;
inline constexpr int kTableExists = 3010;
inline constexpr int kFileNotFound = 3024;
inline constexpr int kGeneralError = 3000;
// Further numbers the old engine used for the same situations.
inline constexpr int kInvalidArgument = 3001;    // absolute position out of range
inline constexpr int kUpdateWithoutEdit = 3020;  // update/set/cancelUpdate without addNew or edit
inline constexpr int kReadOnly = 3027;           // database or recordset cannot be updated
inline constexpr int kInvalidPath = 3044;        // a new file cannot be made there
inline constexpr int kTableNotFound = 3078;
inline constexpr int kRecordDeleted = 3167;       // the record went away under the recordset
inline constexpr int kLocked = 3260;              // another process holds the file
inline constexpr int kItemNotFound = 3265;        // no column of that name
inline constexpr int kUnrecognizedFormat = 3343;  // not a database file
inline constexpr int kObjectInvalid = 3420;       // closed database or recordset

class DbError : public std::runtime_error {
 public:
  DbError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Null, whole number, real number or text.
using Value = std::variant<std::monostate, int64_t, double, std::string>;
std::string valueText(const Value& v);  // null -> "", numbers as number text

class Recordset;

// One row of a forward-only read (Database::forEachRow), valid during the
// call that hands it over.
class RowView {
 public:
  int columnCount() const;
  Value value(int column) const;
  std::string text(int column) const;  // null -> "", numbers as number text

 private:
  friend class Database;
  explicit RowView(sqlite3_stmt* st) : st_(st) {}
  sqlite3_stmt* st_;
};

class Database : public std::enable_shared_from_this<Database> {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  // Opens an existing database file; a missing file is DbError kFileNotFound.
  static std::shared_ptr<Database> open(const std::string& path, Mode mode = Mode::ReadWrite);
  // Creates the file when it is missing.
  static std::shared_ptr<Database> create(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& path() const { return path_; }
  bool isOpen() const { return db_ != nullptr; }
  bool isReadOnly() const { return readOnly_; }
  void close();

  // Executes a statement with bound parameters (?1, ?2 ... or ?).
  void execute(std::string_view sql, const std::vector<Value>& params = {});
  // The rows of a query as plain values, read in one pass (no recordset, no
  // re-reads): for lists that only need the values.
  std::vector<std::vector<Value>> selectRows(std::string_view sql,
                                             const std::vector<Value>& params = {});
  // Opens a recordset over the rows of a query. A query over one table
  // ("select * from T ...") is updatable: edits are written back by rowid.
  Recordset openRecordset(std::string_view sql, const std::vector<Value>& params = {});
  // Hands each row of a select query to `each` as it is read: for lists that
  // are read once from start to end, without a recordset's copy of the rows.
  void forEachRow(const std::string& sql, const std::vector<Value>& params,
                  const std::function<void(const RowView&)>& each);

  bool tableExists(std::string_view table);
  bool columnExists(std::string_view table, std::string_view column);  // case-insensitive
  std::vector<std::string> columns(std::string_view table);
  // ALTER TABLE ... ADD COLUMN; DbError kColumnExists when it is there already.
  // The old type name "memo" becomes TEXT so that long texts stay texts.
  void addColumn(std::string_view table, std::string_view column, std::string_view type);
  // CREATE TABLE; DbError kTableExists when it is there already.
  void createTable(std::string_view table, std::string_view columnsSql);

  // A number that changes when another connection (of this process or
  // another) has written to the file since it was last asked.
  int64_t dataVersion();

  // True when the file this connection has open is no longer the one under
  // its path: another process renamed a new file over it (a compaction or a
  // restore), and what is written here would never reach that file.
  bool fileReplaced() const;
  // Opens the path again (the file now under it), as it was opened first.
  void reconnect();
  // How long a statement waits for another writer's lock before it fails
  // (2 seconds unless set); kept across reconnect().
  void setBusyTimeout(int milliseconds);

  sqlite3* handle() const { return db_; }

 private:
  Database();
  void connect(int flags, bool missingIsNotFound);
  friend class Transaction;
  friend class Recordset;
  sqlite3* checkedHandle() const;
  // The statement of a query text from the cache below, prepared on first
  // use; nullptr when that one is in use already (a query run while another
  // run of it is still stepping).
  sqlite3_stmt* cachedStatement(const std::string& sql, bool** inUse);
  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  int flags_ = 0;
  int busyMs_ = 2000;
  // The recordsets' queries, each prepared once for the life of the
  // connection and reset after every use.
  struct PreparedCache;
  std::unique_ptr<PreparedCache> prepared_;
};

// A write of several rows that must land whole or not at all. Begins an
// immediate transaction (the write lock is taken at once, so a busy file
// fails here rather than half-way); commit() makes it last; leaving the scope
// without commit() (an exception, an early return) rolls every change back.
// Once the lock is held the file cannot be replaced under it (whoever
// replaces a file holds a WriterExclusion); when it was replaced before, the
// connection is opened again on the new file first, so a commit never lands
// in a file that is no longer there.
// Transactions do not nest: a second guard on the same database while one is
// open is DbError kGeneralError.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  bool committed() const { return done_; }

 private:
  Database& db_;
  bool done_ = false;
};

// Keeps every other writer of a database out while it lives, in this process
// and in any other: it holds the engine's write lock (readers go on) on the
// file that is under the path when the lock is granted. Whoever replaces a
// database file (compaction, restore) holds it from the copy through the
// rename, so no commit can fall between the two and be lost with the old file.
// Waits up to waitMs for a running write; then DbError kLocked saying the file
// is in use, or kFileNotFound when there is no file.
class WriterExclusion {
 public:
  WriterExclusion(const std::string& path, int waitMs);
  ~WriterExclusion();
  WriterExclusion(const WriterExclusion&) = delete;
  WriterExclusion& operator=(const WriterExclusion&) = delete;
  const std::string& path() const { return path_; }
  // Lets go of the lock now (the destructor does it otherwise).
  void release() noexcept;

 private:
  std::string path_;
  std::shared_ptr<Database> db_;
};

class Recordset {
 public:
  Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  bool bof() const;
  bool eof() const;
  // Moving past BOF/EOF that is already reached, or moving in an empty set,
  // is DbError kNoCurrentRecord, as the old engine did.
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  long recordCount() const;
  long absolutePosition() const;  // -1 when there is no current record
  void setAbsolutePosition(long position);

  // Finds the first record whose columns equal the values (exact, case
  // sensitive); when none matches the position stays and noMatch() is true.
  bool findFirst(const std::vector<std::pair<std::string, Value>>& criteria);
  bool noMatch() const;

  void addNew();
  void edit();
  void update();  // writes the added or edited record
  void cancelUpdate();
  void deleteCurrent();

  bool hasColumn(std::string_view column) const;  // case-insensitive
  const std::vector<std::string>& columnNames() const;
  Value value(std::string_view column) const;       // DbError 3021 without current record
  Value valueAt(size_t column) const;               // by position in columnNames()
  std::string text(std::string_view column) const;  // null -> ""
  bool isNull(std::string_view column) const;
  void set(std::string_view column, const Value& v);  // between addNew/edit and update

  // True when addNew/edit/deleteCurrent can write back (a query over one
  // table of a database opened for writing).
  bool updatable() const;
  // Makes the record added or edited last current (after update the record
  // that was current before addNew stays current, as in the old engine).
  void moveLastModified();
  // Runs the query again; the first record becomes current.
  void requery();

  void close();
  bool isOpen() const { return impl_ != nullptr; }

 private:
  friend class Database;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Copies an open database into a new file with SQLite's backup API.
void backupTo(Database& source, const std::string& destinationPath);

// True when the file opens as a database, passes the engine's integrity check
// and holds at least one table. A zero-length or foreign file opens as an
// empty database, which is no copy of ours worth keeping or bringing back.
bool isSoundDatabase(const std::string& path);

}  // namespace tubrix::db
