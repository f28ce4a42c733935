/*
 * Builds small scene-object subtrees for screen layouts: each helper attaches components to an
 * object it creates or is given, and most return what they made so the caller can go on
 * configuring it. Box and Overlay make the bare rectangles, fixed in size or stretched; Picture
 * and Label put an image or a text on one, and FadeIn and SaveNoticeLine are put together from
 * these. No state is kept between calls.
 */
#include "content/ui/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/effects/SceneFadeIn.h"
#include "game/effects/Shiner.h"
#include "game/screens/SaveNotice.h"

namespace zentoro {

zen::SceneObject& UiBuilder::Box(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                                 glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.transform.SetLocalPosition(glm::vec3(position, 0.0f));
  o.AddComponent<zen::UiRect>(size).anchor = anchor;
  return o;
}

zen::SceneObject& UiBuilder::Overlay(zen::Scene& scene, const std::string& name,
                                     zen::Transform* parent) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.AddComponent<zen::UiRect>().stretch = true;
  return o;
}

zen::Image& UiBuilder::Picture(zen::SceneObject& object, glm::vec4 color,
                               std::shared_ptr<zen::Texture> sprite) {
  auto& image = object.AddComponent<zen::Image>(color, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

zen::SceneObject& UiBuilder::FadeIn(zen::Scene& scene) {
  zen::SceneObject& canvas = scene.CreateObject("FadeInCanvas");
  // The cover stays on top only while other canvases keep a lower sortOrder than this.
  canvas.AddComponent<zen::Canvas>().sortOrder = 1000;
  canvas.AddComponent<zen::UiRect>().stretch = true;
  zen::SceneObject& cover = Overlay(scene, "FadeIn", &canvas.transform);
  Picture(cover, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  cover.AddComponent<SceneFadeIn>();
  return cover;
}

zen::Text& UiBuilder::Label(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                            glm::vec2 position, glm::vec2 size, const std::string& text,
                            float fontSize, glm::vec4 color) {
  // No anchor is passed, so a label is placed from its parent's centre.
  auto& label = Box(scene, name, parent, position, size).AddComponent<zen::Text>(text, fontSize);
  label.color = color;
  return label;
}

void UiBuilder::SaveNoticeLine(zen::Scene& scene, zen::Transform* canvas) {
  // Anchored to the middle of the top edge; y = -25 is half the height of 50, so the strip lies
  // just inside that edge.
  zen::SceneObject& holder = Box(scene, "SaveNotice", canvas, {0, -25}, {640, 50}, {0.5f, 1.0f});
  zen::SceneObject& line = Box(scene, "m_SaveNotice", &holder.transform, {0, 0}, {640, 50});
  Picture(line, glm::vec4(0.55f, 0.08f, 0.08f, 0.9f));
  Label(scene, "txt_SaveNotice", &line.transform, {0, 0}, {600, 44}, SaveNotice::kText, 28.0f);
  // Only the inner line is switched off. The holder stays active, so the SaveNotice component on
  // it is not disabled along with the line it refers to.
  line.SetActive(false);
  holder.AddComponent<SaveNotice>().m_SaveNotice = line.Handle();
}

void UiBuilder::Shine(zen::SceneObject& button, glm::vec2 pause) {
  auto& shiner = button.AddComponent<Shiner>();
  shiner.m_Range = pause;
  shiner.m_Speed = 1.4f;
}

}  // namespace zentoro
