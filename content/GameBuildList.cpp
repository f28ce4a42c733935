/*
 * Pairs each scene name with a callback that builds into the scene it is given.
 */
#include "content/GameBuildList.h"

#include <string>

#include "content/match/MatchScene.h"
#include "content/menu/MenuScene.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

namespace zentoro {

zen::BuildList MakeBuildList() {
  zen::BuildList list;
  list.Add(std::string(scene_names::MainMenu), [](zen::Scene& scene) { MenuScene::Build(scene); });
  // The lambda captures nothing, so the stadium number goes only into the name, "Stadium_1" to
  // "Stadium_4".
  for (int stadium = 1; stadium <= 4; ++stadium)
    list.Add("Stadium_" + std::to_string(stadium),
             [](zen::Scene& scene) { MatchScene::Build(scene); });
  list.AddAlias(std::string(scene_names::MainMenuAlias), std::string(scene_names::MainMenu));
  return list;
}

}  // namespace zentoro
