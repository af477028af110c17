/*
 * Paints tileable ground, building and utility textures pixel by pixel from hashed noise. Most
 * makers first shade a base colour with layered noise, and some then scatter blades, clods, plants
 * or stones over it with writes that wrap at the edges. Fixed seeds make each maker repeatable,
 * and nothing is shared between calls. Two makers build on others: crop rows start from the soil
 * and the dirt road blends in the grass, so a change to either base changes both results. The
 * table at the end pairs names with makers at their default sizes.
 */
#include "engine/render/TexturePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace furrow {

namespace {

// A fixed hash, not the game's random numbers: textures look the same on every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned products wrap round, so the result is well defined for large inputs.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float unit(std::uint32_t h) {
    // The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends
    // included. Code that scales it must cope with exactly 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise that wraps every `period` cells, so textures tile.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    // floor rather than a plain cast keeps the fraction in 0 to 1 for negative coordinates as
    // well.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto wrap = [period](int v) {
        // The second modulo brings negative cells into range: with a period of 4, cell -1 becomes
        // 3 and cell 4 becomes 0, so opposite edges share their corner values.
        return static_cast<std::uint32_t>(((v % period) + period) % period);
    };
    auto at = [&](int i, int j) {
        return unit(hash(wrap(i), wrap(j), seed));
    };
    // Smoothed weights flatten out at the cell corners, which hides the grid that straight
    // blending would show.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = lerp(at(x0, y0), at(x0 + 1, y0), sx);
    float bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return lerp(top, bottom, sy);
}

// Octaves of value noise over a texture of `size` pixels; `cells` of the first octave across.
float fbm(int px, int py, int size, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and passes the same count as the wrapping period, so all
        // octaves tile. Starting from 3 cells, three octaves use 3, 6 and 12. Callers may multiply
        // px or py by a whole number to squeeze the pattern along that axis without breaking the
        // tiling.
        int c = cells << o;
        float x = static_cast<float>(px) * static_cast<float>(c) / static_cast<float>(size);
        float y = static_cast<float>(py) * static_cast<float>(c) / static_cast<float>(size);
        sum += amp * valueNoise(x, y, c, seed + static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
    }
    // Three octaves weigh 0.5, 0.25 and 0.125, so dividing by their sum, 0.875, restores the 0 to
    // 1 range. At least one octave is needed, or this would divide by zero.
    return sum / norm;
}

Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void put(Bitmap& img, int x, int y, Color c) {
    int w = img.width, h = img.height;
    // Coordinates may lie off the image on either side; they wrap, so marks that cross an edge
    // continue on the opposite one.
    img.at(((x % w) + w) % w, ((y % h) + h) % h) = toRgba8(c);
}

// A filled disc that wraps at the edges.
void blot(Bitmap& img, float cx, float cy, float r, Color c) {
    int ri = static_cast<int>(std::ceil(r));
    for (int dy = -ri; dy <= ri; ++dy) {
        for (int dx = -ri; dx <= ri; ++dx) {
            // The centre is cut to a whole pixel, so a radius below 1 paints a single pixel and a
            // radius of 2.2 paints 13.
            if (static_cast<float>(dx * dx + dy * dy) <= r * r) {
                put(img, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, c);
            }
        }
    }
}

} // namespace

Bitmap makeWhiteTexture() {
    return Bitmap(4, 4, {255, 255, 255, 255});
}

Bitmap makeCheckerTexture(int size, int squares) {
    Bitmap img(size, size);
    // At least one pixel, so asking for more squares than pixels does not divide by zero below.
    // With the defaults a cell is 64 / 8 = 8 pixels.
    int cell = std::max(1, size / squares);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool light = ((x / cell) + (y / cell)) % 2 == 0;
            img.at(x, y) = light ? Rgba8{230, 230, 230, 255} : Rgba8{60, 60, 60, 255};
        }
    }
    return img;
}

