#pragma once

#include <string>
#include <variant>

namespace furrow {

// The argument an operation can take from a binding, a delayed call or the driver.
enum class ArgKind { None, Int, Float, Bool, String };
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

const char* argKindName(ArgKind kind);
ArgKind argKindOf(const Arg& arg);

} // namespace furrow
