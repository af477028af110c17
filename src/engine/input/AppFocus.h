#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace furrow {

class World;

// Whether the player is with the game: the window has the keyboard focus and the app is in the
// foreground. The window code (or the driver's `focus` command) reports changes; subscribers
// hear each change once, in the order they subscribed. Audio pauses while focus is away and the
// level controller pauses its level.
class AppFocus {
  public:
    using Listener = std::function<void(bool focused)>;

    // The world's focus, installed on first use (focused).
    static AppFocus& of(World& world);

    bool focused() const { return focused_; }
    // Tells every subscriber when the state changes; the same state again is no news.
    void setFocused(bool focused);

    // Returns an id for unsubscribe.
    int subscribe(Listener listener);
    void unsubscribe(int id);

  private:
    bool focused_ = true;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace furrow
