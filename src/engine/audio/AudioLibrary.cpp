#include "engine/audio/AudioLibrary.h"

#include "engine/core/World.h"

namespace furrow {

AudioLibrary& AudioLibrary::of(World& world) {
    if (auto* lib = world.find<AudioLibrary>()) {
        return *lib;
    }
    return world.install<AudioLibrary>();
}

void AudioLibrary::add(AudioClip clip) {
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) {
        out.push_back(name);
    }
    return out;
}

} // namespace furrow
