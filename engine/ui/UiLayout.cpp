/*
 * Turns the scene's UI trees into one flat list of elements with screen boxes, ordered bottom to
 * top. Collect sorts the root canvases and walks each tree, deriving every child box from its
 * parent's in reference units and converting it to pixels on the way. Raycast reads the list
 * backwards, so what draws last is tested first, and the Above helpers climb from the hit to the
 * component that handles it. Elements hold plain pointers into the scene and own nothing.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiModel.h"
#include "engine/ui/UiRect.h"

namespace zen {

namespace {

// A box in reference units (canvas centre origin) with the scale that applies inside it.
struct RefBox {
  glm::vec2 min{0.0f}, max{0.0f};
  // Product of the local scales from below the canvas down to this object; the canvas's own
  // transform is left out.
  glm::vec2 scale{1.0f};
};

RefBox CanvasBox(const Canvas& c) {
  glm::vec2 size = c.Size();
  return {-size * 0.5f, size * 0.5f, glm::vec2(1.0f)};
}

// The position is scaled by the parent, the size by the object's own scale as well. In a parent
// spanning (-320, -480) to (320, 480), anchor and pivot (0.5, 1), size 200 by 100 and position (0,
// -20) put the pivot at (0, 460) and the box from (-100, 360) to (100, 460).
RefBox ChildBox(const SceneObject& o, const RefBox& parent) {
  const UiRect* r = o.GetComponent<UiRect>();
  glm::vec2 pos(o.transform.LocalPosition());
  glm::vec2 scale = parent.scale * glm::vec2(o.transform.LocalScale());
  RefBox b;
  b.scale = scale;
  glm::vec2 parentSize = parent.max - parent.min;
  // A stretched box takes the parent's size; its own scale leaves the box alone but still reaches
  // its children through `b.scale`.
  if (r && r->stretch) {
    b.min = parent.min + pos * parent.scale;
    b.max = parent.max + pos * parent.scale;
    return b;
  }
  glm::vec2 anchor = r ? r->anchor : glm::vec2(0.5f);
  glm::vec2 pivot = r ? r->pivot : glm::vec2(0.5f);
  // Without a UiRect the box is a point, offset from the parent's centre, which still serves as
  // the origin for children.
  glm::vec2 size = r ? r->size * scale : glm::vec2(0.0f);
  glm::vec2 at = parent.min + anchor * parentSize + pos * parent.scale;
  b.min = at - pivot * size;
  b.max = b.min + size;
  return b;
}

UiLayout::Box ToScreen(const Canvas& c, const RefBox& b) {
  return {c.ReferenceToScreen(b.min), c.ReferenceToScreen(b.max)};
}

// Reference box of an object computed from its canvas down.
bool RefBoxOf(const SceneObject& o, RefBox& out, const Canvas*& canvas) {
  if (const Canvas* c = o.GetComponent<Canvas>()) {
    canvas = c;
    out = CanvasBox(*c);
    return true;
  }
  // Recurses up to the nearest canvas, then builds boxes on the way back; a root reached without a
  // canvas makes the whole chain fail.
  Transform* parent = o.transform.Parent();
  if (!parent) return false;
  RefBox pb;
  if (!RefBoxOf(parent->Object(), pb, canvas)) return false;
  out = ChildBox(o, pb);
  return true;
}

UiLayout::Box Overlap(const UiLayout::Box& a, const UiLayout::Box& b) {
  // The outer max stops the box from inverting when the inputs do not meet: spans 0 to 10 and 20
  // to 30 give 20 to 20, with zero size.
  return {glm::max(a.min, b.min), glm::max(glm::max(a.min, b.min), glm::min(a.max, b.max))};
}

// `clip` is the mask over this object (when `clipped`), which its own mask narrows for the
// children.
void Walk(SceneObject& o, Canvas& canvas, const RefBox& box, int depth, bool clipped,
          UiLayout::Box clip, std::vector<UiLayout::Element>& out) {
  UiLayout::Element e;
  e.object = &o;
  e.canvas = &canvas;
  e.box = ToScreen(canvas, box);
  e.pixelsPerUnit = canvas.Scale() * box.scale.y;
  e.image = o.GetComponent<Image>();
  e.text = o.GetComponent<Text>();
  e.button = o.GetComponent<Button>();
  e.model = o.GetComponent<UiModel>();
  e.depth = depth;
  e.clipped = clipped;
  e.clip = clip;
  // Added before the children are walked, which places them later in the list and so above their
  // parent.
  out.push_back(e);
  if (const UiMask* mask = o.GetComponent<UiMask>(); mask && mask->Enabled()) {
    // The element above already stored the old clip, so a mask does not cut its own object. Nested
    // masks intersect, and `clip` is a by-value copy, so siblings of this object keep theirs.
    clip = clipped ? Overlap(clip, e.box) : e.box;
    clipped = true;
  }
  for (Transform* child : o.transform.Children()) {
    SceneObject& c = child->Object();
    if (!c.ActiveSelf() || c.IsRemoved()) continue;
    // A nested canvas is laid out as a plain group of its parent canvas.
    Walk(c, canvas, ChildBox(c, box), depth + 1, clipped, clip, out);
  }
}

}  // namespace

UiLayout::Box UiLayout::Element::Visible() const {
  return clipped ? Overlap(box, clip) : box;
}

Canvas* UiLayout::CanvasOf(const SceneObject& object) {
  for (const Transform* t = &object.transform; t; t = t->Parent())
    if (Canvas* c = t->Object().GetComponent<Canvas>()) return c;
  return nullptr;
}

UiLayout::Box UiLayout::ScreenBox(const SceneObject& object) {
  RefBox b;
  const Canvas* canvas = nullptr;
  // Without a canvas the result is a zero box at the origin.
  if (!RefBoxOf(object, b, canvas) || !canvas) return {};
  return ToScreen(*canvas, b);
}

void UiLayout::Collect(const Scene& scene, std::vector<Element>& out) {
  out.clear();
  // Root canvases: enabled, active, with no canvas above them.
  struct Root {
    Canvas* canvas;
    size_t order;
  };
  static thread_local std::vector<Root> roots;
  roots.clear();
  const auto& objects = scene.Objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    SceneObject& o = *objects[i];
    if (o.IsRemoved() || !o.ActiveInHierarchy()) continue;
    Canvas* c = o.GetComponent<Canvas>();
    if (!c || !c->Enabled()) continue;
    Transform* p = o.transform.Parent();
    // CanvasOf ignores whether a canvas is enabled, so one nested under a disabled canvas does not
    // become a root.
    if (p && CanvasOf(p->Object())) continue;
    roots.push_back({c, i});
  }
  // Stability keeps canvases of equal sortOrder in scene order.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    return a.canvas->sortOrder < b.canvas->sortOrder;
  });
  for (const Root& r : roots) {
    SceneObject& o = r.canvas->Object();
    // A canvas placed under a non-UI parent still fills the screen.
    Walk(o, *r.canvas, CanvasBox(*r.canvas), 0, false, {}, out);
  }
}

const UiLayout::Element* UiLayout::Raycast(const std::vector<Element>& elements, glm::vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const Element& e = *it;
    // A button counts while enabled, interactable or not, so a greyed-out one still blocks what
    // lies beneath it.
    bool target = (e.image && e.image->Enabled() && e.image->raycastTarget) ||
                  (e.text && e.text->Enabled() && e.text->raycastTarget) ||
                  (e.button && e.button->Enabled());
    if (target && e.Shows(p)) return &e;
  }
  return nullptr;
}

Button* UiLayout::ButtonAbove(SceneObject& object) {
  for (Transform* t = &object.transform; t; t = t->Parent()) {
    // A disabled button is passed over and the climb goes on, so an enabled one further up can
    // take the press. Testing the canvas afterwards lets a button on the canvas object itself be
    // found.
    if (Button* b = t->Object().GetComponent<Button>(); b && b->Enabled()) return b;
    if (t->Object().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

ScrollView* UiLayout::ScrollViewAbove(SceneObject& object) {
  for (Transform* t = &object.transform; t; t = t->Parent()) {
    if (ScrollView* s = t->Object().GetComponent<ScrollView>(); s && s->Enabled()) return s;
    if (t->Object().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace zen
