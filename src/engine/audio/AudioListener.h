#pragma once

#include <algorithm>

namespace furrow {

// The one ear of the game: a global pause and an overall volume. While paused no source moves
// on, and every source keeps the playing state it had.
//
// The game's pause and the app's suspension (focus lost, sent to the background) are kept apart,
// so coming back to the window never ends a pause the game asked for.
class AudioListener {
  public:
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    // Paused by either.
    bool silent() const { return paused_ || suspended_; }
    // 0..1, applied over every source.
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

  private:
    bool paused_ = false;
    bool suspended_ = false;
    float volume_ = 1;
};

} // namespace furrow
