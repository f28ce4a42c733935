#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"

namespace zen {

void ScrollView::Range(glm::vec2& lo, glm::vec2& hi) const {
  lo = hi = glm::vec2(0.0f);
  SceneObject* c = content.Get();
  const UiRect* view = Object().GetComponent<UiRect>();
  const UiRect* box = c ? c->GetComponent<UiRect>() : nullptr;
  if (!c || !view || !box) {
    lo = glm::vec2(-1e9f);
    hi = glm::vec2(1e9f);
    return;
  }
  glm::vec2 v = view->size;
  glm::vec2 s = box->size * glm::vec2(c->transform.LocalScale());
  glm::vec2 anchorPoint = -v * 0.5f + box->anchor * v;
  for (int k = 0; k < 2; ++k) {
    // The content's low edge sits at anchor + offset - pivot * size.
    float loEdgeMax = -v[k] * 0.5f;  // low edge may not pass the viewport's low edge
    float hiEdgeMin = v[k] * 0.5f;   // high edge may not pass the viewport's high edge
    float a = hiEdgeMin - s[k] + box->pivot[k] * s[k] - anchorPoint[k];
    float b = loEdgeMax + box->pivot[k] * s[k] - anchorPoint[k];
    if (a <= b) {
      lo[k] = a;
      hi[k] = b;
    } else {
      // Content smaller than the viewport: held at the first end (left, top).
      float pin = k == 0 ? b : a;
      lo[k] = hi[k] = pin;
    }
  }
}

glm::vec2 ScrollView::MinOffset() const {
  glm::vec2 lo, hi;
  Range(lo, hi);
  return lo;
}

glm::vec2 ScrollView::MaxOffset() const {
  glm::vec2 lo, hi;
  Range(lo, hi);
  return hi;
}

glm::vec2 ScrollView::Clamp(glm::vec2 offset) const {
  if (movement != Movement::Clamped) return offset;
  glm::vec2 lo, hi;
  Range(lo, hi);
  return glm::clamp(offset, lo, hi);
}

glm::vec2 ScrollView::ContentOffset() const {
  SceneObject* c = content.Get();
  return c ? glm::vec2(c->transform.LocalPosition()) : glm::vec2(0.0f);
}

void ScrollView::MoveTo(glm::vec2 offset) {
  SceneObject* c = content.Get();
  if (!c) return;
  glm::vec2 old = ContentOffset();
  if (!horizontal) offset.x = old.x;
  if (!vertical) offset.y = old.y;
  offset = Clamp(offset);
  if (offset == old) return;
  glm::vec3 p = c->transform.LocalPosition();
  c->transform.SetLocalPosition({offset.x, offset.y, p.z});
  for (auto& f : onValueChanged)
    if (f) f(offset);
}

void ScrollView::SetContentOffset(glm::vec2 offset) {
  MoveTo(offset);
}

glm::vec2 ScrollView::NormalizedPosition() const {
  glm::vec2 lo, hi;
  Range(lo, hi);
  glm::vec2 o = ContentOffset();
  glm::vec2 n(0.0f);
  // x: content moves left (offset falls) as the list advances; y: up (offset rises).
  if (hi.x > lo.x) n.x = (hi.x - o.x) / (hi.x - lo.x);
  if (hi.y > lo.y) n.y = (o.y - lo.y) / (hi.y - lo.y);
  return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 n) {
  glm::vec2 lo, hi;
  Range(lo, hi);
  MoveTo({hi.x - n.x * (hi.x - lo.x), lo.y + n.y * (hi.y - lo.y)});
}

void ScrollView::BeginDrag(glm::vec2 pointer) {
  dragging_ = true;
  dragStartPointer_ = pointer;
  dragStartOffset_ = ContentOffset();
  velocity_ = glm::vec2(0.0f);
  havePrev_ = false;
  for (auto& f : onBeginDrag)
    if (f) f();
}

void ScrollView::Drag(glm::vec2 pointer) {
  if (!dragging_) return;
  MoveTo(dragStartOffset_ + (pointer - dragStartPointer_));
}

void ScrollView::EndDrag(glm::vec2 pointer) {
  if (!dragging_) return;
  Drag(pointer);
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
  for (auto& f : onEndDrag)
    if (f) f();
}

void ScrollView::Scroll(glm::vec2 delta) {
  glm::vec2 d = delta * scrollSensitivity;
  if (!horizontal && vertical && d.y == 0) d.y = d.x;  // a sideways wheel on a vertical list
  if (horizontal && !vertical && d.x == 0) d.x = d.y;  // and the other way round
  velocity_ = glm::vec2(0.0f);
  MoveTo(ContentOffset() + d);
  for (auto& f : onScroll)
    if (f) f(delta);
}

void ScrollView::Advance(float dt) {
  if (dt <= 0) return;
  glm::vec2 offset = ContentOffset();
  if (dragging_) {
    // The drag speed, smoothed over a few frames, is what the list coasts with.
    if (havePrev_) {
      glm::vec2 now = (offset - prevOffset_) / dt;
      velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10.0f));
    }
  } else if (inertia && velocity_ != glm::vec2(0.0f)) {
    float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ *= keep;
    for (int k = 0; k < 2; ++k)
      if (std::fabs(velocity_[k]) < 1.0f) velocity_[k] = 0.0f;
    glm::vec2 target = offset + velocity_ * dt;
    MoveTo(target);
    glm::vec2 reached = ContentOffset();
    // Stopped by an end: the coasting ends there.
    for (int k = 0; k < 2; ++k)
      if (std::fabs(reached[k] - target[k]) > 1e-4f) velocity_[k] = 0.0f;
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
  }
  prevOffset_ = ContentOffset();
  havePrev_ = true;
}

void ScrollView::LateUpdate() {
  Advance(Time::UnscaledDeltaTime());
}

}  // namespace zen
