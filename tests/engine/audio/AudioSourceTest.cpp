/*
 * Plays clips through an AudioSource and checks both what the source reports and which voices
 * reach the output. Calls such as play() and stop() show at once in isPlaying() and time(), while
 * the output is inspected after run() has passed frames of 0.1 s to the audio system. The scene's
 * clips last 1 s (\"one_second\") and 0.3 s (\"short\"), so expected positions follow from the
 * time run, the pitch and any pauses.
 */
#include "AudioTestScene.h"

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::audiotest;

TEST(AudioSource, PlaysForTheClipsLengthAtItsPitch) {
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    EXPECT_FALSE(a.isPlaying()); // no clip was set when it came to life
    a.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.time(), 0);
    s.run(0.5f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.5f, 1e-4f);
    // 1.1 s in all is past the clip's 1 s, so playback ends by itself and time() goes back to 0
    // instead of staying at the end.
    s.run(0.6f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.time(), 0);

    a.pitch = 2;
    a.play();
    // Position advances by time times pitch: 0.4 s at pitch 2 is 0.8 s into the clip, and 0.2 s
    // more would be 1.2 s, past its end.
    s.run(0.4f);
    EXPECT_NEAR(a.time(), 0.8f, 1e-4f);
    s.run(0.2f);
    EXPECT_FALSE(a.isPlaying());

    // Playing again restarts from the beginning.
    a.pitch = 1;
    a.play();
    s.run(0.3f);
    a.play();
    EXPECT_EQ(a.time(), 0);
}

TEST(AudioSource, LoopsUntilStopped) {
    AudioTestScene s;
    AudioSource& a = s.source("short");
    a.loop = true;
    a.play();
    s.run(1.0f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.1f, 1e-4f); // 1.0 s into a 0.3 s loop
    a.loop = false;                     // the current pass is the last
    // The pass is 0.1 s in with 0.2 s left, so 0.3 s is enough to finish it.
    s.run(0.3f);
    EXPECT_FALSE(a.isPlaying());
    a.loop = true;
    a.play();
    a.stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndEachRunsToItsEnd) {
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    a.volume = 0.8f;
    a.playOneShot(ClipName{"short"}, 0.5f);
    s.run(0.1f);
    a.playOneShot("short");
    a.play();
    s.run(0.1f);
    // The first one-shot is 0.2 s into its 0.3 s here, so both one-shots and the main clip are
    // still sounding.
    ASSERT_EQ(s.output->voices().size(), 3u);
    std::vector<float> volumes;
    for (const auto& [id, v] : s.output->voices()) {
        volumes.push_back(v.volume);
    }
    // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4. The second uses the
    // default scale and stays at 0.8, like the main clip. The list also fixes the order in which
    // the voices are visited.
    EXPECT_EQ(volumes, (std::vector<float>{0.4f, 0.8f, 0.8f}));
    a.stop(); // ends the one-shots too
    EXPECT_FALSE(a.isPlaying());
    s.run(0.1f);
    EXPECT_TRUE(s.output->voices().empty());

    // With only a one-shot, the source plays until that one ends.
    a.playOneShot("short");
    s.run(0.2f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(a.time(), 0); // time is the main clip's
    s.run(0.2f);
    EXPECT_FALSE(a.isPlaying());
}

TEST(AudioSource, ListenerPauseHoldsEverythingWhereItIs) {
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    a.play();
    a.playOneShot("short");
    s.run(0.2f);
    s.audio.listener().setPaused(true);
    // Far longer than either clip, so any time leaking through the pause would end both voices.
    s.run(5);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.2f, 1e-4f);
    EXPECT_TRUE(s.output->paused());
    EXPECT_EQ(s.output->voices().size(), 2u);
    s.audio.listener().setPaused(false);
    s.run(0.2f);
    EXPECT_FALSE(s.output->paused());
    EXPECT_NEAR(a.time(), 0.4f, 1e-4f);
    EXPECT_EQ(s.output->voices().size(), 1u); // the one-shot ran out after 0.3 s of play
}

TEST(AudioSource, TimeScaleDoesNotSlowSound) {
    AudioTestScene s;
    s.world.time().setTimeScale(0);
    AudioSource& a = s.source("one_second");
    a.play();
    s.run(0.5f);
    EXPECT_NEAR(a.time(), 0.5f, 1e-4f);
    s.world.time().setTimeScale(0.25f);
    // Unscaled, this makes 1.1 s and the clip is over; at a quarter of the speed it would add only
    // 0.15 s.
    s.run(0.6f);
    EXPECT_FALSE(a.isPlaying());
}

TEST(AudioSource, PauseAndUnpauseOneSource) {
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    AudioSource& b = s.source("one_second", "Other");
    a.play();
    b.play();
    s.run(0.2f);
    a.pause();
    s.run(0.5f);
    // A paused source counts as not playing, so isPaused() is what tells it from a stopped one;
    // its position is kept.
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(a.isPaused());
    EXPECT_NEAR(a.time(), 0.2f, 1e-4f);
    EXPECT_NEAR(b.time(), 0.7f, 1e-4f);
    // The first voice belongs to a, which was started before b.
    EXPECT_TRUE(s.output->voices().begin()->second.paused);
    a.unPause();
    s.run(0.3f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.5f, 1e-4f);
}

