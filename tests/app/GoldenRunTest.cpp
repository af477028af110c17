// The golden run: the first 60 s of level 2 played from a recorded input script give the same
// event log and state hash as when the script was recorded. Any change in what a frame does (the
// game's logic, the vehicle physics, the order of things in a frame) shows up here.
//
// FURROW_REGOLD=1 records the script anew with the autopilot and writes the expected files into
// tests/fixtures/golden; the replay check then runs on what was just written.
#include "LevelRun.h"

#include "app/InputScript.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/StateHash.h"
#include "engine/input/InputState.h"
#include "engine/kit/DrivingKit.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fieldwork/LookAtGuide.h"
#include "game/fieldwork/combinerScript.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace furrow::apptest {
namespace {

// Holds the three files of the recording: level2.inputs, level2.events and level2.hash. record()
// writes them and the replay test reads them back.
const std::filesystem::path kGolden = FURROW_FIXTURES "/golden";
// The log and the hash both depend on where the run stops, so another length needs a new
// recording.
constexpr long kFrames = 1800; // 60 s of 1/30-s frames
constexpr int kLevel = 2;

// A file that can't be opened reads as an empty string, which is how the replay test notices that
// there is no script.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so a
// readFile() right after it sees the whole text.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One line each time something the level shows changes, with its frame.
class EventLog {
  public:
    // Runs once before the first frame and once after each one. The order of the checks is the
    // order of lines within a frame, so moving one changes the log even when the game plays the
    // same.
    void observe(LevelRun& r) {
        World& w = *r.w;
        // Set before any check, because see() puts it in front of each line.
        frame_ = w.time().frameCount();
        see("scene", w.activeSceneName());
        furrowdale::GameLogic* g = w.findObjectOfType<furrowdale::GameLogic>();
        if (!g) {
            return;
        }
        // A missing object logs the same as an empty text or a hidden button, so the log has a
        // line for it from the start.
        see("status", g->GameState ? g->GameState->text : "");
        see("attach button", g->attachButton && g->attachButton->activeSelf() ? "shown" : "hidden");
        see("detach button", g->DEattachButton && g->DEattachButton->activeSelf() ? "shown" : "hidden");
        see("objective panel", g->objectivePanel && g->objectivePanel->activeSelf() ? "shown" : "hidden");
        // Rounded to four decimals, so a change that rounds to the same figure adds no line.
        see("progress bar", g->ProgressBar ? fixed(g->ProgressBar->fillAmount, 4) : "");
        see("level over", g->onceTimeComp ? "yes" : "no");
        const auto& stage = furrowdale::combinerScript::flags(w);
        see("field finished", stage.onceTime ? "yes" : "no");
        // One digit per stage flag, in order: true, false, true reads "101".
        std::string flags;
        for (bool b : stage.eventbool) {
            flags += b ? '1' : '0';
        }
        see("stage flags", flags);
        DrivingKit* kit = DrivingKit::find(w);
        Object* vehicle = kit ? kit->activeObject() : nullptr;
        auto* implement = vehicle ? vehicle->getComponent<furrowdale::combinerScript>() : nullptr;
        if (implement) {
            see("implement", implement->IsMachineAttached ? "attached" : "not attached");
            see("pieces worked", std::to_string(implement->counterOfProgress));
            if (auto* arrow = implement->ArrowguideScript.get()) {
                see("arrow", std::string(arrow->object().activeSelf() ? "shown" : "hidden") +
                                 " at waypoint " + std::to_string(arrow->index()));
            }
        }
        // Every 150 frames is every 5 s. These lines bypass see(), so a vehicle standing still is
        // logged too. A vehicle is found only through the kit, so the kit needs no check of its
        // own here.
        if (vehicle && frame_ % 150 == 0) {
            const Vec3 p = vehicle->transform().position();
            lines_.push_back(std::to_string(frame_) + " vehicle at " + fixed(p.x, 1) + " " + fixed(p.z, 1) +
                             ", " + fixed(kit->activeSpeed(), 1) + " km/h");
        }
        // events_ counts the events already logged, so only the new tail is added: with 2 logged
        // and 5 in the list, entries 2, 3 and 4 follow.
        if (auto* sdk = SdkServices::find(w); sdk && sdk->analytics()) {
            const auto events = sdk->analytics()->eventsThisRun();
            for (std::size_t i = events_; i < events.size(); ++i) {
                lines_.push_back(std::to_string(frame_) + " event " + events[i]);
            }
            events_ = events.size();
        }
    }
    std::string text() const {
        std::string out;
        for (const auto& l : lines_) {
            out += l + "\n";
        }
        return out;
    }

