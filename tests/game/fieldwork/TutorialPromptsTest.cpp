// The field work's tutorial prompts, with a stand-in tutorial controller reached the way the real
// one is: by its registered field and operation names.
#include "FieldTestWorld.h"

#include "engine/core/TypeRegistry.h"

#include <map>

namespace furrowdale::fieldtest {

class FieldTestTutorial : public furrow::Behaviour {
  public:
    bool IsItTutorial = true;
    furrow::Ref<furrow::Object> tutorialImg;
    furrow::Ref<furrow::Object> DeattachytutorialObj;
    // Counts by operation name; a name never called reads as 0, because looking it up in the map
    // adds a zero entry.
    std::map<std::string, int> calls;
    void PressAttachButton() { ++calls["PressAttachButton"]; }
    void PressDettachButton() { ++calls["PressDettachButton"]; }
    void NowDeattachTrtactorMsg() { ++calls["NowDeattachTrtactorMsg"]; }
    void filedWorkDoneInTutorial() { ++calls["filedWorkDoneInTutorial"]; }
    void CheckITBanner() { ++calls["CheckITBanner"]; }
};

// The link finds members by these strings, so their spelling has to stay as it is even if a member
// is renamed.
FURROW_TYPE(FieldTestTutorial) {
    t.field("IsItTutorial", &FieldTestTutorial::IsItTutorial);
    t.field("tutorialImg", &FieldTestTutorial::tutorialImg);
    t.field("DeattachytutorialObj", &FieldTestTutorial::DeattachytutorialObj);
    t.op("PressAttachButton", &FieldTestTutorial::PressAttachButton);
    t.op("PressDettachButton", &FieldTestTutorial::PressDettachButton);
    t.op("NowDeattachTrtactorMsg", &FieldTestTutorial::NowDeattachTrtactorMsg);
    t.op("filedWorkDoneInTutorial", &FieldTestTutorial::filedWorkDoneInTutorial);
    t.op("CheckITBanner", &FieldTestTutorial::CheckITBanner);
}

namespace {

// A started level 1 with the tutorial hooked to the combiner. The level comes first, since the
// tutorial's objects are created in its scene and the combiner belongs to it; the scene owns what
// the pointers name.
struct TutorialRun {
    FieldTestWorld t;
    FieldTestTutorial* tutorial = nullptr;
    furrow::Object* prompt = nullptr;
    furrow::Object* detachHint = nullptr;

    explicit TutorialRun(bool running) {
        t.startLevel(1, "1");
        furrow::Object& o = t.w.activeScene().createObject("Tutorial");
        tutorial = o.addComponent<FieldTestTutorial>();
        tutorial->IsItTutorial = running;
        prompt = &t.w.activeScene().createObject("Prompt", &o);
        detachHint = &t.w.activeScene().createObject("DetachHint", &o);
        // The hint starts hidden and the prompt showing, so that a change to either can be seen.
        detachHint->setActive(false);
        tutorial->tutorialImg = prompt;
        tutorial->DeattachytutorialObj = detachHint;
        t.combiner().tutorialCode = TutorialLink(tutorial);
    }
    int calls(const std::string& op) { return tutorial->calls[op]; }
};

TEST(TutorialPrompts, ARunningTutorialIsPromptedOnceAtEachStage) {
    TutorialRun r(true);
    for (int i = 0; i < 3; ++i) {
        r.t.stayAt(at::kAttachZone);
    }
    EXPECT_EQ(r.calls("PressAttachButton"), 1) << "once, however long the stay";
    r.t.w.time().setTimeScale(0); // the tutorial stops time for its prompt
    ASSERT_TRUE(r.t.click(playtest::ui::kAttach));
    EXPECT_FALSE(r.prompt->activeSelf());
    EXPECT_FLOAT_EQ(r.t.w.time().timeScale(), 1.0f);
    EXPECT_EQ(r.calls("CheckITBanner"), 1);

    r.t.workUntilFinished();
    EXPECT_EQ(r.calls("filedWorkDoneInTutorial"), 1);
    EXPECT_EQ(r.calls("NowDeattachTrtactorMsg"), 1);
    EXPECT_TRUE(r.detachHint->activeSelf());

    r.t.stayAt(at::kDetachZone);
    r.t.stayAt(at::kDetachZone);
    EXPECT_EQ(r.calls("PressDettachButton"), 1);
    // The attach has hidden the prompt; it is shown again so the detach has something to hide. The
    // count of 2 below is the total of both buttons.
    r.prompt->setActive(true);
    ASSERT_TRUE(r.t.click(playtest::ui::kDetach));
    EXPECT_FALSE(r.prompt->activeSelf());
    EXPECT_EQ(r.calls("CheckITBanner"), 2);
}

TEST(TutorialPrompts, ATutorialThatIsNotRunningOnlyHearsOfTheFinishedField) {
    TutorialRun r(false);
    r.t.attach();
    // The prompt was showing from the start: attaching leaves it alone when no tutorial runs.
    EXPECT_TRUE(r.prompt->activeSelf());
    r.t.workUntilFinished();
    r.t.stayAt(at::kDetachZone);
    EXPECT_EQ(r.calls("filedWorkDoneInTutorial"), 1) << "told whether or not it runs";
    // No count can be negative, so a sum of 0 means that none of the four was called.
    EXPECT_EQ(r.calls("PressAttachButton") + r.calls("PressDettachButton") + r.calls("CheckITBanner") +
                  r.calls("NowDeattachTrtactorMsg"),
              0);
    EXPECT_FALSE(r.detachHint->activeSelf());
}

} // namespace
} // namespace furrowdale::fieldtest
