#pragma once
// The debug scenes' panels, drawn over whatever else the scene holds; a debug scene of the client is chosen
// by name on the command line and no player's scene holds any of them.
//   "actions":  the action panel and the cheat and developer tools, over the player's game
//   "accounts": the test-account panel and the sign-up test
//   "storage":  the storage test and the thread stress test
#include <string>
#include <vector>

namespace DebugScene {
// The names above.
const std::vector<std::string>& Names();
bool Known(const std::string& name);
// Whether the scene runs over the player's game.
bool WithGame(const std::string& name);
// Builds the named scene's panels.
void Build(const std::string& name);
}  // namespace DebugScene