Bitmap makeGrassTexture(int size) {
    const Color base{0.30f, 0.52f, 0.19f, 1};
    const Color dry{0.55f, 0.58f, 0.26f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Patches of drier and lusher grass, then a fine mottle.
            float patch = fbm(x, y, size, 3, 3, 17);
            float n = fbm(x, y, size, 16, 3, 11);
            // Dry colour starts where patch passes 0.45 and is capped at 60 percent: a patch of
            // 0.65 blends in 0.32 of it.
            Color c = lerpColor(base, dry, std::clamp((patch - 0.45f) * 1.6f, 0.0f, 0.6f));
            img.at(x, y) = toRgba8(shade(c, 0.78f + 0.38f * n));
        }
    }
    // Blades, lighter at the tip and darker at the root, leaning a little: fine and even.
    int blades = size * size / 10;
    for (int i = 0; i < blades; ++i) {
        // One hash per blade is hashed again with other constants for each property, so position,
        // lean, brightness and length vary independently. Changing a constant moves or reshapes
        // the blades.
        auto h = hash(static_cast<std::uint32_t>(i), 7, 12);
        float x = unit(h) * static_cast<float>(size);
        float y = unit(hash(h, 3, 13)) * static_cast<float>(size);
        float lean = (unit(hash(h, 5, 14)) - 0.5f) * 0.9f;
        float k = 0.7f + 0.6f * unit(hash(h, 9, 15));
        int len = 2 + static_cast<int>(unit(hash(h, 11, 16)) * 4);
        for (int j = 0; j < len; ++j) {
            // t is 0 at the root and grows towards the tip, which lies at smaller y because rows
            // run from the top.
            float t = static_cast<float>(j) / static_cast<float>(len);
            put(img, static_cast<int>(x + lean * static_cast<float>(j)), static_cast<int>(y) - j,
                shade(base, k * (0.75f + 0.5f * t)));
        }
    }
    return img;
}

Bitmap makeSoilTexture(int size) {
    const Color base{0.47f, 0.33f, 0.21f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x, y, size, 4, 5, 21);
            float damp = fbm(x, y, size, 2, 2, 27);
            img.at(x, y) = toRgba8(shade(base, (0.68f + 0.55f * n) * (0.85f + 0.25f * damp)));
        }
    }
    // Clods lit from above: a dark lower rim, a light top, and a few pale pebbles.
    int clods = size * size / 90;
    for (int i = 0; i < clods; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 1, 22);
        float x = unit(h) * static_cast<float>(size);
        float y = unit(hash(h, 2, 23)) * static_cast<float>(size);
        float r = 0.8f + unit(hash(h, 3, 24)) * 2.2f;
        // About one in eight becomes a pebble, a single pale pixel at this radius.
        if (unit(hash(h, 4, 25)) < 0.12f) {
            blot(img, x, y, 0.9f, {0.66f, 0.62f, 0.56f, 1});
            continue;
        }
        // The dark disc must come first: the smaller light one, set higher, then covers all but a
        // rim that is widest below.
        blot(img, x, y + r * 0.4f, r, shade(base, 0.5f));
        blot(img, x, y - r * 0.2f, r * 0.75f, shade(base, 1.12f));
    }
    return img;
}

Bitmap makeFurrowsTexture(int size, int ridges) {
    const Color base{0.42f, 0.28f, 0.17f, 1};
    Bitmap img(size, size);
    // A whole number of ridges spans the tile, 32 pixels each by default, so the stripes meet at
    // the edges.
    float period = static_cast<float>(size) / static_cast<float>(ridges);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A ridge lit on one flank and in shade on the other, a dark wet trough between:
            // a strong stripe that runs the whole length, broken up by clods along it.
            float wobble = 1.2f * (fbm(x, y, size, 2, 2, 33) - 0.5f);
            // Adding a period keeps the value positive where wobble, at most 0.6 pixels either
            // way, would take x below zero.
            float phase = std::fmod(static_cast<float>(x) + wobble + period, period) / period;
            // Rises from 0.55 at the trough to 1.0 at mid-ridge and falls back again.
            float flank = phase < 0.5f ? 0.55f + 0.9f * phase : 1.0f - 0.9f * (phase - 0.5f);
            float n = fbm(x, y, size, 24, 3, 31);
            float k = 0.42f + 0.62f * flank + 0.22f * (n - 0.5f);
            if (phase < 0.07f || phase > 0.95f) {
                k = 0.28f; // the trough line itself
            }
            img.at(x, y) = toRgba8(shade(base, k));
        }
    }
    int clods = size * size / 120;
    for (int i = 0; i < clods; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 3, 34);
        float ridge = std::floor(unit(h) * static_cast<float>(ridges));
        // Clods are centred 30 to 60 percent of the way across a ridge, clear of the trough line.
        float x = (ridge + 0.3f + 0.3f * unit(hash(h, 1, 35))) * period;
        float y = unit(hash(h, 2, 36)) * static_cast<float>(size);
        float r = 0.7f + unit(hash(h, 3, 37)) * 1.3f;
        blot(img, x, y, r, shade(base, 0.9f + 0.4f * unit(hash(h, 4, 38))));
    }
    return img;
}

