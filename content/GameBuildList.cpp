#include "content/GameBuildList.h"

#include <string>

#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

// Stands in for the main menu until it is built: a camera and the menu's root.
void BuildMenuPlaceholder(zen::Scene& scene) {
  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.transform.SetPosition({0, 2, -10});
  camera.AddComponent<zen::Camera>();
  scene.CreateObject("Menu");
}

}  // namespace

zen::BuildList MakeBuildList() {
  zen::BuildList list;
  list.Add("MainMenu", BuildMenuPlaceholder);
  for (int stadium = 1; stadium <= 4; ++stadium)
    list.Add("Stadium_" + std::to_string(stadium),
             [](zen::Scene& scene) { MatchScene::Build(scene); });
  list.AddAlias("mainMenu", "MainMenu");
  return list;
}

}  // namespace zentoro
