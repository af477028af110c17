#pragma once
// Textures drawn at start-up. Ground textures differ by pattern as well as by colour, so worked
// and unworked ground read apart without telling colours apart: grass is fine and even, soil is
// blotchy clods, furrows are parallel ridges running along v.

#include "engine/render/Bitmap.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow {

Bitmap makeWhiteTexture();
Bitmap makeCheckerTexture(int size = 64, int squares = 8);
Bitmap makeGrassTexture(int size = 128);
Bitmap makeSoilTexture(int size = 128);
Bitmap makeFurrowsTexture(int size = 128, int ridges = 8);
Bitmap makeCropRowsTexture(int size = 128, int rows = 6);
Bitmap makeGravelTexture(int size = 128);
Bitmap makeWoodTexture(int size = 128);

std::vector<std::pair<std::string, Bitmap>> builtinTextures();

} // namespace furrow
