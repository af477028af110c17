/*
 * Turns the centres of the remaining pieces into a list of points with speeds. planSweep picks a
 * frame aligned to a world axis, reduces the pieces to lane places and row places in it, has
 * laneOrder choose the sequence, and then lays each lane with a turn to the next. All the work
 * between happens in across/along coordinates, and points go back to world x, z as they are added.
 * The direction flips after each lane, so a lane begins at the end where the one before it
 * finished.
 */
#include "app/autopilot/FieldSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace furrow::app {

namespace {

// The field's own frame: `along` runs from the gate into the field, `across` is the lanes' place.
struct Frame {
    Vec2 inward; // unit, along one of the world axes
    Vec2 side;   // unit, across
    Vec2 toWorld(float across, float along) const {
        return {side.x * across + inward.x * along, side.y * across + inward.y * along};
    }
    // Both are plain projections measured from the world origin, not from the gate. As the two
    // axes are perpendicular units, toWorld undoes them exactly.
    float acrossOf(Vec2 p) const { return p.x * side.x + p.y * side.y; }
    float alongOf(Vec2 p) const { return p.x * inward.x + p.y * inward.y; }
};

// Needs at least one piece, since it divides by their number; planSweep returns before this when
// there are none. With the gate at (0, 0) and a mean of (3, 20), the second axis wins: inward is
// (0, 1) and side is (1, 0).
Frame frameFor(const std::vector<Vec2>& pieces, Vec2 gate) {
    Vec2 mean{};
    for (Vec2 p : pieces) {
        mean = mean + p;
    }
    mean = mean * (1.0f / static_cast<float>(pieces.size()));
    const Vec2 d = mean - gate;
    Frame f;
    if (std::abs(d.x) > std::abs(d.y)) {
        f.inward = {d.x >= 0 ? 1.0f : -1.0f, 0};
    } else {
        f.inward = {0, d.y >= 0 ? 1.0f : -1.0f};
    }
    f.side = {f.inward.y, -f.inward.x};
    return f;
}

// Distinct values, sorted, with values within `tolerance` taken as one.
std::vector<float> distinct(std::vector<float> values, float tolerance) {
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    for (float v : values) {
        // Compares with the last value kept, not with the last one seen, so a run of close values
        // can't merge without limit: 0, 0.2, 0.4 at tolerance 0.25 gives 0 and 0.4.
        if (out.empty() || v - out.back() > tolerance) {
            out.push_back(v);
        }
    }
    return out;
}

// Evenly spaced lanes no further than `width` apart whose reach (half a width either side) covers
// every piece, the outermost too.
std::vector<float> lanesAcross(const std::vector<float>& across, float width) {
    const auto [lo, hi] = std::minmax_element(across.begin(), across.end());
    const float span = *hi - *lo;
    // The small subtraction stops rounding from adding a lane when the span is a whole number of
    // widths. A span of 6 at width 3 gives 2 lanes, 1.5 and 4.5 from the low edge; a span of 7
    // gives 3. A single column has span 0 and still gets one lane.
    const int n = std::max(1, static_cast<int>(std::ceil(span / width - 1e-4f)));
    std::vector<float> lanes;
    for (int i = 0; i < n; ++i) {
        lanes.push_back(*lo + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    }
    return lanes;
}

int nearest(const std::vector<float>& lanes, float to) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(lanes.size()); ++i) {
        if (std::abs(lanes[static_cast<std::size_t>(i)] - to) <
            std::abs(lanes[static_cast<std::size_t>(best)] - to)) {
            best = i;
        }
    }
    return best;
}

// The headland turn from the end of one lane into the next, at `end` along, bulging outward
// (`out` +1 beyond the far end, -1 before the near end).
void addTurn(Path& path, const Frame& f, float fromAcross, float toAcross, float end, float out,
             const SweepSettings& s) {
    const float gap = std::abs(toAcross - fromAcross);
    const float centre = (fromAcross + toAcross) / 2;
    constexpr int kSteps = 8;
    // Wide enough for a half circle across the gap: a gap of 10 has radius 5 and its middle point
    // 5 beyond the lane end. The first and last points of the arc are left out because planSweep
    // adds the lane ends itself.
    if (gap >= s.minTurnDiameter) {
        const float r = gap / 2;
        for (int i = 1; i < kSteps; ++i) {
            const float a = std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
            const float across = centre + (fromAcross - centre) * std::cos(a);
            path.push_back({f.toWorld(across, end + out * r * std::sin(a)), s.turnSpeed});
        }
        return;
    }
    // Too close for one sweep: swing away from the next lane first, then round into it.
    const float r = s.minTurnDiameter / 2;
    // With lanes at 0 and 3 and a minimum diameter of 9, r is 4.5, and the points lie at -2.7, 1.5
    // and 5.7 across, 4.5, 9.9 and 4.5 beyond the end.
    const float away = toAcross >= fromAcross ? -1.0f : 1.0f;
    path.push_back({f.toWorld(fromAcross + away * r * 0.6f, end + out * r), s.turnSpeed});
    path.push_back({f.toWorld(centre, end + out * r * 2.2f), s.turnSpeed});
    path.push_back({f.toWorld(toAcross - away * r * 0.6f, end + out * r), s.turnSpeed});
}

} // namespace