Bitmap makeCropRowsTexture(int size, int rows) {
    Bitmap img = makeSoilTexture(size);
    const Color leaf{0.30f, 0.62f, 0.18f, 1};
    float spacing = static_cast<float>(size) / static_cast<float>(rows);
    int plants = size / 6;
    for (int r = 0; r < rows; ++r) {
        // The half spacing centres each row in its strip: with 6 rows on 128 pixels the first is
        // at about 10.7.
        float x = (static_cast<float>(r) + 0.5f) * spacing;
        for (int p = 0; p < plants; ++p) {
            auto h = hash(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(p), 41);
            // Each plant shifts by less than half its slot, so plants keep their order and spacing
            // stays fairly even.
            float y = (static_cast<float>(p) + unit(h) * 0.4f) * static_cast<float>(size) /
                      static_cast<float>(plants);
            blot(img, x + (unit(hash(h, 1, 42)) - 0.5f) * 2, y, 2.0f + unit(hash(h, 2, 43)) * 1.5f,
                 shade(leaf, 0.8f + 0.4f * unit(hash(h, 3, 44))));
        }
    }
    return img;
}

Bitmap makeGravelTexture(int size) {
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x, y, size, 16, 2, 51);
            img.at(x, y) = toRgba8(shade({0.55f, 0.53f, 0.50f, 1}, 0.8f + 0.3f * n));
        }
    }
    int stones = size * size / 40;
    for (int i = 0; i < stones; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 5, 52);
        // One grey level drives all three channels, with green and blue slightly lower for a warm
        // tint.
        float g = 0.35f + 0.5f * unit(hash(h, 1, 53));
        blot(img, unit(h) * static_cast<float>(size), unit(hash(h, 2, 54)) * static_cast<float>(size),
             0.8f + unit(hash(h, 3, 55)) * 1.4f, {g, g * 0.97f, g * 0.92f, 1});
    }
    return img;
}

Bitmap makeWoodTexture(int size) {
    const Color base{0.58f, 0.40f, 0.24f, 1};
    Bitmap img(size, size);
    int plank = std::max(4, size / 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Grain runs along u: noise stretched across, planks stacked along v.
            float grain = fbm(x, y * 8, size, 2, 3, 61 + static_cast<std::uint32_t>(y / plank));
            float k = 0.75f + 0.45f * grain;
            // The noise seed changes from plank to plank, and this dark row falls on the jump
            // between them.
            if (y % plank == 0) {
                k = 0.4f;
            }
            img.at(x, y) = toRgba8(shade(base, k));
        }
    }
    return img;
}

Bitmap makeDirtRoadTexture(int size) {
    // A farm track along v: packed earth, two darker wheel ruts, a strip of grass between them
    // and grass at both edges.
    Bitmap grass = makeGrassTexture(size);
    Bitmap img(size, size);
    const Color earth{0.55f, 0.44f, 0.31f, 1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            // Shifts the grass borders by up to 3 percent of the width either way, so they look
            // ragged.
            float edge = 2.0f * (fbm(x, y, size, 4, 2, 71) - 0.5f) * 0.03f;
            float n = fbm(x, y, size, 16, 3, 72);
            float k = 0.8f + 0.35f * n;
            float ruts = std::min(std::abs(u - 0.3f), std::abs(u - 0.7f));
            if (ruts < 0.07f) {
                // Darkest at the middle of a rut, 0.78, and easing to about 0.89 at its rim.
                k *= 0.78f + 1.5f * ruts;
            }
            Color c = shade(earth, k);
            float centre = std::abs(u - 0.5f) + edge;
            float side = std::min(u, 1.0f - u) - edge;
            // The larger of two grass weights wins. The middle strip is full within 0.03 of the
            // centre and gone at 0.06; the edges are full up to 0.02 and gone at 0.06. With no
            // shift, u = 0.545 gives a weight of one half.
            float g = std::max(std::clamp((0.06f - centre) / 0.03f, 0.0f, 1.0f),
                               std::clamp((0.06f - side) / 0.04f, 0.0f, 1.0f));
            img.at(x, y) = toRgba8(lerpColor(c, toColor(grass.at(x, y)), g));
        }
    }
    int stones = size * size / 200;
    for (int i = 0; i < stones; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 5, 73);
        float g = 0.36f + 0.16f * unit(hash(h, 1, 74));
        // Keeps stone centres between 15 and 85 percent of the width, away from the grass edges.
        blot(img, (0.15f + 0.7f * unit(h)) * static_cast<float>(size),
             unit(hash(h, 2, 75)) * static_cast<float>(size), 0.7f + unit(hash(h, 3, 76)),
             {g, g * 0.95f, g * 0.88f, 1});
    }
    return img;
}

