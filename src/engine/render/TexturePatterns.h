#pragma once
// Textures drawn at start-up. Ground textures differ by pattern as well as by colour, so worked
// and unworked ground read apart without telling colours apart: grass is fine and even, soil is
// blotchy clods, furrows are parallel ridges running along v.

#include "engine/render/Bitmap.h"

#include <string>
#include <vector>

namespace furrow {

Bitmap makeWhiteTexture();
Bitmap makeCheckerTexture(int size = 64, int squares = 8);
Bitmap makeGrassTexture(int size = 256);
Bitmap makeSoilTexture(int size = 256);
Bitmap makeFurrowsTexture(int size = 256, int ridges = 8);
Bitmap makeCropRowsTexture(int size = 128, int rows = 6);
Bitmap makeGravelTexture(int size = 128);
Bitmap makeWoodTexture(int size = 128);
Bitmap makeDirtRoadTexture(int size = 256); // a track along v: ruts, a grass strip, grass edges
Bitmap makeWaterTexture(int size = 128);    // ripples along v, for a scrolled stream
Bitmap makeBarkTexture(int size = 64);
Bitmap makeBoardsTexture(int size = 128); // red upright barn boards
Bitmap makeRoofTexture(int size = 128);   // corrugated sheet
Bitmap makeStrawTexture(int size = 64);   // bales, thatch
Bitmap makeNoiseTexture(int size = 256);  // grey blotches that break up a ground texture's repetition

// Every built-in texture with its name and a maker; `version` changes whenever a maker's
// pixels do, so a copy cached on disk is made again.
struct TexturePattern {
    std::string name;
    Bitmap (*make)();
    // Filtered anisotropically: patterns with lines (road ruts, furrows, boards), which smear
    // into streaks at a low angle without it. Patterns without lines (grass, soil, noise) blur
    // evenly instead and are spared the cost.
    bool anisotropic = true;
};
inline constexpr int kTexturePatternsVersion = 3;
std::vector<TexturePattern> texturePatterns();

} // namespace furrow
