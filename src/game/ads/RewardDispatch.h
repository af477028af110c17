#pragma once
// Who gets the reward of a watched video: the controller of the active scene, chosen by the
// scene's name and found by type at the moment of the reward. Receivers are named by their
// registered type and operation, so a receiver class only has to be registered to be reached.

#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrowdale {

struct RewardRoute {
    std::string sceneName; // exact and case-sensitive; empty: any scene no other route names
    std::string typeName;
    std::string operation; // takes no argument
};

// "MainMenu" -> MainMenuController.FinishResultOfRewardMainMenu,
// "CarSelection" -> CharacterSlectorNewCombined.FinishResultOfRewardMainMenu,
// any other scene -> GameLogic.BackToGame.
std::vector<RewardRoute> defaultRewardRoutes();

// Calls the receiver's reward operation. False, with no effect, when the route's type is not
// registered or no active object of the active or the persistent scene carries it.
bool dispatchReward(furrow::World& world, const std::vector<RewardRoute>& routes);

} // namespace furrowdale