TEST(AudioSource, PlaysOnAwakeWhenActivatedAndStopsWhenDeactivated) {
    AudioTestScene s;
    Object& o = s.scene.createObject("Music");
    // Inactive while being set up, so that play on awake finds the clip and loop already in place
    // when the object is activated.
    o.setActive(false);
    auto* a = o.addComponent<AudioSource>();
    a->clip.name = "one_second";
    a->loop = true;
    EXPECT_FALSE(a->isPlaying());
    o.setActive(true);
    EXPECT_TRUE(a->isPlaying());
    s.run(0.1f);
    EXPECT_EQ(s.output->voices().size(), 1u);
    o.setActive(false);
    EXPECT_FALSE(a->isPlaying());
    s.run(0.1f);
    EXPECT_TRUE(s.output->voices().empty());

    // An inactive source does not play when asked, and says so.
    s.world.log().takeNew();
    a->play();
    EXPECT_FALSE(a->isPlaying());
    auto lines = s.world.log().takeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "AudioSource 'Music' play: the source is inactive or disabled; nothing plays");
}

TEST(AudioSource, UnknownClipsAreReportedAndNothingPlays) {
    AudioTestScene s;
    AudioSource& a = s.source("missing");
    s.world.log().takeNew();
    a.play();
    a.playOneShot("also_missing");
    // An empty name gets its own message rather than counting as an unknown clip.
    a.clip.name.clear();
    a.play();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(s.world.log().takeNew(), (std::vector<std::string>{
                                           "AudioSource 'Speaker' play: unknown clip 'missing'",
                                           "AudioSource 'Speaker' playOneShot: unknown clip 'also_missing'",
                                           "AudioSource 'Speaker' play: no clip set",
                                       }));
}

TEST(AudioSource, OutputFollowsVolumeMuteSeekAndTheListener) {
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    a.play();
    s.run(0.1f);
    ASSERT_EQ(s.output->voices().size(), 1u);
    const VoiceParams& v = s.output->voices().begin()->second;
    EXPECT_EQ(v.clip->name, "one_second");
    EXPECT_EQ(v.volume, 1);
    a.volume = 1.5f; // kept at 1
    a.mute = true;
    a.setTime(0.75f);
    s.audio.listener().setVolume(0.3f);
    s.run(0.1f);
    const VoiceParams& after = s.output->voices().begin()->second;
    // Mute silences the voice without touching the volume field, which still reads 1 below.
    EXPECT_EQ(after.volume, 0);
    EXPECT_TRUE(after.seek);
    EXPECT_NEAR(after.position, 0.75, 1e-6); // told before the frame moved on
    EXPECT_FLOAT_EQ(s.output->masterVolume(), 0.3f);
    EXPECT_EQ(s.output->starts(), 1); // the same voice all along
    EXPECT_EQ(a.volume, 1);

    // A new output takes over what plays, from where it is.
    auto next = std::make_unique<NullAudioOutput>();
    // Ownership moves into the audio system, so a raw pointer is kept for inspection; s.output
    // still refers to the earlier output.
    NullAudioOutput* second = next.get();
    s.audio.setOutput(std::move(next));
    s.run(0.1f);
    ASSERT_EQ(second->voices().size(), 1u);
    // The seek to 0.75 plus the 0.1 s frame that followed it.
    EXPECT_NEAR(second->voices().begin()->second.position, 0.85, 1e-6);
    EXPECT_FLOAT_EQ(second->masterVolume(), 0.3f);
}

TEST(AudioSource, RegisteredForSceneFilesAndBindings) {
    const TypeInfo* t = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute"}) {
        EXPECT_NE(t->findField(f), nullptr) << f;
    }
    AudioTestScene s;
    AudioSource& a = s.source("one_second");
    // Operations are called by name with their arguments wrapped in Arg, and an empty Arg where
    // there are none.
    t->findOperation("playOneShot")->call(a, Arg{std::string("short")});
    EXPECT_TRUE(a.isPlaying());
    t->findOperation("stop")->call(a, Arg{});
    t->findOperation("play")->call(a, Arg{});
    EXPECT_TRUE(a.isPlaying());

    // A copy has the settings but not the playback.
    a.pitch = 1.5f;
    // The original has its clip set by now, so the copy has one when it comes to life, unlike a
    // source fresh from s.source().
    Object& copy = s.world.instantiate(a.object());
    auto* b = copy.getComponent<AudioSource>();
    EXPECT_EQ(b->pitch, 1.5f);
    EXPECT_EQ(b->clip.name, "one_second");
    EXPECT_TRUE(b->isPlaying()); // its own play on awake, from the start
    EXPECT_EQ(b->time(), 0);
}
