#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace zen {
class Image;
class Scene;
class SceneObject;
class Text;
class Texture;
class Transform;
}  // namespace zen

namespace zentoro {

// Small pieces the screens' layouts are made of, in 640 × 960 reference units.
class UiBuilder {
 public:
  // An object with a box of `size` placed `position` from the parent's `anchor` point.
  static zen::SceneObject& Box(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                               glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
  // An object that fills its parent's box (panels, overlays).
  static zen::SceneObject& Overlay(zen::Scene& scene, const std::string& name,
                                   zen::Transform* parent);
  // A picture that does not take presses: they go to the button it decorates, or through to
  // the game (the swipe).
  static zen::Image& Picture(zen::SceneObject& object, glm::vec4 color,
                             std::shared_ptr<zen::Texture> sprite = nullptr);
  // A canvas above every other one whose black cover fades out as the scene opens.
  static zen::SceneObject& FadeIn(zen::Scene& scene);
  // The line that tells of a failed save (SaveNotice), across the top edge of `canvas` (clear
  // of the menu's title and of the result card); put it last, over everything else.
  static void SaveNoticeLine(zen::Scene& scene, zen::Transform* canvas);
  // A shine that sweeps across a button's image now and then, `pause` seconds apart (a
  // random time in the range).
  static void Shine(zen::SceneObject& button, glm::vec2 pause = {2.5f, 5.0f});
  // A text in a box of its own.
  static zen::Text& Label(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                          glm::vec2 position, glm::vec2 size, const std::string& text,
                          float fontSize, glm::vec4 color = glm::vec4(1.0f));
};

}  // namespace zentoro
