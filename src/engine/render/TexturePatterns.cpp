#include "engine/render/TexturePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace furrow {

namespace {

// A fixed hash, not the game's random numbers: textures look the same on every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise that wraps every `period` cells, so textures tile.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto wrap = [period](int v) {
        return static_cast<std::uint32_t>(((v % period) + period) % period);
    };
    auto at = [&](int i, int j) {
        return unit(hash(wrap(i), wrap(j), seed));
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = lerp(at(x0, y0), at(x0 + 1, y0), sx);
    float bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return lerp(top, bottom, sy);
}

// Octaves of value noise over a texture of `size` pixels; `cells` of the first octave across.
float fbm(int px, int py, int size, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        int c = cells << o;
        float x = static_cast<float>(px) * static_cast<float>(c) / static_cast<float>(size);
        float y = static_cast<float>(py) * static_cast<float>(c) / static_cast<float>(size);
        sum += amp * valueNoise(x, y, c, seed + static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void put(Bitmap& img, int x, int y, Color c) {
    int w = img.width, h = img.height;
    img.at(((x % w) + w) % w, ((y % h) + h) % h) = toRgba8(c);
}

// A filled disc that wraps at the edges.
void blot(Bitmap& img, float cx, float cy, float r, Color c) {
    int ri = static_cast<int>(std::ceil(r));
    for (int dy = -ri; dy <= ri; ++dy) {
        for (int dx = -ri; dx <= ri; ++dx) {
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
    const Color base{0.34f, 0.58f, 0.22f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x, y, size, 8, 3, 11);
            img.at(x, y) = toRgba8(shade(base, 0.82f + 0.35f * n));
        }
    }
    // Short blades, lighter and darker, leaning a little: a fine even texture.
    int blades = size * size / 18;
    for (int i = 0; i < blades; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 7, 12);
        float x = unit(h) * static_cast<float>(size);
        float y = unit(hash(h, 3, 13)) * static_cast<float>(size);
        float lean = (unit(hash(h, 5, 14)) - 0.5f) * 0.8f;
        float k = unit(hash(h, 9, 15)) < 0.5f ? 0.75f : 1.25f;
        int len = 2 + static_cast<int>(unit(hash(h, 11, 16)) * 3);
        for (int j = 0; j < len; ++j) {
            put(img, static_cast<int>(x + lean * static_cast<float>(j)), static_cast<int>(y) - j,
                shade(base, k));
        }
    }
    return img;
}

Bitmap makeSoilTexture(int size) {
    const Color base{0.50f, 0.36f, 0.23f, 1};
    Bitmap img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fbm(x, y, size, 4, 4, 21);
            img.at(x, y) = toRgba8(shade(base, 0.7f + 0.55f * n));
        }
    }
    // Clods and a few pebbles: blotches with no direction.
    int clods = size * size / 160;
    for (int i = 0; i < clods; ++i) {
        auto h = hash(static_cast<std::uint32_t>(i), 1, 22);
        float x = unit(h) * static_cast<float>(size);
        float y = unit(hash(h, 2, 23)) * static_cast<float>(size);
        float r = 1.0f + unit(hash(h, 3, 24)) * 2.5f;
        bool pebble = unit(hash(h, 4, 25)) < 0.15f;
        blot(img, x, y, pebble ? 1.0f : r, pebble ? Color{0.68f, 0.64f, 0.58f, 1} : shade(base, 0.62f));
    }
    return img;
}

Bitmap makeFurrowsTexture(int size, int ridges) {
    const Color base{0.40f, 0.26f, 0.16f, 1};
    Bitmap img(size, size);
    float period = static_cast<float>(size) / static_cast<float>(ridges);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Ridge crest light, trough dark: a strong stripe that runs the whole length.
            float phase = std::fmod(static_cast<float>(x), period) / period;
            float ridge = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
            float n = fbm(x, y, size, 16, 2, 31);
            float k = 0.45f + 0.75f * ridge + 0.15f * (n - 0.5f);
            if (phase < 0.06f || phase > 0.94f) {
                k = 0.3f; // the trough line itself
            }
            img.at(x, y) = toRgba8(shade(base, k));
        }
    }
    return img;
}

Bitmap makeCropRowsTexture(int size, int rows) {
    Bitmap img = makeSoilTexture(size);
    const Color leaf{0.30f, 0.62f, 0.18f, 1};
    float spacing = static_cast<float>(size) / static_cast<float>(rows);
    int plants = size / 6;
    for (int r = 0; r < rows; ++r) {
        float x = (static_cast<float>(r) + 0.5f) * spacing;
        for (int p = 0; p < plants; ++p) {
            auto h = hash(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(p), 41);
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
            if (y % plank == 0) {
                k = 0.4f;
            }
            img.at(x, y) = toRgba8(shade(base, k));
        }
    }
    return img;
}

std::vector<std::pair<std::string, Bitmap>> builtinTextures() {
    std::vector<std::pair<std::string, Bitmap>> out;
    out.emplace_back("white", makeWhiteTexture());
    out.emplace_back("checker", makeCheckerTexture());
    out.emplace_back("grass", makeGrassTexture());
    out.emplace_back("soil", makeSoilTexture());
    out.emplace_back("furrows", makeFurrowsTexture());
    out.emplace_back("crop_rows", makeCropRowsTexture());
    out.emplace_back("gravel", makeGravelTexture());
    out.emplace_back("wood", makeWoodTexture());
    return out;
}

} // namespace furrow
