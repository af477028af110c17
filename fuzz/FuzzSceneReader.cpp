// The fast half of the scene-file target: the JSON reader and the scene reader alone (nesting,
// generators, templates and overrides expanded into plans), without building or running anything,
// so thousands of inputs a second reach the limits that guard the recursive walks. Templates come
// from the game's own content.
#include "engine/core/GameFiles.h"
#include "engine/core/JsonInput.h"
#include "engine/scene/PreparedSceneFile.h"
#include "engine/scene/SceneReader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace furrow;
    static const ContentFiles files(gameContentDir());
    std::string error;
    auto doc = parseJsonInput(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!doc) {
        return 0;
    }
    PreparedSceneFile out;
    out.file = "fuzz.json";
    IdScope& scope = out.scopes.emplace_back();
    scope.file = out.file;
    SceneReader(files, out).readScene(*doc, scope);
    return 0;
}
