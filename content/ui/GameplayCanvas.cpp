#include "content/ui/GameplayCanvas.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/PauseMenuController.h"

namespace zentoro {

namespace {

zen::SceneObject& Box(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                      glm::vec2 position, glm::vec2 size) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.transform.SetLocalPosition(glm::vec3(position, 0.0f));
  o.AddComponent<zen::UiRect>(size);
  return o;
}

zen::SceneObject& Overlay(zen::Scene& scene, const std::string& name, zen::Transform* parent) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.AddComponent<zen::UiRect>().stretch = true;
  return o;
}

}  // namespace

GameplayCanvas::Parts GameplayCanvas::Build(zen::Scene& scene) {
  zen::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<zen::Canvas>();
  canvas.AddComponent<zen::UiRect>().stretch = true;

  // In-game display: two top groups (score and counters), then the pause button.
  zen::SceneObject& menu = Overlay(scene, "GameplayMenu", &canvas.transform);
  auto& display = menu.AddComponent<GameplayMenuController>();
  display.gameplayMenu = menu.Handle();

  zen::SceneObject& scoreGroup = Box(scene, "Score", &menu.transform, {-200, 430}, {220, 80});
  display.score = scoreGroup.Handle();
  zen::SceneObject& scoreText = Box(scene, "txt_Score", &scoreGroup.transform, {-40, 0}, {140, 60});
  scoreText.AddComponent<zen::Text>("0", 48.0f);
  display.txt_Score = scoreText.GetRef<zen::Text>();
  zen::SceneObject& mpText = Box(scene, "txt_MP", &scoreGroup.transform, {70, 0}, {80, 50});
  mpText.AddComponent<zen::Text>("1X", 36.0f);
  display.txt_MP = mpText.GetRef<zen::Text>();

  zen::SceneObject& counters = Box(scene, "Counters", &menu.transform, {180, 430}, {260, 80});
  zen::SceneObject& stat = Box(scene, "StatPanel", &counters.transform, {0, 0}, {260, 80});
  stat.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f)).raycastTarget = false;
  display.m_StatPanel = stat.Handle();
  zen::SceneObject& balls = Box(scene, "BallCounter", &counters.transform, {0, 0}, {250, 60});
  for (int i = 1; i <= 5; ++i) {
    zen::SceneObject& slot = Box(scene, "Ball_" + std::to_string(i), &balls.transform,
                                 {-100.0f + 50.0f * (i - 1), 0}, {44, 44});
    slot.AddComponent<zen::Image>(glm::vec4(1.0f, 1.0f, 1.0f, 0.25f)).raycastTarget = false;
    zen::SceneObject& picture = Box(scene, "Ball", &slot.transform, {0, 0}, {40, 40});
    picture.AddComponent<zen::Image>(glm::vec4(1.0f)).raycastTarget = false;
  }
  display.ballCounter = balls.Handle();
  zen::SceneObject& clock = Box(scene, "TimeCounter", &counters.transform, {0, 0}, {200, 60});
  display.timeCounter = clock.Handle();
  zen::SceneObject& time = Box(scene, "txt_Time", &clock.transform, {0, 0}, {200, 60});
  time.AddComponent<zen::Text>("60", 48.0f);
  display.txt_Time = time.GetRef<zen::Text>();
  Box(scene, "Btn_Pause", &menu.transform, {260, 340}, {80, 80});

  // The pause menu: its panel shows while paused.
  zen::SceneObject& pause = Overlay(scene, "PauseMenu", &canvas.transform);
  auto& pauseMenu = pause.AddComponent<PauseMenuController>();
  zen::SceneObject& panel = Overlay(scene, "m_PauseMenu", &pause.transform);
  panel.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  panel.SetActive(false);
  pauseMenu.m_PauseMenu = panel.Handle();

  // The fade to black between levels, above everything but the loading cover.
  zen::SceneObject& black = Overlay(scene, "blackScreen", &canvas.transform);
  auto& blackImage = black.AddComponent<zen::Image>(glm::vec4(0.0f));
  blackImage.raycastTarget = false;
  black.SetActive(false);

  zen::SceneObject& loading = Overlay(scene, "Loading", &canvas.transform);
  loading.AddComponent<zen::Image>(glm::vec4(0.05f, 0.1f, 0.05f, 1.0f));
  Box(scene, "txt_Loading", &loading.transform, {0, 0}, {400, 80})
      .AddComponent<zen::Text>("LOADING", 48.0f);
  loading.SetActive(false);

  return {canvas.Handle(), black.GetRef<zen::Image>()};
}

}  // namespace zentoro
