// The settings file of --config comes from outside: any bytes give messages and a configuration
// made of the shipped values and whatever fitted, never a crash.
#include "engine/core/GameFiles.h"
#include "engine/sdk/Config.h"
#include "support/TempDir.h"

#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    static const testsupport::TempDir folder("furrowdale-fuzz-config");
    const auto file = folder.path() / "config.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto noEnvironment = [](const std::string&) -> std::optional<std::string> {
        return std::nullopt;
    };
    ConfigLoad load = loadConfig({gameContentDir() / "config.json", file}, noEnvironment);
    (void)load.config.pageAddresses();
    return 0;
}
