#pragma once
// A started empty scene with the audio system on a null output that tests can inspect, and
// a few plain clips of known length.

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <memory>
#include <string>

namespace furrow::audiotest {

// A steady tone: `seconds` long at 1000 samples a second.
inline AudioClip AudioTestTone(const std::string& name, float seconds, float level = 0.5f) {
    AudioClip clip{name, 1000, {}};
    clip.samples.assign(static_cast<std::size_t>(seconds * 1000), level);
    return clip;
}

struct AudioTestScene {
    World world;
    Scene& scene = world.startEmptyScene("audio");
    AudioSystem& audio = AudioSystem::of(world);
    NullAudioOutput* output = nullptr;

    AudioTestScene() {
        auto out = std::make_unique<NullAudioOutput>();
        output = out.get();
        audio.setOutput(std::move(out));
        AudioLibrary& lib = AudioLibrary::of(world);
        lib.add(AudioTestTone("one_second", 1.0f));
        lib.add(AudioTestTone("short", 0.3f));
    }

    AudioSource& source(const std::string& clip, const std::string& name = "Speaker") {
        auto* s = scene.createObject(name).addComponent<AudioSource>();
        s->clip.name = clip;
        return *s;
    }
    // Frames of a tenth of a second.
    void run(float seconds) {
        int frames = static_cast<int>(seconds * 10 + 0.5f);
        world.step(frames, 0.1f);
    }
};

} // namespace furrow::audiotest
