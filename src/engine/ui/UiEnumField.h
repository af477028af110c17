/*
 * Turns an enum value into its name in a fixed array and back, so the array's order must match the
 * enum's values.
 */
#pragma once
// Scene-file codec for the interface's small enums: written as one of a fixed list of names.

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace furrow {

// Names indexed by the enum's value (0, 1, 2, ...).
template <class E, std::size_t N>
struct UiEnumField {
    static constexpr bool isReference = false;

    // Builds the list for load()'s error text; the names A and B come out as "A", "B", each in
    // quotes.
    static std::string choices(const std::array<std::string_view, N>& names) {
        std::string out;
        for (std::size_t i = 0; i < N; ++i) {
            out += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
        }
        return out;
    }
    // Leaves v as it was when j is not a string or no name matches exactly, case included.
    static void load(E& v, const nlohmann::json& j, FieldContext& ctx,
                     const std::array<std::string_view, N>& names, const char* what) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return;
                }
            }
        }
        ctx.error(std::string("expected a ") + what + ": one of " + choices(names));
    }
    static nlohmann::json save(E v, const std::array<std::string_view, N>& names) {
        // A negative value would wrap to a huge index, so one test against N sends both ends out
        // of range to null.
        auto i = static_cast<std::size_t>(v);
        return i < N ? nlohmann::json(std::string(names[i])) : nlohmann::json(nullptr);
    }
};

} // namespace furrow
