#pragma once
// Property paths name what a clip curve drives: "Type.property", or "Type.property.y" for one
// channel of a vector or colour (x y z w, or r g b a). A path resolves, first match wins, to
//   - an accessor a module registered (PropertyAccessors), e.g. "Transform.localPosition";
//   - a registered field of a number, integer, boolean, vector, Euler-angle or colour type,
//     read and written through the type registry, e.g. "Image.fillAmount";
//   - "Type.enabled", a component's enabled flag (on at 0.5 and above).

#include "engine/anim/BoundProperty.h"

#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class Object;

// The number of floats the property takes, or 0 with a message naming what is wrong.
int propertyWidth(std::string_view path, std::string& error);
// Binds the property on the object; null, with a message, when the path or the object does not fit.
std::unique_ptr<BoundProperty> bindProperty(Object& object, std::string_view path, std::string& error);

} // namespace furrow