  private:
    // The first value seen under a label is logged even when empty, later ones only when they
    // differ from the last: hidden, hidden, shown gives two lines.
    void see(const std::string& what, const std::string& value) {
        auto [it, added] = last_.try_emplace(what, value);
        if (added || it->second != value) {
            it->second = value;
            lines_.push_back(std::to_string(frame_) + " " + what + ": " + value);
        }
    }
    long frame_ = 0;
    std::map<std::string, std::string> last_;
    std::vector<std::string> lines_;
    std::size_t events_ = 0;
};

// Both strings are exactly what goes into the files, so replay and recording compare as plain
// text.
struct Outcome {
    std::string events;
    std::string hash;
};

// Sixty seconds of level 2; `act` sets up who gives the inputs, `done` looks at the world at the
// end, while it still exists.
template <class Act, class Done = void (*)(World&)>
Outcome playLevel2(
    Act&& act, Done&& done = [](World&) {}) {
    LevelRun r(kLevel, [](IntStore& s) { s.set(prefs::clear, kLevel); });
    // The source of inputs is in place before the first frame, so it can act from the start of the
    // run.
    act(*r.w);
    EventLog log;
    log.observe(r);
    while (r.w->time().frameCount() < kFrames) {
        r.frame();
        log.observe(r);
    }
    char hash[32];
    // Padded to 16 hex digits so the text has one width, and taken before `done` runs, so nothing
    // done there can alter it.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(*r.w)));
    done(*r.w);
    return {log.text(), std::string(hash) + "\n"};
}

// The expected log and hash come from the autopilot's own run, so the replay has to match play
// driven by the autopilot, not an earlier replay.
void record() {
    std::vector<app::ScriptLine> script;
    Outcome o = playLevel2([&](World& w) {
        app::Autopilot& pilot = app::Autopilot::install(w);
        // Hooked up before the autopilot is enabled, so its first action is recorded too. The
        // script outlives the world that the callback belongs to.
        pilot.onAction = [&](long frame, const std::string& a) {
            script.push_back({frame, a});
        };
        pilot.setEnabled(true);
    });
    writeFile(kGolden / "level2.inputs",
              "# Level 2, the first 60 s as the autopilot played it: <frame> <action>, 1/30-s frames.\n" +
                  app::formatScript(script));
    writeFile(kGolden / "level2.events", o.events);
    writeFile(kGolden / "level2.hash", o.hash);
}

TEST(GoldenRun, TheRecordedFirstMinuteOfLevelTwoPlaysTheSameWay) {
    // After recording, the test carries on and replays the new files.
    if (std::getenv("FURROW_REGOLD")) {
        record();
    }
    const std::string scriptText = readFile(kGolden / "level2.inputs");
    ASSERT_FALSE(scriptText.empty()) << "no recorded script in " << kGolden
                                     << " (FURROW_REGOLD=1 records one)";
    std::string why;
    auto script = app::parseScript(scriptText, why);
    ASSERT_TRUE(script) << why;
    ASSERT_GT(script->size(), 20u);

    app::InputScriptPlayer* player = nullptr;
    std::vector<std::string> faults;
    Outcome o = playLevel2([&](World& w) { player = &app::InputScriptPlayer::install(w, *script); },
                           [&](World&) { faults = player->faults(); }); // the player ends with its world
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();

    const std::string wantEvents = readFile(kGolden / "level2.events");
    const std::string wantHash = readFile(kGolden / "level2.hash");
    // Any difference in the text counts. The actual results go to the working directory and the
    // recording stays as it was.
    if (o.events != wantEvents || o.hash != wantHash) {
        const auto out = std::filesystem::current_path();
        writeFile(out / "level2.actual.events", o.events);
        writeFile(out / "level2.actual.hash", o.hash);
        ADD_FAILURE() << "the replay differs from the recording; this run's log and hash are in "
                      << (out / "level2.actual.events") << " and " << (out / "level2.actual.hash")
                      << ", to compare with " << kGolden;
    }
    // The recording reached the field: the minute is worth comparing.
    EXPECT_NE(wantEvents.find("implement: attached"), std::string::npos);
    EXPECT_NE(wantEvents.find("pieces worked: 10"), std::string::npos);
}

TEST(InputScript, ReadsWhatItWritesAndRefusesBrokenLines) {
    // Two actions share frame 3: equal frames are accepted, and only a step back, such as 7 then 5
    // below, is refused.
    const std::vector<app::ScriptLine> lines{{3, "hold throttle"}, {3, "steer -0.25"}, {9, "click A/B"}};
    std::string why;
    EXPECT_EQ(app::parseScript("# comment\n\n" + app::formatScript(lines), why), lines);
    EXPECT_EQ(app::parseScript("7 hold throttle\n5 release throttle\n", why), std::nullopt);
    EXPECT_EQ(why, "line 2: frame 5 comes before frame 7");
    EXPECT_EQ(app::parseScript("soon hold throttle\n", why), std::nullopt);
    EXPECT_EQ(why, "line 1: expected \"<frame> <action>\", got 'soon hold throttle'");

    // An empty scene is enough here: applyAction() returns its complaint as text, and an empty
    // string means the action was taken.
    World w;
    w.startEmptyScene("script");
    EXPECT_EQ(app::applyAction(w, "steer fast"), "steer: 'fast' is not a number");
    EXPECT_EQ(app::applyAction(w, "click Nowhere"), "click: no object 'Nowhere'");
    EXPECT_EQ(app::applyAction(w, "honk horn"), "unknown action 'honk'");
    EXPECT_EQ(app::applyAction(w, "ad close"), "ad close: no full-screen ad with its close button on screen");
    EXPECT_EQ(app::applyAction(w, "hold throttle"), "");
    // The hold shows at once, without a frame being run.
    EXPECT_TRUE(InputState::find(w)->held("throttle"));
}

} // namespace
} // namespace furrow::apptest
