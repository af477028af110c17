/*
 * Writes the active and persistent scenes out as text and folds that text into a 64-bit number.
 * stateHash() works on the very bytes stateDump() returns, so equal dumps give equal hashes. The
 * order in which scenes, objects, components and fields are visited is therefore part of the
 * result.
 */
#include "engine/core/StateHash.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cmath>
#include <sstream>

namespace furrow {

namespace {

// Rounds every number in a field value so that float noise does not change the text.
nlohmann::json rounded(const nlohmann::json& v) {
    if (v.is_number_float()) {
        // For example, 1.23456 is scaled to 12345.6, rounded to 12346 and returned as 1.2346.
        double r = std::round(v.get<double>() * 1e4) / 1e4;
        return r == 0 ? 0.0 : r; // no "-0"
    }
    if (v.is_array() || v.is_object()) {
        nlohmann::json out = v;
        for (auto& e : out) {
            e = rounded(e);
        }
        return out;
    }
    return v;
}

void dumpObject(const Object& o, std::ostringstream& out) {
    Vec3 p = o.transform().position();
    Vec3 e = o.transform().eulerAngles();
    out << o.path() << (o.activeInHierarchy() ? " on " : " off ")
        << rounded(nlohmann::json{p.x, p.y, p.z, e.x, e.y, e.z}).dump();
    for (const auto& c : o.components()) {
        out << " " << c->type().name << (c->enabled() ? "" : "(off)") << "{";
        c->type().forEachField(
            [&](const FieldInfo& f) { out << f.name << "=" << rounded(f.save(*c)).dump() << ";"; });
        out << "}";
    }
    out << '\n';
}

} // namespace

std::string stateDump(World& world) {
    std::ostringstream out;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        out << "scene " << scene->name() << '\n';
        scene->forEachObject([&](Object& o) { dumpObject(o, out); });
    }
    return out.str();
}

std::uint64_t stateHash(World& world) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t h = 1469598103934665603ull;
    // Reading as unsigned char keeps bytes above 127 from being sign-extended, which would flip
    // the upper bits of h.
    for (unsigned char c : stateDump(world)) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

} // namespace furrow
