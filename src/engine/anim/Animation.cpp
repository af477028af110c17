/*
 * Plays one clip of a list through a ClipPlayer. Names lead from the current choice to a reference
 * in the list, which play() resolves in the world before handing it to the player; Animated's
 * hooks start and stop it.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow {

FURROW_TYPE(Animation) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.op("Play", &Animation::play);
    t.op("PlayClip", &Animation::playClip);
    t.op("Stop", &Animation::stop);
}

const AnimationClipRef* Animation::find(const std::string& name) const {
    for (const auto& ref : clips) {
        if (!ref.empty() && ref.clipName() == name) {
            return &ref;
        }
    }
    return nullptr;
}

// An explicit clip wins, otherwise the first in the list is meant. The empty string is static
// because a reference to it is returned.
const std::string& Animation::current() const {
    static const std::string none;
    if (!clip.empty() || clips.empty()) {
        return clip;
    }
    return clips.front().empty() ? none : clips.front().clipName();
}

bool Animation::setCurrent(const std::string& name) {
    if (!find(name)) {
        world().log().line("Animation on '" + object().path() + "': no clip '" + name + "'");
        return false;
    }
    clip = name;
    return true;
}

void Animation::play() {
    const AnimationClipRef* ref = find(current());
    if (!ref) {
        // A component without clips stays silent, since playAutomatically is on by default and
        // would report it at each enabling.
        if (!clips.empty()) {
            world().log().line("Animation on '" + object().path() + "': no clip '" + current() + "'");
        }
        return;
    }
    auto resolved = ref->resolve(world());
    if (!resolved) {
        world().log().line("Animation on '" + object().path() + "': animation '" + ref->name +
                           "' is not in the animation library");
        return;
    }
    run_->player.start(std::move(resolved), object(), nullptr);
}

void Animation::playClip(const std::string& name) {
    // An unknown name leaves both the current clip and whatever is playing as they were.
    if (setCurrent(name)) {
        play();
    }
}

void Animation::stop() {
    run_->player.stop();
}

void Animation::becameLive() {
    if (playAutomatically) {
        play();
    }
}

} // namespace furrow
