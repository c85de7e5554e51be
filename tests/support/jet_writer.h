// A small writer of Jet 4 database files for the tests: enough of the format
// for a reader to find the tables and read their rows (header page with its
// masked area, the MSysObjects catalogue, table definitions, data pages and
// usage maps). No indexes, no long-value pages: memo texts are stored inside
// the row, so each row must fit on one page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tubrix::test::jet {

enum class Type : uint8_t {
  Bool = 0x01,
  Byte = 0x02,
  Int = 0x03,   // 16 bits
  Long = 0x04,  // 32 bits
  Double = 0x07,
  DateTime = 0x08,  // days since 30 December 1899
  Text = 0x0A,
  Ole = 0x0B,  // long binary; written as null only
  Memo = 0x0C,
};

struct Column {
  std::string name;
  Type type = Type::Text;
};

// A cell: null, or a value of the column's kind (bool, whole number, double,
// UTF-8 text).
using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::vector<Value>> rows;
};

struct Options {
  // A database password (the file stays readable; only the header says so).
  std::string password;
  // The page encoding key of an "encrypted" file; 0 for none.
  uint32_t encodingKey = 0;
};

inline constexpr size_t kPageSize = 4096;

// Where the writer put each table, for tests that damage a page.
struct Placed {
  std::string table;
  size_t tdefPage = 0;
  size_t firstDataPage = 0;
  size_t dataPages = 0;
};

// The file's bytes. Throws std::invalid_argument for a row that cannot fit on
// a page or a value that does not suit its column.
std::vector<uint8_t> write(const std::vector<Table>& tables, const Options& options = {},
                           std::vector<Placed>* placed = nullptr);
void writeFile(const std::string& path, const std::vector<Table>& tables,
               const Options& options = {}, std::vector<Placed>* placed = nullptr);

}  // namespace tubrix::test::jet