Bitmap makeWaterTexture(int size) {
    // Ripples that run along v, so a texture scrolled along v reads as a flowing stream.
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x, y * 3, size, 4, 3, 81);
            // Noise below 0.375 gives no glint, and cubing thins out the rest: 0.75 becomes 0.6,
            // then 0.216.
            float glint = std::pow(std::clamp(fbm(x, y, size, 8, 2, 82) * 1.6f - 0.6f, 0.0f, 1.0f), 3.0f);
            Color c{0.16f + 0.1f * n, 0.36f + 0.15f * n, 0.52f + 0.12f * n, 1};
            img.at(x, y) = toRgba8(lerpColor(c, {0.85f, 0.92f, 1.0f, 1}, glint));
        }
    }
    return img;
}

Bitmap makeBarkTexture(int size) {
    const Color base{0.36f, 0.26f, 0.18f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x * 6, y, size, 4, 3, 91); // long cracks along v
            // The jump from 0.55 to 0.96 at the threshold gives cracks a hard edge.
            img.at(x, y) = toRgba8(shade(base, n < 0.4f ? 0.55f : 0.8f + 0.4f * n));
        }
    }
    return img;
}

Bitmap makeBoardsTexture(int size) {
    // Upright boards of a barn wall with dark gaps, each board a little different.
    const Color base{0.62f, 0.16f, 0.12f, 1};
    Bitmap img(size, size);
    int board = std::max(4, size / 8);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            auto b = static_cast<std::uint32_t>(x / board);
            float grain = fbm(x * 6, y, size, 2, 3, 95 + b);
            // The first factor depends on the board alone, giving it one overall tone; the second
            // varies along its grain.
            float k = (0.82f + 0.22f * unit(hash(b, 0, 96))) * (0.85f + 0.25f * grain);
            if (x % board == 0) {
                k = 0.35f;
            }
            img.at(x, y) = toRgba8(shade(base, k));
        }
    }
    return img;
}

Bitmap makeRoofTexture(int size) {
    // Corrugated sheet: bright and dark bands along v.
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Exactly 12 waves cross the tile, so the bands join at the edges.
            float band = 0.5f + 0.5f * std::sin(static_cast<float>(x) / static_cast<float>(size) * 2 *
                                                std::numbers::pi_v<float> * 12);
            float n = fbm(x, y, size, 8, 2, 97);
            float k = 0.7f + 0.3f * band + 0.1f * (n - 0.5f);
            img.at(x, y) = toRgba8(shade({0.55f, 0.57f, 0.60f, 1}, k));
        }
    }
    return img;
}

Bitmap makeStrawTexture(int size) {
    const Color base{0.85f, 0.70f, 0.38f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Four times as many cells across as down gives fine streaks along v.
            float n = fbm(x * 4, y, size, 4, 3, 101);
            img.at(x, y) = toRgba8(shade(base, 0.7f + 0.45f * n));
        }
    }
    return img;
}

Bitmap makeNoiseTexture(int size) {
    // Soft grey blotches at two scales in one tile, sampled at a large scale (a tile over two
    // hundred metres) to break up a texture's repetition with a single lookup: wide patches
    // and, over them, blotches a quarter as wide.
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float wide = fbm(x, y, size, 4, 4, 111), fine = fbm(x, y, size, 18, 3, 112);
            // The weights add up to 1, so the value stays within a byte: wide 0.4 and fine 0.6
            // give 0.53, stored as 135.
            auto v = static_cast<std::uint8_t>(std::lround(255 * (0.35f * wide + 0.65f * fine)));
            img.at(x, y) = {v, v, v, 255};
        }
    }
    return img;
}

std::vector<TexturePattern> texturePatterns() {
    // The makers take default arguments, which a plain function pointer cannot carry, so each is
    // wrapped in a lambda without captures. Entries that leave out the last value are filtered
    // anisotropically.
    return {
        {"white", [] { return makeWhiteTexture(); }, false},
        {"checker",
         [] {
             return makeCheckerTexture();
         }},
        {"grass", [] { return makeGrassTexture(); }, false},
        {"soil", [] { return makeSoilTexture(); }, false},
        {"furrows",
         [] {
             return makeFurrowsTexture();
         }},
        {"crop_rows",
         [] {
             return makeCropRowsTexture();
         }},
        {"gravel", [] { return makeGravelTexture(); }, false},
        {"wood",
         [] {
             return makeWoodTexture();
         }},
        {"dirt_road",
         [] {
             return makeDirtRoadTexture();
         }},
        {"water", [] { return makeWaterTexture(); }, false},
        {"bark", [] { return makeBarkTexture(); }, false},
        {"boards",
         [] {
             return makeBoardsTexture();
         }},
        {"roof",
         [] {
             return makeRoofTexture();
         }},
        {"straw", [] { return makeStrawTexture(); }, false},
        {"noise", [] { return makeNoiseTexture(); }, false},
    };
}

} // namespace furrow
