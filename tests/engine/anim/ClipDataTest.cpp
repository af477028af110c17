/*
 * Checks how clips are read from JSON, written back, loaded from a directory and stored in a
 * component field. A clip with a fault comes back as null along with messages that name the clip
 * and the entry, and the tests compare those messages as text, so rewording one means changing it
 * here too. The last test follows clips from files into the library and from there, by name, into
 * an Animator's list. No frames are stepped, and curves are sampled directly.
 */
#include "AnimTestTypes.h"

#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace furrow;
using namespace furrow::animtest;

namespace {

// Also fails the calling test if a clip is returned at all, since a faulty clip must be rejected
// and not merely reported. The text must still be well-formed JSON, because parse() throws
// otherwise.
std::vector<std::string> faults(const std::string& json) {
    std::vector<std::string> errors;
    auto clip = AnimationClip::fromJson(nlohmann::json::parse(json), errors);
    EXPECT_EQ(clip, nullptr) << json;
    return errors;
}

// Knows the library's names; references are not used by clips.
class NamesContext final : public FieldContext {
  public:
    // Keeps a reference to the catalog, so the world that owns it must outlive this context.
    explicit NamesContext(const AssetCatalog& assets) : assets_(assets) {}
    void error(const std::string& m) override { errors.push_back(m); }
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)>) override {}
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return assets_.has(kind, name);
    }
    std::vector<std::string> errors;

  private:
    const AssetCatalog& assets_;
};

} // namespace

// The clip gives no duration, so it takes the time of its latest key, 2 s. The events are listed
// with the later one first and must come out sorted by time.
TEST(ClipData, ReadsCurvesEventsAndDefaults) {
    auto clip = clipFrom(R"({"name": "Gate", "curves": [
        {"path": "Bar", "property": "Transform.localRotation", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 80]}]},
        {"property": "AnimTestGauge.fillAmount", "interpolation": "step",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}, {"time": 1, "value": 0.5}]}],
        "events": [{"time": 1.5, "op": "Opened"}, {"time": 0.5, "op": "AnimTestProbe.Add", "arg": 2, "path": "Bell"}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->duration, 2.0f); // the last key
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].width, 3);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].op, "AnimTestProbe.Add"); // by time
    EXPECT_EQ(std::get<int>(clip->events[0].arg), 2);

    float v[3];
    // Halfway between the keys the smooth curve is also halfway in value, 40 of 80. The next
    // sample, a quarter of the way, tells it apart from a linear curve: 12.5 instead of 20.
    clip->curves[0].sample(1.0f, v);
    EXPECT_NEAR(v[2], 40.0f, 1e-4f);
    clip->curves[0].sample(0.5f, v);
    EXPECT_NEAR(v[2], 80.0f * 0.15625f, 1e-4f); // smooth: 3u^2 - 2u^3 at u = 0.25
    const auto& steps = clip->curves[1];
    // Two keys share the time 1, and the later one wins there, giving 0.5. Just before it the
    // first key still holds, and times outside the keys take the nearest end, so -1 gives 0 and 5
    // gives 0.5.
    struct {
        float t, want;
    } samples[] = {{-1, 0}, {0.99f, 0}, {1, 0.5f}, {5, 0.5f}};
    for (auto s : samples) {
        steps.sample(s.t, v);
        EXPECT_EQ(v[0], s.want) << s.t;
    }

    // Comparing the JSON of both clips covers the whole saved form, including the worked out
    // duration and the sorted events.
    std::vector<std::string> errors;
    auto again = AnimationClip::fromJson(clip->toJson(), errors);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toJson(), clip->toJson());
}

