/*
 * Keeps click listeners as entries holding either a target with a method name or a function, and
 * runs them when an interactable button is clicked.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace zen {

void Button::AddListener(Component& target, std::string method) {
  onClick.push_back({target.RefTo<Component>(&target), std::move(method), nullptr});
}

void Button::AddListener(std::function<void()> call) {
  onClick.push_back({{}, {}, std::move(call)});
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled();
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // A listener may change the list (or remove this button's object): run a copy.
  std::vector<Action> actions = onClick;
  for (Action& a : actions) {
    // A function takes precedence over a target; a target that no longer resolves is skipped.
    if (a.call) {
      a.call();
    } else if (Component* c = a.target.Get()) {
      c->CallByName(a.method);
    }
  }
  // True even when the list was empty.
  return true;
}

glm::vec4 Button::Tint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

}  // namespace zen
