#pragma once
// The game's calls of the device bridges: the toast, the share sheet and the three pages whose
// addresses are settings.

#include <string>

namespace furrow {
class World;
}

namespace furrowdale {

// Shown for the long duration.
void showToast(furrow::World& world, const std::string& text);
void shareText(furrow::World& world, const std::string& subject, const std::string& message);

enum class GamePage { Store, Developer, Privacy };
// The configured address; empty when the setting is missing.
std::string pageAddress(const furrow::World& world, GamePage page);
// Opens the configured page; false when it is not set or the device refused it.
bool openGamePage(furrow::World& world, GamePage page);

} // namespace furrowdale
