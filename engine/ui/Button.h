#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {

// A pressable UI control. Its box is the object's UiRect; the Image on the same object
// (if any) is tinted by the button's state. A click runs the onClick list in order: each
// entry either calls a method by name on a target component (through its table of named
// methods; a removed target is skipped) or runs a function.
//
// Pointer clicks come through the UiEventSystem: press and release over the button.
// Click() presses it from code or a script.
class Button : public Component {
 public:
  struct Action {
    Ref<Component> target;
    std::string method;
    std::function<void()> call;
  };

  bool interactable = true;
  std::vector<Action> onClick;
  glm::vec4 normalTint{1.0f};
  glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

  void AddListener(Component& target, std::string method);
  void AddListener(std::function<void()> call);
  void RemoveAllListeners() { onClick.clear(); }

  // Runs the actions if the button is interactable, enabled and on an active object;
  // true when it did.
  bool Click();
  // Can take a click now.
  bool IsInteractable() const;

  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // The tint of the button's image in its present state.
  glm::vec4 Tint() const;

  std::string_view TypeName() const override { return "Button"; }

 private:
  bool pressed_ = false;
};

}  // namespace zen
