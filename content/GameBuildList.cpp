/*
 * Pairs scene names with the functions that fill them, added in build-index order.
 */
#include "content/GameBuildList.h"

#include <string>

#include "content/match/MatchScene.h"
#include "content/menu/MenuScene.h"
#include "engine/scene/Scene.h"

namespace zentoro {

zen::BuildList MakeBuildList() {
  zen::BuildList list;
  list.Add("MainMenu", [](zen::Scene& scene) { MenuScene::Build(scene); });
  // Must follow the menu, so that "Stadium_3" gets index 3; the shared builder receives only the
  // scene, not the number.
  for (int stadium = 1; stadium <= 4; ++stadium)
    list.Add("Stadium_" + std::to_string(stadium),
             [](zen::Scene& scene) { MatchScene::Build(scene); });
  list.AddAlias("mainMenu", "MainMenu");
  return list;
}

}  // namespace zentoro
