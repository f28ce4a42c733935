#include "app/GameHost.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"

namespace zentoro {

std::optional<glm::vec2> GameHost::BallScreenPosition(std::string& error) {
  error = "swipe-ball needs a match with a ball, and the match is not built yet";
  return std::nullopt;
}

std::optional<glm::vec2> GameHost::ScreenPositionOf(const std::string& name, std::string& error) {
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject* object = scene.Find(name);
  if (!object) {
    error = "no active object or button named \"" + name + "\"";
    return std::nullopt;
  }
  zen::Camera* camera = zen::Camera::Main();
  if (!camera) {
    error = "no main camera to aim at \"" + name + "\"";
    return std::nullopt;
  }
  glm::vec3 p = camera->WorldToScreenPoint(object->transform.Position());
  return glm::vec2(p.x, p.y);
}

nlohmann::ordered_json GameHost::State() {
  nlohmann::ordered_json j;
  zen::Scene& scene = zen::Scene::Active();
  j["scene"] = scene.Name();
  j["buildIndex"] = scene.BuildIndex();
  j["time"] = zen::Time::Now();
  j["screen"] = {zen::Screen::Width(), zen::Screen::Height()};
  return j;
}

bool GameHost::WriteDump(const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "cannot write the dump \"" + path + "\"";
    return false;
  }
  out << State().dump(2) << "\n";
  if (!out) {
    error = "cannot write the dump \"" + path + "\"";
    return false;
  }
  return true;
}

bool GameHost::Screenshot(const std::string& path, std::string& error) {
  if (zen::Engine::Get().Renderer().IsHeadless()) {
    error = "screenshot needs the GLES3 renderer: run with a window (or under Xvfb), not --headless";
    return false;
  }
  if (!zen::Engine::Get().Renderer().Screenshot(path)) {
    error = "could not write the screenshot \"" + path + "\"";
    return false;
  }
  return true;
}

bool GameHost::Ad(bool, std::string& error) {
  error = "ad commands need the advertising stand-in, which this build does not have yet";
  return false;
}

bool GameHost::Challenge(int, std::string& error) {
  error = "challenge needs the social challenge stand-in, which this build does not have yet";
  return false;
}

bool GameHost::Reward(const std::string&, const std::string&, std::string& error) {
  error = "reward needs the social challenge stand-in, which this build does not have yet";
  return false;
}

}  // namespace zentoro