// Greedy choice with an out-of-range first lane clamped. Lanes 0, 3, 6, 9, 12 with a gap of 9,
// starting at index 0, come out as indices 0, 3, 2, 1, 4: from 9 no lane left is 9 away, so the
// nearest is taken, and on a tie the lower index wins.
std::vector<int> laneOrder(const std::vector<float>& lanes, int first, float minGap) {
    std::vector<int> order;
    if (lanes.empty()) {
        return order;
    }
    std::vector<bool> done(lanes.size(), false);
    int current = std::clamp(first, 0, static_cast<int>(lanes.size()) - 1);
    for (;;) {
        order.push_back(current);
        done[static_cast<std::size_t>(current)] = true;
        int wide = -1, any = -1;
        float wideGap = std::numeric_limits<float>::max(), anyGap = wideGap;
        for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
            if (done[static_cast<std::size_t>(i)]) {
                continue;
            }
            const float gap =
                std::abs(lanes[static_cast<std::size_t>(i)] - lanes[static_cast<std::size_t>(current)]);
            if (gap >= minGap - 1e-3f && gap < wideGap) {
                wide = i;
                wideGap = gap;
            }
            if (gap < anyGap) {
                any = i;
                anyGap = gap;
            }
        }
        // Nothing is left to visit. Each pass marks one more lane done, so the loop reaches this.
        if (any < 0) {
            return order;
        }
        current = wide >= 0 ? wide : any;
    }
}

Path planSweep(const std::vector<Vec2>& pieces, Vec2 gate, bool throughGate, Vec2 from,
               const SweepSettings& s) {
    Path path;
    if (pieces.empty()) {
        return path;
    }
    const Frame f = frameFor(pieces, gate);
    std::vector<float> across, along;
    for (Vec2 p : pieces) {
        across.push_back(f.acrossOf(p));
        along.push_back(f.alongOf(p));
    }
    const std::vector<float> lanes =
        s.laneWidth > 0 ? lanesAcross(across, s.laneWidth) : distinct(across, 0.25f);
    const std::vector<float> rows = distinct(along, 0.25f);
    // Pieces are known by their centres, so half a pitch is added at both ends to reach their
    // edges. Rows from 10 to 40 with pitch 3 and overrun 2 give lanes from 6.5 to 43.5. The 3
    // stands in when a single lane and row give no spacing to measure.
    float pitch = 3;
    if (lanes.size() > 1) {
        pitch = lanes[1] - lanes[0];
    } else if (rows.size() > 1) {
        pitch = rows[1] - rows[0];
    }
    const float nearEnd = rows.front() - pitch / 2 - s.overrun;
    const float farEnd = rows.back() + pitch / 2 + s.overrun;

    int first = 0;
    bool inward = true;
    if (throughGate) {
        const float gateAcross = f.acrossOf(gate);
        const float gateAlong = f.alongOf(gate);
        path.push_back({f.toWorld(gateAcross, gateAlong - s.approachDistance), s.approachSpeed});
        path.push_back({f.toWorld(gateAcross, gateAlong), s.approachSpeed});
        first = nearest(lanes, gateAcross);
    } else {
        first = nearest(lanes, f.acrossOf(from));
        // Without a gate to pass, the first lane starts from whichever end is closer to the
        // vehicle.
        inward = std::abs(f.alongOf(from) - nearEnd) <= std::abs(f.alongOf(from) - farEnd);
    }

    const std::vector<int> order = laneOrder(lanes, first, s.minTurnDiameter);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const float lane = lanes[static_cast<std::size_t>(order[k])];
        const float start = inward ? nearEnd : farEnd;
        const float end = inward ? farEnd : nearEnd;
        // For later lanes this point closes the turn begun at the previous lane's end, hence the
        // turning speed.
        path.push_back({f.toWorld(lane, start), k == 0 ? s.approachSpeed : s.turnSpeed});
        path.push_back({f.toWorld(lane, end), s.laneSpeed});
        if (k + 1 < order.size()) {
            addTurn(path, f, lane, lanes[static_cast<std::size_t>(order[k + 1])], end, inward ? 1.0f : -1.0f,
                    s);
        }
        inward = !inward;
    }
    return path;
}

} // namespace furrow::app
