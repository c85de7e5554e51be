// Build-time tool: creates a SQLite database from SQL text files.
//   tubrix-mkdb OUT.mdb IN.sql [IN.sql ...]
#include <sqlite3.h>

#include <fstream>
#include <iostream>
#include <sstream>

// Runs the SQL files in the given order against one database. The first failing file closes and
// deletes the partly built output and exits with 1; bad usage exits with 2.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tubrix-mkdb OUT.mdb IN.sql...\n";
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK) {
    std::cerr << "cannot create " << argv[1] << ": " << sqlite3_errmsg(db) << "\n";
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    // Each file is read whole, and sqlite3_exec runs every statement in it.
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << argv[i] << "\n";
      return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    char* err = nullptr;
    if (sqlite3_exec(db, ss.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::cerr << argv[i] << ": " << (err ? err : "error") << "\n";
      sqlite3_free(err);
      sqlite3_close(db);
      std::remove(argv[1]);
      return 1;
    }
  }
  sqlite3_close(db);
  return 0;
}
