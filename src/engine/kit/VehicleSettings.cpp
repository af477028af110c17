/*
 * Derives wheel radii and engine force from the plain settings and checks those settings for use.
 * The two lookups don't validate, so problems() has to come back empty before a vehicle is built
 * on them; engineShare() in particular relies on the curve order checked there.
 */
#include "engine/kit/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float VehicleSettings::wheelRadius(std::size_t wheel) const {
    // With no radii, size() - 1 would wrap round and index an empty list.
    if (wheelRadii.empty()) {
        return 0.5f;
    }
    // With four radii, wheel 5 reads index min(5, 3) = 3, the last one.
    return wheelRadii[std::min(wheel, wheelRadii.size() - 1)];
}

float VehicleSettings::engineShare(float speedShare) const {
    // The cut at full speed comes before the curve, so a last point such as {1, 0.55} only shapes
    // the approach to it.
    if (speedShare >= 1 || engineCurve.empty()) {
        return 0;
    }
    float x = std::max(speedShare, 0.0f);
    if (x <= engineCurve.front().x) {
        return engineCurve.front().y;
    }
    // Takes the first segment that ends at or after x. With the default curve, 0.3 lies halfway
    // between x = 0 and 0.6, so the share is lerp(1, 0.85, 0.5) = 0.925.
    for (std::size_t i = 1; i < engineCurve.size(); ++i) {
        const Vec2 a = engineCurve[i - 1], b = engineCurve[i];
        if (x <= b.x) {
            float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0f;
            return lerp(a.y, b.y, t);
        }
    }
    // Reached when the curve ends before x: the last share holds up to top speed.
    return engineCurve.back().y;
}

std::string VehicleSettings::problems() const {
    std::string out;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) {
            out += (out.empty() ? "" : "\n") + what;
        }
    };
    need(mass > 0, "mass must be above 0");
    need(topSpeed > 0, "topSpeed must be above 0");
    need(reverseSpeed >= 0, "reverseSpeed must not be negative");
    need(engineForce >= 0 && brakeForce >= 0 && handbrakeForce >= 0, "forces must not be negative");
    need(wheelPositions.size() >= 3,
         "a vehicle needs at least 3 wheels, not " + std::to_string(wheelPositions.size()));
    need(std::all_of(wheelRadii.begin(), wheelRadii.end(), [](float r) { return r > 0; }),
         "wheel radii must be above 0");
    need(suspensionRestLength > 0 && suspensionTravel > 0 && suspensionStiffness > 0,
         "suspension rest length, travel and stiffness must be above 0");
    need(grip > 0, "grip must be above 0");
    bool rising =
        std::is_sorted(engineCurve.begin(), engineCurve.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    need(rising, "engineCurve points must rise in speed share");
    float numbers[] = {mass,
                       topSpeed,
                       reverseSpeed,
                       engineForce,
                       brakeForce,
                       handbrakeForce,
                       steerAngle,
                       steerAngleAtTopSpeed,
                       steerRate,
                       suspensionRestLength,
                       suspensionTravel,
                       suspensionStiffness,
                       suspensionCompression,
                       suspensionRelaxation,
                       grip,
                       rollInfluence};
    // The range checks above let infinity through, and the steering, damping and roll values are
    // tested nowhere else.
    need(std::all_of(std::begin(numbers), std::end(numbers), [](float v) { return std::isfinite(v); }),
         "a setting is not a finite number");
    return out;
}

} // namespace furrow
