/*
 * Keeps a process-wide table from "Type.property" to the accessor that binds it, filled by
 * registrars and read when paths are resolved. Bad registrations abort at once, and entries are
 * not removed, so pointers from find() stay good.
 */
#include "engine/anim/PropertyAccessors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace furrow {

PropertyAccessors& PropertyAccessors::instance() {
    // Built on first use, so registrars in different source files may run in any order.
    static PropertyAccessors accessors;
    return accessors;
}

void PropertyAccessors::add(std::string path, PropertyAccessor accessor) {
    if (byPath_.count(path)) {
        std::fprintf(stderr, "animated properties: '%s' registered twice\n", path.c_str());
        std::abort();
    }
    if (accessor.width < 1 || accessor.width > kMaxPropertyWidth) {
        std::fprintf(stderr, "animated properties: '%s' has %d values; 1 to %d are supported\n", path.c_str(),
                     accessor.width, kMaxPropertyWidth);
        std::abort();
    }
    byPath_.emplace(std::move(path), std::move(accessor));
}

const PropertyAccessor* PropertyAccessors::find(std::string_view path) const {
    auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? nullptr : &it->second;
}

std::vector<std::string> PropertyAccessors::propertiesOf(std::string_view typeName) const {
    std::vector<std::string> out;
    // The dot keeps "Mesh" from matching "MeshRenderer.color".
    const std::string prefix = std::string(typeName) + ".";
    for (const auto& [path, accessor] : byPath_) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path.substr(prefix.size()));
        }
    }
    // The hash map has no useful order of its own.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace furrow
