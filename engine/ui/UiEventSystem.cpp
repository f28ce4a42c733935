/*
 * Walks the frame's pointer events in order through Press, FollowDrag and Release, which share the
 * state of one press: the held button, the scroll view it may drag, the press point and its scale.
 * Their hit tests read one element list, collected at most once per BeginFrame. A press can hold a
 * button and a scroll view together; passing the drag threshold settles it for the scroll view,
 * otherwise the release may click the button.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace zen {

namespace {
UiEventSystem* g_current = nullptr;
}

UiEventSystem::UiEventSystem(FrameHookList& hooks) : hooks_(hooks) {
  hooks_.Add(this);
  g_current = this;
}

UiEventSystem::~UiEventSystem() {
  hooks_.Remove(this);
  // A system built later may have taken the slot, so it is cleared only while it still points
  // here.
  if (g_current == this) g_current = nullptr;
}

UiEventSystem* UiEventSystem::Current() {
  return g_current;
}

bool UiEventSystem::PointerCaptured() {
  return g_current && g_current->captured_;
}

bool UiEventSystem::PointerOverUi() {
  static thread_local std::vector<UiLayout::Element> elements;
  UiLayout::Collect(Scene::Active(), elements);
  return UiLayout::Raycast(elements, glm::vec2(Input::MousePosition())) != nullptr;
}

Button* UiEventSystem::ButtonAt(glm::vec2 p) {
  static thread_local std::vector<UiLayout::Element> elements;
  UiLayout::Collect(Scene::Active(), elements);
  const UiLayout::Element* hit = UiLayout::Raycast(elements, p);
  return hit ? UiLayout::ButtonAbove(*hit->object) : nullptr;
}

// Only divides, without moving the origin to the canvas centre: a drag uses just differences
// between points. At scale 2, 30 pixels of travel move the list 15 units.
glm::vec2 UiEventSystem::ToReference(glm::vec2 screen) const {
  return screen / pressScale_;
}

void UiEventSystem::Scroll(glm::vec2 notches) {
  UiLayout::Collect(Scene::Active(), elements_);
  const UiLayout::Element* hit = UiLayout::Raycast(elements_, glm::vec2(Input::MousePosition()));
  if (!hit) return;
  if (ScrollView* s = UiLayout::ScrollViewAbove(*hit->object)) s->Scroll(notches);
}

void UiEventSystem::BeginFrame() {
  const std::span<const PointerEvent> events = Input::PointerEvents();
  const bool held = Input::GetMouseButton();
  // The release frame still has its Up event, so the capture outlasts it and drops on the first
  // idle frame.
  if (events.empty() && !held) {
    captured_ = false;
    return;
  }
  bool collected = false;
  const auto collect = [&] {
    if (!collected) UiLayout::Collect(Scene::Active(), elements_);
    collected = true;
  };
  if (dragging_ || pressed_ || dragCandidate_) collect();
  // Each event at its own position and in order: a quick tap presses and releases within one
  // frame, and a press that ends somewhere else is still the press where it went down.
  for (size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& e = events[i];
    if (e.kind != PointerEvent::Kind::Move) collect();
    if (e.kind == PointerEvent::Kind::Down) {
      Press(e.position);
      if (captured_) Input::MarkTakenByUi(i);
    }
    // Runs before Release, so an Up 20 pixels from its press, with no Move between, still becomes
    // a drag over a scroll view and clicks nothing.
    FollowDrag(e.position);
    if (e.kind == PointerEvent::Kind::Up) Release(e.position);
  }
}

void UiEventSystem::Press(glm::vec2 at) {
  if (Button* b = pressed_.Get()) b->SetPressed(false);
  pressed_.Reset();
  dragCandidate_.Reset();
  dragging_ = false;
  captured_ = false;
  pressAt_ = at;
  const UiLayout::Element* hit = UiLayout::Raycast(elements_, at);
  if (!hit) return;
  pressScale_ = hit->canvas ? hit->canvas->Scale() : 1.0f;
  if (Button* b = UiLayout::ButtonAbove(*hit->object)) {
    // Set before the interactable test: a disabled button still keeps the press from the game.
    captured_ = true;
    if (b->IsInteractable()) {
      b->SetPressed(true);
      pressed_ = b->RefTo<Button>(b);
    }
  }
  if (ScrollView* s = UiLayout::ScrollViewAbove(*hit->object)) {
    captured_ = true;
    dragCandidate_ = s->RefTo<ScrollView>(s);
  }
}

void UiEventSystem::FollowDrag(glm::vec2 at) {
  ScrollView* s = dragCandidate_.Get();
  if (s && !dragging_ && glm::length(at - pressAt_) > dragThreshold) {
    dragging_ = true;
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_.Reset();
    // Starts from the press point, so the travel spent reaching the threshold is not lost.
    s->BeginDrag(ToReference(pressAt_));
  }
  if (s && dragging_) s->Drag(ToReference(at));
}

void UiEventSystem::Release(glm::vec2 at) {
  ScrollView* s = dragCandidate_.Get();
  if (s && dragging_) s->EndDrag(ToReference(at));
  if (Button* b = pressed_.Get()) {
    b->SetPressed(false);
    const UiLayout::Element* hit = UiLayout::Raycast(elements_, at);
    if (hit && UiLayout::ButtonAbove(*hit->object) == b) b->Click();
  }
  pressed_.Reset();
  dragCandidate_.Reset();
  dragging_ = false;
}

}  // namespace zen
