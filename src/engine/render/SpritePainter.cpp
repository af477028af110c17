/*
 * Paints sprites from signed distance functions. design() turns a description into a body and
 * optional marks, and paintSprite() lays these on a Canvas from back to front, then converts the
 * result to a Bitmap. Shapes are put together from small helpers: min joins two of them, max keeps
 * their overlap, and max with a negated distance cuts one out of the other. Distances are in
 * sprite units, so one design serves every pixel size, and Canvas turns them into edge coverage by
 * dividing by the width of a pixel.
 */
#include "engine/render/SpritePainter.h"

#include "engine/ui/UiAssets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace furrow {

namespace {

// Shapes live in the square [-1, 1] x [-1, 1], y up. Distances are negative inside.
using Shape = std::function<float(Vec2)>;

// The square is 2 units wide, so this is 4.5% of the sprite's side, or about 3 pixels out of 64.
constexpr float kOutline = 0.09f; // outline width, in sprite units

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Counter-clockwise for positive degrees. Turning the sample point turns the drawn shape the other
// way: a shape evaluated at rotate(p, 20) appears 20 degrees clockwise.
Vec2 rotate(Vec2 p, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float circle(Vec2 p, Vec2 centre, float r) {
    return length(p - centre) - r;
}
// `half` includes the rounding: the box is shrunk by the radius and grown back by it at the end.
// The length measures to the nearest side or corner from outside, the min term to the nearest side
// from inside. With half {1, 1} and radius 0, the centre gives -1 and the point (2, 0) gives 1.
float box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    Vec2 d = p - centre;
    Vec2 q{std::abs(d.x) - half.x + radius, std::abs(d.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A line with round ends, r being half its thickness. h is how far along from a to b the nearest
// point lies, clamped so that it stays on the line. The two ends must differ, since their squared
// distance is the divisor.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return length(pa - ba * h) - r;
}
// Any simple polygon, corners in order.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    // d stays a squared distance until the return, so one square root is enough. The list needs at
    // least one corner.
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        // The sign flips for each edge that crosses the point's height on one side of it; an odd
        // number of flips means inside, whichever way the corners wind. Pairing >= with < counts a
        // corner at exactly that height once, not twice, where the outline passes through it.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}
// A band centred on radius r: 0.8 with a half width of 0.12 covers radii 0.68 to 0.92.
float ring(Vec2 p, Vec2 centre, float r, float halfWidth) {
    return std::abs(circle(p, centre, r)) - halfWidth;
}

// The parts are copied into a vector because an initializer_list's storage is gone by the time the
// returned function runs.
Shape unite(std::initializer_list<Shape> parts) {
    std::vector<Shape> list(parts);
    return [list](Vec2 p) {
        float d = 1e9f;
        for (const auto& s : list) {
            d = std::min(d, s(p));
        }
        return d;
    };
}

// Corners alternate between the outer and inner radius every 36 degrees, starting at the top, in
// the order polygon() needs. The shift by 0.06 evens out the height, as the lower tips reach less
// far than the top one: the star spans 0.91 down to about -0.84.
std::vector<Vec2> starPoints() {
    std::vector<Vec2> v;
    for (int k = 0; k < 10; ++k) {
        float a = (90.0f + 36.0f * static_cast<float>(k)) * kDegToRad;
        float r = k % 2 ? 0.4f : 0.97f;
        v.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    return v;
}

Shape speakerBody() {
    std::vector<Vec2> cone{{-0.8f, -0.28f}, {-0.38f, -0.28f}, {0.06f, -0.68f},
                           {0.06f, 0.68f},  {-0.38f, 0.28f},  {-0.8f, 0.28f}};
    return [cone](Vec2 p) {
        return polygon(p, cone);
    };
}

// The wedge is divided by 1.345, the length of (1, 0.9), so that it grows by one per unit like the
// rings do and its cut edges get the same smoothing. It opens about 42 degrees to each side.
Shape soundWaves() {
    return [](Vec2 p) {
        // Two arcs about the cone's mouth, cut to a wedge opening to the right.
        float wedge = (std::abs(p.y) - (p.x - 0.06f) * 0.9f) / 1.345f;
        float arcs = std::min(ring(p, {0.06f, 0}, 0.38f, 0.07f), ring(p, {0.06f, 0}, 0.66f, 0.07f));
        return std::max(arcs, wedge);
    };
}

Shape noteBody() {
    std::vector<Vec2> flag{{0.02f, 0.76f}, {0.58f, 0.46f}, {0.58f, 0.2f}, {0.02f, 0.46f}};
    return [flag](Vec2 p) {
        Vec2 q = rotate(p - Vec2{-0.22f, -0.52f}, 20);
        // Stretching y by 1.4 flattens the circle to a half height of 0.3 / 1.4 = 0.21. It also
        // makes the distance grow too fast across the head, so dividing by 1.2 splits the error:
        // 0.83 per unit along it, 1.17 across.
        float head = circle({q.x, q.y * 1.4f}, {0, 0}, 0.3f) / 1.2f;
        float stem = box(p, {0.02f, 0.12f}, {0.07f, 0.64f}, 0.02f);
        return std::min({head, stem, polygon(p, flag)});
    };
}

Shape steeringWheel(float scale) {
    return [scale](Vec2 p) {
        Vec2 q = p * (1.0f / scale);
        float d =
            std::min({ring(q, {0, 0}, 0.8f, 0.12f), circle(q, {0, 0}, 0.24f),
                      segment(q, {0, 0}, {-0.75f, -0.1f}, 0.09f), segment(q, {0, 0}, {0.75f, -0.1f}, 0.09f),
                      segment(q, {0, 0}, {0, -0.75f}, 0.09f)});
        // Dividing the point by the scale shrinks the wheel but leaves its distances in the
        // wheel's own units; this brings them back to sprite units. Otherwise, at scale 0.62, an
        // outline of 0.035 would come out only 0.022 wide.
        return d * scale;
    };
}

// A chain link: a stadium outline, turned.
float link(Vec2 p, Vec2 centre, float degrees) {
    // The negated angle makes positive degrees turn the link counter-clockwise. The corner radius
    // equals the half height, which makes the ends half circles, and the wall reaches 0.085 to
    // each side of that outline.
    Vec2 q = rotate(p - centre, -degrees);
    return std::abs(box(q, {0, 0}, {0.42f, 0.22f}, 0.22f)) - 0.085f;
}

Shape gear() {
    return [](Vec2 p) {
        float a = std::atan2(p.y, p.x);
        float r = length(p);
        // Eight teeth: the rim's radius steps out over a third of each tooth's arc.
        float tooth = std::cos(a * 8.0f) > 0.2f ? 0.82f : 0.64f;
        float outer = r - tooth;
        // The negated term is positive within radius 0.26, so max cuts the centre hole out of the
        // toothed disc.
        return std::max(outer, -(r - 0.26f));
    };
}

// What a sprite is made of: the body (filled, outlined where the table says), marks drawn on
// it in the outline colour, and for the control-mode buttons a plate and rim behind it.
struct Design {
    Shape body;
    // May be empty, and an empty std::function must not be called, so paintSprite() tests it
    // first.
    Shape marks;
    // How far the fill stays inside the body's edge, in sprite units; it has no effect when the
    // sprite's outline colour is fully transparent.
    float outline = kOutline;
    float marksAlpha = 1;
    bool modeButton = false;
};

// The returns fill Design by position, so its fields cannot be reordered without changing them.
// The shapes capture their data by value because they are called after this function has returned.
Design design(const SpriteDesc& s) {
    using S = SpriteShape;
    switch (s.shape) {
    case S::Square:
        return {[](Vec2 p) { return box(p, {0, 0}, {1, 1}, 0); }, {}};
    case S::Circle:
        return {[](Vec2 p) { return circle(p, {0, 0}, 1); }, {}};
    case S::RoundedRect: {
        // Corners fit inside the part that nine-slicing keeps unstretched.
        float radius = 2.0f * 0.8f * static_cast<float>(s.border) / static_cast<float>(std::max(s.size, 1));
        // With a border of 10 in a size of 40 the radius is 2 * 0.8 * 10 / 40 = 0.4, which is 80%
        // of the border's own 0.5 units.
        return {[radius](Vec2 p) { return box(p, {0, 0}, {1, 1}, radius); }, {}};
    }
    case S::Arrow: {
        std::vector<Vec2> v{{-0.8f, -0.24f}, {0.02f, -0.24f}, {0.02f, -0.66f}, {0.86f, 0},
                            {0.02f, 0.66f},  {0.02f, 0.24f},  {-0.8f, 0.24f}};
        return {[v](Vec2 p) { return polygon(p, v); }, {}};
    }
    case S::Lock: {
        Shape body = unite({[](Vec2 p) {
                                return box(p, {0, -0.34f}, {0.66f, 0.52f}, 0.12f);
                            },
                            [](Vec2 p) {
                                // The max keeps the ring's upper half. The two segments below
                                // carry it on at the same thickness down to -0.1, past the body's
                                // top edge at 0.18, so no gap shows.
                                return std::max(ring(p, {0, 0.28f}, 0.38f, 0.1f), 0.28f - p.y);
                            },
                            [](Vec2 p) {
                                return segment(p, {-0.38f, 0.28f}, {-0.38f, -0.1f}, 0.1f);
                            },
                            [](Vec2 p) {
                                return segment(p, {0.38f, 0.28f}, {0.38f, -0.1f}, 0.1f);
                            }});
        Shape keyhole = unite({[](Vec2 p) {
                                   return circle(p, {0, -0.24f}, 0.12f);
                               },
                               [](Vec2 p) {
                                   return box(p, {0, -0.44f}, {0.05f, 0.17f}, 0.02f);
                               }});
        return {body, keyhole};
    }
    case S::Star:
        return {[v = starPoints()](Vec2 p) { return polygon(p, v); }, {}};
    case S::StarOutline:
        // The same body as Star; the wider outline alone sets them apart.
        return {[v = starPoints()](Vec2 p) { return polygon(p, v); }, {}, 0.16f};
    case S::Speaker:
        return {unite({speakerBody(), soundWaves()}), {}};
    case S::SpeakerMuted:
        return {unite({speakerBody(),
                       [](Vec2 p) {
                           return segment(p, {0.34f, -0.3f}, {0.8f, 0.3f}, 0.08f);
                       },
                       [](Vec2 p) {
                           return segment(p, {0.34f, 0.3f}, {0.8f, -0.3f}, 0.08f);
                       }}),
                {}};
    case S::Note:
        return {noteBody(), {}};
    case S::NoteMuted:
        return {unite({noteBody(),
                       [](Vec2 p) {
                           return segment(p, {-0.78f, -0.78f}, {0.78f, 0.78f}, 0.07f);
                       }}),
                {}};
    case S::TouchMode: {
        std::vector<Vec2> left{{-0.08f, -0.36f}, {-0.08f, 0.36f}, {-0.58f, 0}};
        std::vector<Vec2> right{{0.08f, -0.36f}, {0.58f, 0}, {0.08f, 0.36f}};
        // Subtracting 0.04 grows both triangles by that much and rounds their corners.
        return {[left, right](Vec2 p) { return std::min(polygon(p, left), polygon(p, right)) - 0.04f; },
                {},
                0.07f,
                1,
                true};
    }
    case S::TiltMode:
        return {[](Vec2 p) {
                    return box(rotate(p, -25), {0, 0}, {0.3f, 0.54f}, 0.08f);
                },
                [](Vec2 p) {
                    // Turned by the same angle as the body so that the two stay aligned. The shift
                    // of 0.04 leaves a margin of 0.12 at the top and 0.2 at the bottom.
                    return box(rotate(p, -25), {0, 0.04f}, {0.2f, 0.38f}, 0.03f);
                },
                0.07f, 1, true};
    case S::SteerMode:
        // At this scale the spokes are only 0.056 to each side of their centre line, so the
        // default outline of 0.09 would leave them no fill.
        return {steeringWheel(0.62f), {}, 0.035f, 1, true};
    case S::Pedal:
        return {[](Vec2 p) {
                    return box(p, {0, 0}, {0.56f, 0.92f}, 0.22f);
                },
                [](Vec2 p) {
                    float d = 1e9f;
                    for (float y : {-0.54f, -0.18f, 0.18f, 0.54f}) {
                        d = std::min(d, segment(p, {-0.32f, y}, {0.32f, y}, 0.07f));
                    }
                    return d;
                },
                kOutline, 0.55f};
    case S::SteeringWheel:
        return {steeringWheel(1.0f), [](Vec2 p) { return circle(p, {0, 0}, 0.1f); }, 0.045f};
    case S::Pause:
        return {[](Vec2 p) {
                    return std::min(box(p, {-0.3f, 0}, {0.17f, 0.62f}, 0.07f),
                                    box(p, {0.3f, 0}, {0.17f, 0.62f}, 0.07f));
                },
                {}};
    case S::Gear:
        return {gear(), {}, 0.08f};
    case S::CameraIcon:
        return {[](Vec2 p) {
                    return std::min(box(p, {0, -0.08f}, {0.8f, 0.5f}, 0.14f),
                                    box(p, {-0.25f, 0.46f}, {0.25f, 0.14f}, 0.06f));
                },
                [](Vec2 p) {
                    return ring(p, {0.05f, -0.08f}, 0.27f, 0.07f);
                },
                kOutline, 0.9f};
    case S::Horn:
        return {[](Vec2 p) {
                    std::vector<Vec2> bell{{-0.85f, -0.14f}, {-0.2f, -0.14f}, {0.3f, -0.55f},
                                           {0.3f, 0.55f},    {-0.2f, 0.14f},  {-0.85f, 0.14f}};
                    Vec2 waves = p - Vec2{0.24f, 0};
                    // Moving the point by 0.24 shifts the arcs' centre from x 0.06 to 0.3, where
                    // the bell's mouth is.
                    return std::min(polygon(p, bell), soundWaves()(waves));
                },
                {}};
    case S::Hitch:
        return {[](Vec2 p) {
                    // The centres are 0.72 apart and each link reaches about 0.5 from its own, so
                    // the two overlap. In Unhitch they are 1.08 apart, which leaves a gap for the
                    // stroke drawn between them.
                    return std::min(link(p, {-0.3f, 0.2f}, -35), link(p, {0.3f, -0.2f}, -35));
                },
                {}};
    case S::Unhitch:
        return {[](Vec2 p) {
                    return std::min(link(p, {-0.42f, 0.34f}, -35), link(p, {0.42f, -0.34f}, -35));
                },
                [](Vec2 p) {
                    return segment(p, {-0.1f, -0.35f}, {0.1f, 0.35f}, 0.05f);
                },
                kOutline, 0.8f};
    case S::Coin:
        return {[](Vec2 p) {
                    return circle(p, {0, 0}, 0.94f);
                },
                [](Vec2 p) {
                    return std::min(ring(p, {0, 0}, 0.62f, 0.06f), box(p, {0, 0}, {0.1f, 0.36f}, 0.05f));
                },
                0.1f, 0.7f};
    case S::Play:
        return {[](Vec2 p) { return polygon(p, {{-0.5f, -0.72f}, {0.74f, 0}, {-0.5f, 0.72f}}) - 0.06f; }, {}};
    case S::Cart:
        return {
            unite({[](Vec2 p) {
                       return polygon(p, {{-0.6f, 0.42f}, {0.82f, 0.42f}, {0.6f, -0.22f}, {-0.42f, -0.22f}});
                   },
                   [](Vec2 p) {
                       // This stroke and the next two share end points, and their round ends of
                       // equal radius fill the joints.
                       return segment(p, {-0.92f, 0.68f}, {-0.62f, 0.62f}, 0.08f);
                   },
                   [](Vec2 p) {
                       return segment(p, {-0.62f, 0.62f}, {-0.38f, -0.38f}, 0.08f);
                   },
                   [](Vec2 p) {
                       return segment(p, {-0.38f, -0.38f}, {0.62f, -0.38f}, 0.08f);
                   },
                   [](Vec2 p) {
                       return circle(p, {-0.3f, -0.7f}, 0.15f);
                   },
                   [](Vec2 p) {
                       return circle(p, {0.5f, -0.7f}, 0.15f);
                   }}),
            {}};
    case S::Share:
        return {unite({[](Vec2 p) {
                           return circle(p, {0.52f, 0.58f}, 0.26f);
                       },
                       [](Vec2 p) {
                           return circle(p, {-0.52f, 0}, 0.26f);
                       },
                       [](Vec2 p) {
                           return circle(p, {0.52f, -0.58f}, 0.26f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.52f, 0}, {0.52f, 0.58f}, 0.08f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.52f, 0}, {0.52f, -0.58f}, 0.08f);
                       }}),
                {}};
    case S::Cross:
        return {unite({[](Vec2 p) {
                           return segment(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.14f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.14f);
                       }}),
                {}};
    case S::Shield:
        return {
            [](Vec2 p) {
                float d = polygon(
                    p,
                    {{-0.7f, 0.7f}, {0, 0.92f}, {0.7f, 0.7f}, {0.62f, -0.1f}, {0, -0.92f}, {-0.62f, -0.1f}});
                float tick = std::min(segment(p, {-0.32f, 0.02f}, {-0.06f, -0.26f}, 0.09f),
                                      segment(p, {-0.06f, -0.26f}, {0.36f, 0.32f}, 0.09f));
                // The tick is cut out of the body instead of being drawn as a mark, so whatever is
                // behind the sprite shows through it. An outline then follows the tick's edge as
                // well.
                return std::max(d, -tick);
            },
            {}};
    case S::Power:
        // The term joined to the ring equals y - 1.4|x|, positive in a wedge above the origin
        // about 36 degrees to each side. That is the gap the upright bar stands in.
        return {unite({[](Vec2 p) {
                           // A ring open at the top.
                           return std::max(ring(p, {0, -0.08f}, 0.64f, 0.11f), -(std::abs(p.x) * 1.4f - p.y));
                       },
                       [](Vec2 p) {
                           return segment(p, {0, 0.0f}, {0, 0.84f}, 0.11f);
                       }}),
                {}};
    case S::Grid:
        return {[](Vec2 p) {
                    float d = 1e9f;
                    for (float x : {-0.42f, 0.42f}) {
                        for (float y : {-0.42f, 0.42f}) {
                            d = std::min(d, box(p, {x, y}, {0.3f, 0.3f}, 0.1f));
                        }
                    }
                    return d;
                },
                {}};
    case S::Tick:
        return {unite({[](Vec2 p) {
                           return segment(p, {-0.66f, 0.0f}, {-0.2f, -0.5f}, 0.15f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.2f, -0.5f}, {0.68f, 0.52f}, 0.15f);
                       }}),
                {}};
    case S::Tractor:
        return {unite({[](Vec2 p) {
                           return circle(p, {-0.42f, -0.3f}, 0.46f);
                       },
                       [](Vec2 p) {
                           return circle(p, {0.56f, -0.5f}, 0.26f);
                       },
                       [](Vec2 p) {
                           return box(p, {0.2f, -0.12f}, {0.62f, 0.2f}, 0.06f);
                       },
                       [](Vec2 p) {
                           return box(p, {-0.38f, 0.36f}, {0.3f, 0.36f}, 0.06f);
                       },
                       [](Vec2 p) {
                           return box(p, {0.42f, 0.26f}, {0.05f, 0.2f}, 0.02f);
                       }}),
                [](Vec2 p) {
                    // The two circles repeat the centres of the body's round parts, so moving one
                    // of those means moving its mark too.
                    return std::min({circle(p, {-0.42f, -0.3f}, 0.16f), circle(p, {0.56f, -0.5f}, 0.09f),
                                     box(p, {-0.38f, 0.42f}, {0.19f, 0.18f}, 0.04f)});
                },
                0.07f};
    case S::Drone:
        return {unite({[](Vec2 p) {
                           return box(p, {0, 0}, {0.26f, 0.26f}, 0.1f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.08f);
                       },
                       [](Vec2 p) {
                           return segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.08f);
                       },
                       [](Vec2 p) {
                           return circle(p, {-0.58f, -0.58f}, 0.34f);
                       },
                       [](Vec2 p) {
                           return circle(p, {0.58f, -0.58f}, 0.34f);
                       },
                       [](Vec2 p) {
                           return circle(p, {-0.58f, 0.58f}, 0.34f);
                       },
                       [](Vec2 p) {
                           return circle(p, {0.58f, 0.58f}, 0.34f);
                       }}),
                [](Vec2 p) {
                    float d = circle(p, {0, 0}, 0.1f);
                    // These are the centres of the four discs in the body and have to stay equal
                    // to them.
                    for (Vec2 c : {Vec2{-0.58f, -0.58f}, Vec2{0.58f, -0.58f}, Vec2{-0.58f, 0.58f},
                                   Vec2{0.58f, 0.58f}}) {
                        d = std::min(d, ring(p, c, 0.22f, 0.035f));
                    }
                    return d;
                },
                0.07f};
    }
    // For a shape without a case: a distance of 1 is never less than half a pixel outside, even on
    // a one-pixel canvas, so nothing is painted.
    return {[](Vec2) { return 1.0f; }, {}};
}

