#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

// Owning handles for a connection and a prepared statement.
struct SqliteClose {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

} // namespace furrow
