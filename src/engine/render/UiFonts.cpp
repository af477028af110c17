/*
 * Opens each font on first use and keeps the result, good or bad, under the font's name; setFile
 * throws that result away so the next face() call tries again.
 */
#include "engine/render/UiFonts.h"

#include "engine/core/Log.h"
#include "engine/render/FontFace.h"
#include "engine/ui/UiAssets.h"

namespace furrow {

UiFonts::UiFonts(Log& log) : log_(log) {}
UiFonts::~UiFonts() = default;

std::string UiFonts::fileOf(std::string_view name) {
    if (name == kBoldFont) {
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

UiFonts::Entry& UiFonts::entry(std::string_view name) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        it = fonts_.emplace(std::string(name), Entry{fileOf(name), nullptr, false}).first;
    }
    return it->second;
}

void UiFonts::setFile(std::string_view name, std::string path) {
    Entry& e = entry(name);
    e.path = std::move(path);
    // This destroys the face, so pointers that face() returned earlier for this name are no longer
    // valid.
    e.face.reset();
    e.tried = false;
}

FontFace* UiFonts::face(std::string_view name) {
    Entry& e = entry(name);
    if (!e.tried) {
        // Set before opening, so a font that fails is neither reopened nor logged again for every
        // text.
        e.tried = true;
        std::string why;
        e.face = FontFace::open(e.path, why);
        if (!e.face) {
            log_.line("ui: font '" + std::string(name) + "': " + why + "; its texts are not drawn");
        }
    }
    return e.face.get();
}

} // namespace furrow