// Each case pairs a clip with part of the message it must cause. Most give a duration so that only
// the intended fault stands out, and the shorter messages leave out the prefix with the clip's
// name.
TEST(ClipData, FaultsNameTheClipAndTheEntry) {
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"([1, 2])", "animation: expected a clip object"},
        {R"({"name": "A", "duration": 0})", "animation 'A': duration: expected a number of seconds above 0"},
        {R"({"name": "A"})", "animation 'A': needs a \"duration\" above 0"},
        {R"({"name": "A", "duration": 1, "lop": true})", "animation 'A': lop: unknown key"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "Transform.localPositon", "keys": [{"time": 0, "value": 1}]}]})",
         "animation 'A': curves[0] (Transform.localPositon): property 'Transform.localPositon': Transform "
         "has no "
         "property 'localPositon' (it has localPosition, localRotation, localScale)"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "Gauge.fill", "keys": [{"time": 0, "value": 1}]}]})",
         "property 'Gauge.fill': unknown type 'Gauge'"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.label", "keys": [{"time": 0, "value": 1}]}]})",
         "property 'AnimTestGauge.label' is a string, not a number, vector or colour"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.fillAmount.y", "keys": [{"time": 0, "value": 1}]}]})",
         "property 'AnimTestGauge.fillAmount.y': 'AnimTestGauge.fillAmount' has 1 value(s), no channel 'y'"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "Transform.localScale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
         "curves[0] (Transform.localScale).keys[0]: value must be 3 numbers for Transform.localScale"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.fillAmount",
              "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]})",
         "keys[1]: time 0.2 s comes before the previous key's"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.fillAmount", "keys": [{"time": 3, "value": 1}]}]})",
         "curves[0] (AnimTestGauge.fillAmount): key time 3 s is past the duration 1 s"},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.fillAmount", "keys": []}]})",
         "needs a non-empty list of \"keys\""},
        {R"({"name": "A", "duration": 1, "curves": [{"property": "AnimTestGauge.fillAmount", "interpolation": "cubic",
              "keys": [{"time": 0, "value": 1}]}]})",
         "interpolation: expected \"linear\", \"step\" or \"smooth\""},
        {R"({"name": "A", "duration": 1, "events": [{"time": 0.5}]})",
         "animation 'A': events[0]: needs an \"op\""},
        {R"({"name": "A", "duration": 1, "events": [{"time": -1, "op": "Ping"}]})",
         "events[0]: time -1 s is before 0"},
        {R"({"name": "A", "duration": 1, "events": [{"time": 0.5, "op": "Ping", "arg": [1]}]})",
         "events[0].arg: must be a number, boolean or string"},
        {R"({"name": "A", "duration": 1, "events": [{"time": 2, "op": "Ping"}]})",
         "event 'Ping': time 2 s is past the duration 1 s"},
    };
    // One message containing the text is enough, wherever it stands in the list, so a case may
    // raise other faults as well. On a miss only the first message is printed.
    for (const auto& c : cases) {
        auto errors = faults(c.json);
        ASSERT_FALSE(errors.empty()) << c.json;
        bool found = false;
        for (const auto& e : errors) {
            found = found || e.find(c.fault) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.json << "\n  got: " << errors.front();
    }
}

TEST(ClipData, LibraryLoadsNamedClipsAndFieldsNameOrEmbedThem) {
    World world;
    world.log().setEcho(false);
    auto& library = installMotion(world).library;
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    auto dir = std::filesystem::temp_directory_path() / ("furrow-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A file may hold a list of clips or a single one. The second entry here has no name and is
    // refused without losing Wave. Each stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the directory is read.
    std::ofstream(dir / "a.json") << R"([{"name": "Wave", "duration": 1}, {"duration": 1}])";
    std::ofstream(dir / "b.json") << R"({"name": "Nod", "duration": 0.5, "loop": true})";
    std::ofstream(dir / "c.json") << R"({"name": )";
    std::vector<std::string> errors;
    // Wave and Nod make the two loaded clips. The errors are expected in file name order, a.json
    // before c.json, and the unfinished c.json doesn't stop the rest.
    EXPECT_EQ(library.loadDirectory(dir.string(), errors), 2);
    // The directory can go before the lookups below, because the library holds the clips in
    // memory.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("a.json: animation [1]: needs a \"name\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("c.json: malformed JSON"), std::string::npos) << errors[1];
    EXPECT_TRUE(world.assets().has("animation", "Nod"));
    ASSERT_NE(library.find("Nod"), nullptr);
    EXPECT_TRUE(library.find("Nod")->loop);

    // Fetches the field through the type registry, so the test uses the registered load and save
    // instead of assigning to the member.
    const FieldInfo* clips = TypeRegistry::instance().find("Animator")->findField("clips");
    Scene& scene = world.startEmptyScene("s");
    auto* animator = scene.createObject("A").addComponent<Animator>();
    NamesContext ctx(world.assets());
    // The list mixes names from the library with clips written in place. Errors carry the index of
    // their entry, and a bad entry doesn't shift the ones after it: Inline is still found at index
    // 2 although Shake at index 1 is unknown.
    clips->load(*animator, nlohmann::json::parse(R"(["Wave", "Shake", {"name": "Inline", "duration": 2},
                                                     {"name": "Bad", "duration": -2}])"),
                ctx);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "[1] unknown animation 'Shake'");
    EXPECT_EQ(ctx.errors[1], "[3] animation 'Bad': duration: expected a number of seconds above 0");
    EXPECT_EQ(animator->clips[0].resolve(world), library.find("Wave"));
    EXPECT_EQ(animator->clips[2].clipName(), "Inline");
    // Saving keeps the form of each entry: a clip from the library goes out as its name alone, an
    // inline clip as a whole object.
    nlohmann::json saved = clips->save(*animator);
    EXPECT_EQ(saved[0], "Wave");
    EXPECT_EQ(saved[2]["duration"], 2.0);
}
