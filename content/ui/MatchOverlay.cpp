/*
 * Builds a UI layer below the screens and returns the two pieces other code drives, the black
 * image and the goal-text component. Creation order is drawing order: the hints come first, then
 * the goal text, and the fade last. The hints, the missed line, the goal text and the fade all
 * start inactive, while TutorialHints and ShotFeedback sit on parent objects that are left active
 * here and hold handles to what they show.
 */
#include "content/ui/MatchOverlay.h"

#include <string>

#include "content/looks/HintLook.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/effects/ShotFeedback.h"
#include "game/screens/SwipeHint.h"
#include "game/screens/TutorialHints.h"

namespace zentoro {

namespace {

constexpr int kTrailDots = 14;

// A line of text on a shaded strip across the top of the screen (the tutorial shows no
// score there).
zen::SceneObject& Banner(zen::Scene& scene, const std::string& name, zen::Transform& parent,
                         float y, const std::string& text, glm::vec4 color,
                         const std::shared_ptr<zen::Texture>& rounded) {
  zen::SceneObject& strip = UiBuilder::Box(scene, name + "_Strip", &parent, {0, y}, {620, 76});
  UiBuilder::Picture(strip, kShade, rounded);
  UiBuilder::Label(scene, name, &strip.transform, {0, 0}, {610, 70}, text, 25.0f, color);
  return strip;
}

void BuildHints(zen::Scene& scene, zen::Transform& overlay,
                const std::vector<std::optional<LevelLayout::Hint>>& hints) {
  zen::SceneObject& root = UiBuilder::Overlay(scene, "TutorialHints", &overlay);
  auto& controller = root.AddComponent<TutorialHints>();
  const auto rounded = zen::TextureFactory::RoundedRect(128, 32, 14);
  const auto finger = HintLook::Finger();
  const auto dot = zen::TextureFactory::SoftDisc(32, 0.6f);

  // Centred at 420 and 76 high, this strip reaches down to 382, while a hint's strip at 340
  // reaches up to 378, so both can show without overlap. It hangs on the root, so one strip serves
  // all levels.
  zen::SceneObject& missed =
      Banner(scene, "txt_TargetMissed", root.transform, 420, "MISSED THE TARGET - TRY AGAIN",
             {1.0f, 0.45f, 0.35f, 1.0f}, rounded);
  missed.SetActive(false);
  controller.m_TargetMissed = missed.Handle();

  for (size_t level = 0; level < hints.size(); ++level) {
    // Levels without a hint leave no gap in m_Hints: with hints for levels 0 and 2, level 2
    // becomes entry 1 yet keeps the name Finger_Tutorial_2.
    if (!hints[level]) continue;
    const LevelLayout::Hint& h = *hints[level];
    zen::SceneObject& hintObject =
        UiBuilder::Overlay(scene, "Finger_Tutorial_" + std::to_string(level), &root.transform);
    auto& hint = hintObject.AddComponent<SwipeHint>();
    hint.m_End = h.End();
    hint.m_Bow = h.bow;
    Banner(scene, "txt_Hint", hintObject.transform, 340, h.text, glm::vec4(1.0f), rounded);
    for (int i = 0; i < kTrailDots; ++i) {
      zen::SceneObject& d = UiBuilder::Box(scene, "Dot", &hintObject.transform, {0, 0}, {20, 20});
      UiBuilder::Picture(d, glm::vec4(1.0f), dot);
      hint.m_Trail.push_back(d.Handle());
    }
    // Made after the dots so that the finger draws over its trail. The pivot at the fingertip
    // makes the box's position the point touched, not the picture's middle.
    zen::SceneObject& f = UiBuilder::Box(scene, "Finger", &hintObject.transform, {0, 0}, {96, 120});
    f.GetComponent<zen::UiRect>()->pivot = HintLook::kFingertip;
    UiBuilder::Picture(f, glm::vec4(1.0f), finger);
    hint.m_Finger = f.Handle();
    controller.m_Hints.push_back(hintObject.GetRef<SwipeHint>());
    hintObject.SetActive(false);
  }
}

ShotFeedback& BuildGoalText(zen::Scene& scene, zen::Transform& overlay) {
  zen::SceneObject& holder = UiBuilder::Overlay(scene, "ShotFeedback", &overlay);
  auto& feedback = holder.AddComponent<ShotFeedback>();
  zen::Text& text = UiBuilder::Label(scene, "txt_Goal", &holder.transform, {0, 270}, {600, 170},
                                     "GOAL", 150.0f, kGold);
  text.outlineWidth = 5.0f;
  text.outlineColor = {0.45f, 0.1f, 0.0f, 1.0f};
  feedback.txt_Goal = text.Object().GetRef<zen::Text>();
  text.Object().SetActive(false);
  return feedback;
}

}  // namespace

MatchOverlay::Parts MatchOverlay::Build(
    zen::Scene& scene, const std::vector<std::optional<LevelLayout::Hint>>& tutorialHints) {
  zen::SceneObject& overlay = scene.CreateObject("MatchOverlay");
  overlay.AddComponent<zen::Canvas>().sortOrder = kSortOrder;
  overlay.AddComponent<zen::UiRect>().stretch = true;

  Parts parts;
  BuildHints(scene, overlay.transform, tutorialHints);
  // A plain pointer to a component that the scene object holds, so it must not be used once the
  // overlay is destroyed.
  parts.feedback = &BuildGoalText(scene, overlay.transform);

  // The fade to black between levels, over all of the above.
  zen::SceneObject& black = UiBuilder::Overlay(scene, "blackScreen", &overlay.transform);
  // Alpha is 0 too: once switched on, the image stays clear until its alpha is raised.
  UiBuilder::Picture(black, glm::vec4(0.0f));
  black.SetActive(false);
  parts.blackScreen = black.GetRef<zen::Image>();
  return parts;
}

}  // namespace zentoro
