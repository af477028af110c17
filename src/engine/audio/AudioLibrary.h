#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class World;

// The clips of one run, by name. Clips are shared and never change once made, so a voice can go
// on playing a clip whatever happens to the library. A clip can be given by what makes it: it is
// made the first time it is asked for, or at once on a worker thread for a long one that is
// wanted soon (the music), so start-up never waits for sounds.
class AudioLibrary {
  public:
    using Maker = std::function<AudioClip()>;

    // The world's library, installed on first use.
    static AudioLibrary& of(World& world);

    // Each replaces a clip of the same name.
    void add(AudioClip clip);
    void addMade(std::string name, Maker make);
    void addMadeOnWorker(std::string name, Maker make);
    // Makes the clip first if it has not been made (waits for its worker); main thread only.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    struct Entry {
        mutable std::shared_ptr<const AudioClip> clip;
        mutable Maker make;
        mutable std::shared_future<AudioClip> worker;
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

} // namespace furrow
