#pragma once

#include <algorithm>

namespace furrow {

// The one ear of the game: a global pause and an overall volume. While paused no source moves
// on, and every source keeps the playing state it had.
class AudioListener {
  public:
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    // 0..1, applied over every source.
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

  private:
    bool paused_ = false;
    float volume_ = 1;
};

} // namespace furrow
