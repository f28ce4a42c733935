#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace zen {

class Button;
class Canvas;
class Image;
class Scene;
class SceneObject;
class ScrollView;
class Text;
class UiModel;

// Where UI objects are on the screen and in which order they draw. Shared by the event
// system (hit tests) and the renderer (drawing), so what is seen on top is what takes
// the press.
class UiLayout {
 public:
  struct Box {
    glm::vec2 min{0.0f}, max{0.0f};  // device pixels, origin bottom-left
    bool Contains(glm::vec2 p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
  };
  // One UI object in drawing order, with what it shows.
  struct Element {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Box box;
    float pixelsPerUnit = 1.0f;  // device pixels per reference unit here (with scales)
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    UiModel* model = nullptr;
    int depth = 0;  // depth below the canvas
    // Inside a UiMask: only the part within `clip` shows and takes presses.
    bool clipped = false;
    Box clip;
    // The part of the box that shows (the box itself when not clipped); empty when none.
    Box Visible() const;
    bool Shows(glm::vec2 p) const { return box.Contains(p) && (!clipped || clip.Contains(p)); }
  };

  // Every active UI object of the scene under an enabled canvas, bottom to top: canvases
  // by sort order, then each canvas's tree depth first, parents before children.
  // `out` is cleared and refilled (keep it between frames to reuse its storage).
  static void Collect(const Scene& scene, std::vector<Element>& out);
  // The screen box of one object (its UiRect, or a point at its position without one).
  static Box ScreenBox(const SceneObject& object);
  // The nearest canvas at or above the object, or null.
  static Canvas* CanvasOf(const SceneObject& object);
  // The top-most element under a screen point that takes presses (an enabled Image or
  // Text with raycastTarget, or a Button) and is not clipped away there, or null.
  static const Element* Raycast(const std::vector<Element>& elements, glm::vec2 point);
  // The nearest component of a type at or above an object, stopping at its canvas.
  static Button* ButtonAbove(SceneObject& object);
  static ScrollView* ScrollViewAbove(SceneObject& object);
};

}  // namespace zen
