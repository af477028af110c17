/*
 * Deleters that close a connection, deferred while statements remain, and finalize a statement.
 */
#include "engine/store/SqliteHandle.h"

#include <sqlite3.h>

namespace furrow {

void SqliteClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

} // namespace furrow
