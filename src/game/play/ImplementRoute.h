#pragma once
// The attach buttons' way to the implement of the driven vehicle: a component of the vehicle
// (by its registered type name) holds a reference (by field name) to the implement behaviour,
// whose operation (by name) is run. The field-work classes are reached by their registered names,
// so the level runs the same whether or not a vehicle carries them.

#include <string_view>

namespace furrow {
class Object;
}

namespace furrowdale {

struct ImplementRoute {
    std::string_view carrierType; // on the vehicle
    std::string_view linkField;   // a reference field of the carrier
};

// The route of the ground vehicles: TractorAddOnScript.combinerCode.
inline constexpr ImplementRoute kTractorImplement{"TractorAddOnScript", "combinerCode"};

// Runs the no-argument `operation` at the end of the route; false, with no effect, when the
// vehicle is absent or any link is missing.
bool callImplement(const ImplementRoute& route, furrow::Object* vehicle, std::string_view operation);

} // namespace furrowdale
