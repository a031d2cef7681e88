// Every test of this binary starts from clean game state, also when the whole binary runs at once.
#include "tests/support/clean_game_state.h"

namespace {
const bool installed = test::InstallCleanGameState();
}  // namespace
