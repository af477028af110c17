/*
 * Holds each clip by name as a finished clip, a maker still to be called, or a worker's pending
 * result. Adding under a name overwrites the whole entry, whichever of these it was. find() turns
 * an unfinished entry into a finished clip on first request, and later calls share that one.
 */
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
    clips_[name] = Entry{std::make_shared<const AudioClip>(std::move(clip)), nullptr, {}};
}

void AudioLibrary::addMade(std::string name, Maker make) {
    clips_[std::move(name)] = Entry{nullptr, std::move(make), {}};
}

void AudioLibrary::addMadeOnWorker(std::string name, Maker make) {
    clips_[std::move(name)] =
        Entry{nullptr, nullptr, std::async(std::launch::async, std::move(make)).share()};
}

std::shared_ptr<const AudioClip> AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        return nullptr;
    }
    const Entry& e = it->second;
    // get() blocks until the worker is done; dropping the future afterwards frees the second copy
    // of the samples that it holds.
    if (!e.clip && e.worker.valid()) {
        e.clip = std::make_shared<const AudioClip>(e.worker.get());
        e.worker = {};
    }
    if (!e.clip && e.make) {
        e.clip = std::make_shared<const AudioClip>(e.make());
        e.make = nullptr;
    }
    return e.clip;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips_) {
        out.push_back(name);
    }
    return out;
}

} // namespace furrow
