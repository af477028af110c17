#pragma once
// The words by which the field-work behaviours recognise the zones they drive through. A zone is
// an object whose name or tag equals its word; each behaviour tests the words it needs, by name,
// by tag or by either, as the zone table says.

#include "engine/core/Object.h"

#include <string_view>

namespace furrowdale::zones {

inline constexpr std::string_view kAttachName = "cultivatorr";
inline constexpr std::string_view kAttachTag = "cultivator";
inline constexpr std::string_view kDetachName = "deattachyy";
inline constexpr std::string_view kDetachTag = "deattachy";
inline constexpr std::string_view kFieldPiece = "field";
inline constexpr std::string_view kFieldMarker = "fieldindication";
inline constexpr std::string_view kFinish = "lastdrive";
inline constexpr std::string_view kEntryGate = "enter";
inline constexpr std::string_view kExitGate = "exit";
inline constexpr std::string_view kAutoAttach = "AutoAttach";
inline constexpr std::string_view kWaypointTag = "target";
// Harvest levels: the field area (by name), the corn stalks (by tag), the truck's loading zone.
inline constexpr std::string_view kFieldArea = "Filedzameen";
inline constexpr std::string_view kCornTag = "Corn";
inline constexpr std::string_view kTruckZone = "Truckotruck";

inline bool namedOrTagged(const furrow::Object& o, std::string_view word) {
    return o.name() == word || o.tag() == word;
}

inline bool isAttachZone(const furrow::Object& o) {
    return o.name() == kAttachName || o.tag() == kAttachTag;
}

inline bool isDetachZone(const furrow::Object& o) {
    return o.name() == kDetachName || o.tag() == kDetachTag;
}

} // namespace furrowdale::zones