// Straight-alpha pixels in floats while painting.
class Canvas {
  public:
    // Starts fully transparent. The cast comes before the multiplication so that the pixel count
    // is not computed in int.
    explicit Canvas(int n) : n_(n), px_(static_cast<std::size_t>(n) * n, Color{0, 0, 0, 0}) {}

    // Paints the inside of the shape over what is there, edges smoothed over one pixel.
    void layer(const Shape& shape, Color c) {
        if (c.a <= 0) {
            return;
        }
        const float unit = 2.0f / static_cast<float>(n_);
        for (int y = 0; y < n_; ++y) {
            for (int x = 0; x < n_; ++x) {
                // Samples at pixel centres, with y flipped because row 0 is the top one. With n 4
                // a pixel is 0.5 wide and the first sample is at (-0.75, 0.75).
                Vec2 p{-1 + (static_cast<float>(x) + 0.5f) * unit, 1 - (static_cast<float>(y) + 0.5f) * unit};
                // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a pixel
                // outside. This holds only for shapes whose value changes by about one per unit; a
                // steeper one gets harder edges, a flatter one blurred ones.
                float cover = std::clamp(0.5f - shape(p) / unit, 0.0f, 1.0f);
                if (cover > 0) {
                    over(px_[static_cast<std::size_t>(y) * n_ + x], c, c.a * cover);
                }
            }
        }
    }

