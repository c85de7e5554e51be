// Reading the Access (Jet) databases of the old program through libmdb. The
// file is checked before anything is read from it: a file that is not a Jet
// database, is protected by a password or encrypted, or whose pages do not
// add up is refused with a message the user can act on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tubrix::import {

// A file the import refuses; what() is the message for the user.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the file starts like a Jet 3 or Jet 4 database (the header only).
bool looksLikeJet(const std::string& path);

// One row as texts: null for an empty cell. Numbers as the old program
// turned them into text ("36000", "10.5444": 15 significant digits, 7 for a
// Single), Yes/No as "-1"/"0", dates as "M/D/YYYY".
using JetRow = std::vector<std::optional<std::string>>;

class JetFile {
 public:
  // Throws ImportError when the file is refused.
  explicit JetFile(const std::string& path);
  ~JetFile();
  JetFile(const JetFile&) = delete;
  JetFile& operator=(const JetFile&) = delete;

  // The user tables, in catalogue order.
  std::vector<std::string> tables() const;
  // The table's name as the file spells it; nullopt when there is none
  // (names compared without regard to case, as Access does).
  std::optional<std::string> findTable(std::string_view name) const;
  // The column names of a table, in the order of its definition.
  std::vector<std::string> columns(std::string_view table) const;
  // The number of rows the table's definition records.
  long rowCount(std::string_view table) const;
  // Calls row() for every row; the values are in the order of columns().
  // Throws ImportError when fewer rows can be read than the definition
  // records (a damaged page), after the rows that could be read.
  void forEachRow(std::string_view table, const std::function<void(const JetRow&)>& row) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tubrix::import
