#pragma once
#include "engine/scene/BuildList.h"

namespace zentoro {

// The game's scenes in build order: 0 the main menu, 1 to 4 the match scenes of the four
// stadiums. "mainMenu" also names the menu.
zen::BuildList MakeBuildList();

}  // namespace zentoro
