/*
 * Lays out the guard figures or the balls as a grid on the plane z = 0, watched by a camera on the
 * -z side. Both layouts begin with Stage, which creates a new camera and sun on every call, so a
 * second layout in the same scene would add a second object tagged as the main camera.
 */
#include "content/looks/LookGallery.h"

#include <string>

#include "content/catalogue/Catalogue.h"
#include "content/looks/BallLook.h"
#include "content/looks/FigureLook.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

namespace zentoro {

namespace {

// A camera at `eye` looking along +z, and a sun from behind it.
void Stage(zen::Scene& scene, glm::vec3 eye, float fieldOfView) {
  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag(tags::MainCamera);
  camera.transform.SetPosition(eye);
  auto& c = camera.AddComponent<zen::Camera>();
  c.fieldOfView = fieldOfView;
  c.clearColor = glm::vec4(0.78f, 0.84f, 0.9f, 1.0f);
  zen::SceneObject& sun = scene.CreateObject("Sun");
  sun.transform.SetEulerAngles({35, 25, 0});
  auto& light = sun.AddComponent<zen::Light>();
  light.ambient = glm::vec3(0.55f, 0.57f, 0.62f);
}

}  // namespace

std::vector<zen::ObjectRef> LookGallery::Figures(zen::Scene& scene) {
  Stage(scene, {0.0f, 2.25f, -12.5f}, 30.0f);
  std::vector<zen::ObjectRef> shown;
  for (int kind = 0; kind < FigureLook::kKinds; ++kind) {
    // Centres four columns on x = 0: kind 0 lands at -1.5 * 2.5 = -3.75, kind 7 (column 3) at
    // 3.75.
    const float x = (static_cast<float>(kind % 4) - 1.5f) * 2.5f;
    const float y = kind < 4 ? 2.45f : 0.0f;
    for (FigureLook::Role role : {FigureLook::Role::Wall, FigureLook::Role::Keeper}) {
      zen::ObjectRef figure = FigureLook::Build(scene, nullptr, kind, role);
      const float side = role == FigureLook::Role::Wall ? -0.55f : 0.55f;
      figure->transform.SetPosition({x + side, y, 0.0f});
      figure->transform.SetEulerAngles({0, 180, 0});  // facing the camera
      // The wall player goes in first, so kind k sits at index 2k and its keeper at 2k + 1.
      shown.push_back(figure);
    }
  }
  return shown;
}

std::vector<zen::ObjectRef> LookGallery::Balls(zen::Scene& scene) {
  constexpr int kColumns = 8;
  constexpr float kSpacing = 0.34f;
  Stage(scene, {0.0f, 0.0f, -3.9f}, 30.0f);
  std::vector<zen::ObjectRef> shown;
  for (int item = 0; item < BallLook::kItems; ++item) {
    const int row = item / kColumns, column = item % kColumns;
    zen::SceneObject& ball = scene.CreateObject("Ball_" + std::to_string(item));
    // The division must stay in floating point: 7 / 2.0f = 3.5 puts the columns from -1.19 to
    // 1.19. The 2.0f centres exactly five rows, from 0.68 down to -0.68.
    ball.transform.SetPosition({(column - (kColumns - 1) / 2.0f) * kSpacing,
                                (2.0f - static_cast<float>(row)) * kSpacing, 0.0f});
    ball.transform.SetEulerAngles({15, 200, 0});
    ball.transform.SetLocalScale(glm::vec3(Catalogue::BallScale(item)));
    BallLook::Dress(ball, item);
    shown.push_back(ball.Handle());
  }
  return shown;
}

}  // namespace zentoro
