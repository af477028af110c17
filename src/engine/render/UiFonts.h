#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class FontFace;
class Log;

// The interface's fonts by asset name. "default" is DejaVu Sans and kBoldFont its bold face: the
// system's (Debian's fonts-dejavu-core), or an installed game's own copies in its data folder; a
// font that cannot be read is said once in the log and its texts are not drawn, and the game goes
// on.
class UiFonts {
  public:
    explicit UiFonts(Log& log);
    ~UiFonts();

    // Where a font name is read from; unknown names use the default font's file.
    static std::string fileOf(std::string_view name);
    // Points a name at another file (tests, other platforms); takes effect on its next use.
    void setFile(std::string_view name, std::string path);
    // Null when the font cannot be read.
    FontFace* face(std::string_view name);

  private:
    struct Entry {
        std::string path;
        std::unique_ptr<FontFace> face;
        bool tried = false;
    };
    Entry& entry(std::string_view name);
    Log& log_;
    std::map<std::string, Entry, std::less<>> fonts_;
};

} // namespace furrow
