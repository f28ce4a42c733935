/*
 * Follows one pointer press from down to up against a collected UI layout and hands it to a
 * Button, a ScrollView or both. BeginFrame carries the press between frames: the button, the
 * possible drag, the press point and the canvas scale there. Button and view are held by Ref and
 * resolved again each frame, since either may go while the pointer is down. The static hit queries
 * collect a layout of their own and leave the press state alone.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Engine.h"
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

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {
  engine_.AddHooks(this);
  g_current = this;
}

UiEventSystem::~UiEventSystem() {
  engine_.RemoveHooks(this);
  // A system built later may have taken the slot; it must stay current.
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

glm::vec2 UiEventSystem::ToReference(glm::vec2 screen) const {
  // Scales without moving the origin to the canvas centre: the ScrollView uses differences of
  // pointer positions, so the origin cancels out. At scale 1.5, a 30 pixel drag moves 20 units.
  return screen / pressScale_;
}

void UiEventSystem::Scroll(glm::vec2 notches) {
  UiLayout::Collect(Scene::Active(), elements_);
  const UiLayout::Element* hit = UiLayout::Raycast(elements_, glm::vec2(Input::MousePosition()));
  if (!hit) return;
  if (ScrollView* s = UiLayout::ScrollViewAbove(*hit->object)) s->Scroll(notches);
}

void UiEventSystem::BeginFrame() {
  bool down = Input::GetMouseButtonDown();
  bool up = Input::GetMouseButtonUp();
  bool held = Input::GetMouseButton();
  glm::vec2 at(Input::MousePosition());

  // The release frame has `up` set and passes this test, so capture lasts through it and ends on
  // the next idle frame.
  if (!down && !up && !held) {
    captured_ = false;
    return;
  }
  if (down || up || dragging_ || pressed_ || dragCandidate_)
    UiLayout::Collect(Scene::Active(), elements_);

  if (down) {
    // Drops what is left of an earlier press whose release was not handled.
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_.Reset();
    dragCandidate_.Reset();
    dragging_ = false;
    captured_ = false;
    pressAt_ = at;
    if (const UiLayout::Element* hit = UiLayout::Raycast(elements_, at)) {
      pressScale_ = hit->canvas ? hit->canvas->Scale() : 1.0f;
      if (Button* b = UiLayout::ButtonAbove(*hit->object)) {
        // Captured even when the button is not interactable, so a press on a disabled button does
        // not reach the game.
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
  }

  ScrollView* s = dragCandidate_.Get();
  if (s && !dragging_ && glm::length(at - pressAt_) > dragThreshold) {
    dragging_ = true;
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_.Reset();
    // Starts from the press point, not the present one, so the Drag below also covers the distance
    // spent reaching the threshold.
    s->BeginDrag(ToReference(pressAt_));
  }
  if (s && dragging_) s->Drag(ToReference(at));

  if (up) {
    if (s && dragging_) s->EndDrag(ToReference(at));
    if (Button* b = pressed_.Get()) {
      b->SetPressed(false);
      const UiLayout::Element* hit = UiLayout::Raycast(elements_, at);
      // A drag has already cleared `pressed_`, so a scroll that ends over its first button does
      // not click it.
      if (hit && UiLayout::ButtonAbove(*hit->object) == b) b->Click();
    }
    pressed_.Reset();
    dragCandidate_.Reset();
    dragging_ = false;
  }
}

}  // namespace zen
