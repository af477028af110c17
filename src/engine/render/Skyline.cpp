/*
 * Keeps, for each stretch of columns, the first free row, and moves it down as rectangles are
 * placed. place() tries the left end of each segment, picks the start with the smallest top and
 * has raise() rewrite the outline there. Segments must stay in order and without gaps, since
 * place() measures the covered width from one segment's end to the next.
 */
#include "engine/render/Skyline.h"

#include <algorithm>

namespace furrow {

Skyline::Skyline(int left, int top, int width, int bottom) : limit_(bottom) {
    outline_.push_back({left, top, width});
}

bool Skyline::place(int w, int h, int& x, int& y) {
    std::size_t best = outline_.size();
    int bestTop = 0;
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        // Resting on the highest segment it spans.
        const int left = outline_[i].x;
        int top = 0, covered = 0;
        for (std::size_t j = i; j < outline_.size() && covered < w; ++j) {
            top = std::max(top, outline_[j].y);
            covered = outline_[j].x + outline_[j].width - left;
        }
        if (covered < w) {
            break; // it runs off the right edge, and so does every later start
        }
        if (top + h <= limit_ && (best == outline_.size() || top < bestTop)) {
            best = i;
            bestTop = top;
        }
    }
    // On failure x, y and the outline are left as they were.
    if (best == outline_.size()) {
        return false;
    }
    x = outline_[best].x;
    y = bestTop;
    raise(x, w, y + h);
    return true;
}

int Skyline::bottom() const {
    int b = 0;
    for (const Segment& s : outline_) {
        b = std::max(b, s.y);
    }
    return b;
}

void Skyline::raise(int x, int w, int y) {
    std::vector<Segment> next;
    for (const Segment& s : outline_) {
        const int end = s.x + s.width;
        if (end <= x || s.x >= x + w) {
            next.push_back(s);
            continue;
        }
        if (s.x < x) {
            next.push_back({s.x, s.y, x - s.x});
        }
        // The segment holding column x adds the new piece, so it goes in once however many it
        // spans. {0, 0, 10}, {10, 5, 10} raised with x 0, w 15, y 8 become {0, 8, 15}, {15, 5, 5}.
        if (s.x <= x) {
            next.push_back({x, y, w});
        }
        if (end > x + w) {
            next.push_back({x + w, s.y, end - x - w});
        }
    }
    outline_.clear();
    for (const Segment& s : next) {
        if (!outline_.empty() && outline_.back().y == s.y) {
            outline_.back().width += s.width;
        } else {
            outline_.push_back(s);
        }
    }
}

} // namespace furrow
