#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameHookList.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace zen {

class Button;
class ScrollView;

// Turns the primary pointer into UI events at the start of every frame, before the
// game's updates, taking the frame's pointer events in order. A press goes to the top-most UI
// object under the pointer that takes presses; its nearest Button is pressed, and a release over
// the same button clicks it. A press inside a ScrollView that moves farther than `dragThreshold`
// becomes a drag of the list instead (the button press is dropped).
//
// A press that lands on a button or a scroll view is the UI's: PointerCaptured() is
// true from that press through the frame of its release, the press's event is marked as
// taken by the UI, and game code that reads the pointer (the swipe) ignores such a press.
//
// One per engine; it adds itself to the engine's frame hooks (Engine::Hooks) and leaves them
// when destroyed.
class UiEventSystem : public FrameHooks {
 public:
  explicit UiEventSystem(FrameHookList& hooks);
  ~UiEventSystem() override;
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  static UiEventSystem* Current();
  // The present press belongs to the UI (false without an event system).
  static bool PointerCaptured();
  // The pointer is over a UI object that takes presses (any image, not only buttons).
  static bool PointerOverUi();
  // The button that a press at a screen point would press, or null.
  static Button* ButtonAt(glm::vec2 screenPoint);

  float dragThreshold = 10.0f;  // device pixels

  // Mouse-wheel turns (notches; +y away from the user), sent to the scroll view under
  // the pointer.
  void Scroll(glm::vec2 notches);

  void BeginFrame() override;

 private:
  void Press(glm::vec2 at);
  void FollowDrag(glm::vec2 at);
  void Release(glm::vec2 at);
  glm::vec2 ToReference(glm::vec2 screen) const;

  FrameHookList& hooks_;
  std::vector<UiLayout::Element> elements_;
  Ref<Button> pressed_;
  Ref<ScrollView> dragCandidate_;
  bool dragging_ = false;
  bool captured_ = false;
  glm::vec2 pressAt_{0.0f};
  float pressScale_ = 1.0f;  // canvas pixels per unit where the press began
};

}  // namespace zen
