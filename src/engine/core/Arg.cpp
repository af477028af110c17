/*
 * Tells which kind of value an argument holds and words the kinds for messages.
 */
#include "engine/core/Arg.h"

namespace furrow {

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "nothing";
    case ArgKind::Int:
        return "an integer";
    case ArgKind::Float:
        return "a number";
    case ArgKind::Bool:
        return "a boolean";
    case ArgKind::String:
        return "a string";
    }
    return "?";
}

ArgKind argKindOf(const Arg& arg) {
    // The variant's index is the kind, so ArgKind and Arg must keep the same order: a bool has
    // index 3, which is ArgKind::Bool.
    return static_cast<ArgKind>(arg.index());
}

} // namespace furrow
