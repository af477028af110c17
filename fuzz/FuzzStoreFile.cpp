// The store file lives on the player's device, where anything can happen to it: whatever bytes
// it holds, opening gives a working store, and a value stored then reads back after a reopen.
#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    static const testsupport::TempDir folder("furrowdale-fuzz-store");
    const std::filesystem::path dir = folder.path() / "data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "progress.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    bool persistent = false;
    {
        SqliteStore store(file, [](const std::string&) {});
        for (const char* key : {"coins", "LevelReal", "clear", "car"}) {
            (void)store.getOr(key, -1);
            (void)store.has(key);
        }
        store.set("coins", 1234);
        persistent = store.persistent();
        if (store.get("coins") != 1234) {
            std::abort();
        }
    }
    if (persistent) {
        SqliteStore again(file, [](const std::string&) {});
        if (again.get("coins") != 1234) {
            std::abort(); // stored and lost
        }
    }
    return 0;
}
