#pragma once
// Textures drawn at start-up. Ground textures differ by pattern as well as by colour, so worked
// and unworked ground read apart without telling colours apart: grass is fine and even, soil is
// blotchy clods, furrows are parallel ridges running along v.

#include "engine/render/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow {

Image makeWhiteTexture();
Image makeCheckerTexture(int size = 64, int squares = 8);
Image makeGrassTexture(int size = 128);
Image makeSoilTexture(int size = 128);
Image makeFurrowsTexture(int size = 128, int ridges = 8);
Image makeCropRowsTexture(int size = 128, int rows = 6);
Image makeGravelTexture(int size = 128);
Image makeWoodTexture(int size = 128);

std::vector<std::pair<std::string, Image>> builtinTextures();

} // namespace furrow