    Bitmap bitmap() const {
        Bitmap b(n_, n_);
        for (std::size_t i = 0; i < px_.size(); ++i) {
            // Rounding to 8 bits happens once, after the last layer, so errors do not add up from
            // layer to layer.
            b.pixels[i] = toRgba8(px_[i]);
        }
        return b;
    }

  private:
    // Source-over blending for colours not multiplied by alpha, hence the division by the
    // resulting alpha. `a` replaces src.a, as the caller has already worked the coverage into it.
    // White at 0.5 over black at 0.5 gives alpha 0.75 and channels of 0.5 / 0.75 = 0.67.
    static void over(Color& dst, Color src, float a) {
        float out = a + dst.a * (1 - a);
        if (out <= 0) {
            return;
        }
        auto mix = [&](float s, float d) {
            return (s * a + d * dst.a * (1 - a)) / out;
        };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
    }

    int n_;
    std::vector<Color> px_;
};

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

} // namespace

// `pixels` alone sets the bitmap's side, with anything below 1 taken as 1; sprite.size matters
// only for the corner radius of a RoundedRect. Later layers cover earlier ones, so the order of
// the calls is part of the look.
Bitmap paintSprite(const SpriteDesc& sprite, int pixels) {
    Canvas canvas(std::max(pixels, 1));
    Design d = design(sprite);
    bool outlined = sprite.outline.a > 0;
    if (d.modeButton) {
        // A faint plate with a rim; a bright rim (the chosen mode) is drawn wider.
        bool glowing = sprite.outline.r + sprite.outline.g + sprite.outline.b > 1.5f;
        canvas.layer(
            [](Vec2 p) {
                return box(p, {0, 0}, {0.96f, 0.96f}, 0.28f);
            },
            withAlpha(sprite.fill, 0.22f));
        float rim = glowing ? 0.09f : 0.05f;
        canvas.layer(
            [rim](Vec2 p) {
                // The box is shrunk by the rim's half width and the band reaches that far to both
                // sides, so its outer edge stays at 0.96 for either width: 0.86 to 0.96 normally,
                // 0.78 to 0.96 when glowing.
                return std::abs(box(p, {0, 0}, {0.96f - rim, 0.96f - rim}, 0.28f - rim)) - rim;
            },
            sprite.outline);
    }
    if (outlined) {
        // The whole body is painted in the outline colour first, then the fill over the part at
        // least `inset` deep. What stays uncovered is the outline, and a translucent fill lets its
        // colour show through.
        canvas.layer(d.body, sprite.outline);
        float inset = d.outline;
        Shape body = d.body;
        canvas.layer([body, inset](Vec2 p) { return body(p) + inset; }, sprite.fill);
    } else {
        canvas.layer(d.body, sprite.fill);
    }
    if (d.marks) {
        // Without an outline colour to borrow, marks are black at 0.6, still multiplied by the
        // design's own alpha: 0.6 * 0.55 = 0.33 for Pedal.
        Color markColor = outlined ? sprite.outline : Color{0, 0, 0, 0.6f};
        canvas.layer(d.marks, withAlpha(markColor, d.marksAlpha));
    }
    return canvas.bitmap();
}

} // namespace furrow
