/*
 * Loads the same content through a plain folder, through SDL file streams and through an in-memory
 * archive, and expects the same scenes and equally clear faults from each. The archive is a map
 * from path to bytes, served to SdlStreamReader by a function that opens a stream on an entry.
 * Scenes are compared as flat lists of object paths; missing and broken files are compared by the
 * messages that prepare, build and loadConfig leave behind.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneTestWorld.h"
#include "engine/scene/SdlStreamReader.h"
#include "engine/sdk/Config.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace furrow::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Every file of a folder, by its path inside it: what an app package's assets hold.
std::map<std::string, std::string> archiveOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // Keys carry the "content/" root that archiveReader gives its reader, and forward
            // slashes on every platform, so scenes/basic.json is found as
            // content/scenes/basic.json.
            files["content/" + entry.path().lexically_relative(root).generic_string()] = bytes.str();
        }
    }
    return files;
}

// The reader keeps a reference to the map, and its streams read the map's bytes in place without
// copying them. The map must therefore outlive the reader and stay unchanged while a stream is
// open. A path not in the map gives a null stream, which reads as a missing file.
std::shared_ptr<SdlStreamReader> archiveReader(const std::map<std::string, std::string>& archive) {
    return std::make_shared<SdlStreamReader>("content", [&archive](const std::string& path) -> SDL_RWops* {
        auto it = archive.find(path);
        return it == archive.end()
                   ? nullptr
                   : SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    });
}

// The tree of a loaded scene as "path" lines, so two loads can be compared whole.
std::vector<std::string> treeOf(World& world, const std::shared_ptr<const SceneSource>& source,
                                const std::string& scene) {
    world.setSceneSource(source);
    EXPECT_TRUE(world.loadScene(scene)) << scene;
    // loadScene only asks for the change; the frame carries it out, so the tree must be read after
    // it.
    world.frame(0.02f);
    std::vector<std::string> lines;
    world.activeScene().forEachObject([&](Object& o) {
        std::string path = o.name();
        // Walks up to the root, putting each parent's name in front: C under B under A becomes
        // "A/B/C". The component count is added so that a lost component shows too.
        for (Object* p = o.parent(); p; p = p->parent()) {
            path = p->name() + "/" + path;
        }
        lines.push_back(path + " components=" + std::to_string(o.components().size()));
    });
    return lines;
}

TEST(ContentReader, ScenesAndTemplatesLoadTheSameFromAFolderSdlStreamsAndAnArchive) {
    const auto archive = archiveOf(kValidContent);
    // Makes sure the archive holds the templates, before scenes that may need them are loaded from
    // it.
    ASSERT_TRUE(archive.count("content/templates/tractor.json"));
    for (const char* scene : {"basic", "templated", "grid"}) {
        SCOPED_TRACE(scene);
        SceneTestWorld t(kValidContent);
        auto fromFolder = treeOf(t.world, std::make_shared<SceneFileSource>(kValidContent), scene);
        // Two empty trees would compare equal, so the reference tree must hold something.
        ASSERT_FALSE(fromFolder.empty());
        // SDL's own file streams, as Android opens its assets.
        auto streams = std::make_shared<SceneFileSource>(std::make_shared<SdlStreamReader>(kValidContent));
        EXPECT_EQ(treeOf(t.world, streams, scene), fromFolder);
        auto packed = std::make_shared<SceneFileSource>(archiveReader(archive));
        EXPECT_EQ(treeOf(t.world, packed, scene), fromFolder);
    }
}

TEST(ContentReader, WhatIsMissingOrBrokenInAnArchiveIsNamedByItsPath) {
    auto archive = archiveOf(kValidContent);
    // The archive is altered before a reader is made from it: one template is taken out, and a
    // scene is added whose list never closes.
    archive.erase("content/templates/wheel.json");
    archive["content/scenes/broken.json"] = R"({"objects": [ {"name": "A"} )";
    SceneFileSource source(archiveReader(archive));
    std::vector<std::string> errors;
    EXPECT_FALSE(source.prepare("nope", errors));
    EXPECT_THAT(errors, Contains("content/scenes/nope.json: missing file"));
    // Cleared so that each check sees only the messages of its own step.
    errors.clear();
    EXPECT_FALSE(source.prepare("broken", errors));
    EXPECT_THAT(errors, Contains(HasSubstr("content/scenes/broken.json: malformed JSON at line 1")));
    errors.clear();
    auto prepared = source.prepare("templated", errors);
    World world;
    world.log().setEcho(false);
    Scene scene(world, "templated");
    // The missing template may stop either step: both a null result from prepare and a failed
    // build pass. The && keeps a null result from being dereferenced.
    EXPECT_FALSE(prepared && source.build(*prepared, scene, errors));
    EXPECT_THAT(errors, Contains(HasSubstr("wheel")));
}

TEST(ContentReader, SettingsComeThroughTheReaderAndAFolderIsNoFile) {
    std::map<std::string, std::string> archive = {
        {"content/config.json", R"({"pages": {"store": "https://store.example.com/apps/furrowdale"}})"}};
    auto reader = archiveReader(archive);
    ConfigLoad load = loadConfig(*reader, {"config.json"}, nullptr);
    EXPECT_EQ(load.config.pageAddresses().front(), "https://store.example.com/apps/furrowdale");
    ConfigLoad missing = loadConfig(*reader, {"other.json"}, nullptr);
    EXPECT_THAT(missing.messages, Contains(HasSubstr("config other.json: missing file")));

    testsupport::TempDir dir;
    // A folder with the name of a scene file. Reading it gives Unreadable, not Missing, because
    // something is there, yet exists() answers false since it is no file.
    std::filesystem::create_directories(dir.path() / "scenes" / "folder.json");
    DirectoryReader folder(dir.path());
    EXPECT_EQ(folder.read("scenes/folder.json").status, ContentReader::Status::Unreadable);
    EXPECT_EQ(folder.read("scenes/none.json").status, ContentReader::Status::Missing);
    EXPECT_FALSE(folder.exists("scenes/folder.json"));
}

} // namespace
} // namespace furrow::test
