#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class World;

// The clips of one run, by name. Clips are shared and never change once added, so a voice can go
// on playing a clip whatever happens to the library.
class AudioLibrary {
  public:
    // The world's library, installed on first use.
    static AudioLibrary& of(World& world);

    // Replaces a clip of the same name.
    void add(AudioClip clip);
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace furrow
