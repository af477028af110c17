#pragma once

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace furrow::test {

// The shared temporary folder, with a listing of what the store left in it.
class TempDir : public testsupport::TempDir {
  public:
    TempDir() : testsupport::TempDir("furrow-store") {}

    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path())) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Runs SQL on a file over a connection of its own, as a hand editing the file would;
// returns the first column of every row as text.
inline std::vector<std::string> rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    auto collect = [](void* out, int columns, char** values, char**) {
        if (columns > 0) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
        }
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

// A log sink that keeps every line.
struct LogLines {
    std::vector<std::string> lines;
    auto sink() {
        return [this](const std::string& line) {
            lines.push_back(line);
        };
    }
};

} // namespace furrow::test
