#pragma once

#include <vector>

namespace furrow {

// Packs rectangles into a region, from its top edge down (rows from the top, as in a Bitmap):
// each goes where its top comes out highest on the outline of those placed before (the leftmost
// of equals). Rectangles of mixed sizes, in any order, leave little blank space: a row of
// different heights is not padded to its tallest.
class Skyline {
  public:
    Skyline() = default;
    // The region [left, left + width) x [top, bottom).
    Skyline(int left, int top, int width, int bottom);
    // The top-left corner of a free w x h rectangle, or false when none is left.
    bool place(int w, int h, int& x, int& y);
    // The first row below everything placed.
    int bottom() const;

  private:
    struct Segment {
        int x, y, width;
    };
    // The outline over [x, x + w) is at `y` from here on.
    void raise(int x, int w, int y);

    std::vector<Segment> outline_; // left to right, neighbours at different heights
    int limit_ = 0;
};

} // namespace furrow
