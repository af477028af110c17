#pragma once

#include <string_view>

namespace furrow {
class Object;
class World;
} // namespace furrow

namespace furrow::app {

// Finds an object for the automation driver, in the active scene, then the persistent one:
//   "Root/Child/Leaf"  names from a root object
//   "//Name"           the first object with that name anywhere (inactive ones too)
//   ":Type"            the first object that carries a component of that registered type
Object* resolveObjectPath(World& world, std::string_view path);

} // namespace furrow::app
