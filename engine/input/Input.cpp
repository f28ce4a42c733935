/*
 * One shared state is written by the feeding calls and read by the queries. Feeding raises the
 * edge flags and EndFrame lowers them, so EndFrame has to come after the frame's readers.
 */
#include "engine/input/Input.h"

namespace zen {

namespace {
struct State {
  glm::vec2 position{0, 0};
  bool held = false, down = false, up = false, escape = false;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && S().down;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().up;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && S().held;
}
glm::vec3 Input::MousePosition() {
  return {S().position.x, S().position.y, 0.0f};
}
bool Input::GetKeyDown(Key key) {
  return key == Key::Escape && S().escape;
}

void Input::PointerDown(glm::vec2 position) {
  S().position = position;
  S().held = true;
  S().down = true;
}
void Input::PointerMove(glm::vec2 position) {
  S().position = position;
}
void Input::PointerUp(glm::vec2 position) {
  S().position = position;
  S().held = false;
  // The down flag is left alone, so a press and release fed within one frame report both edges,
  // with held already false.
  S().up = true;
}
void Input::KeyDown(Key key) {
  if (key == Key::Escape) S().escape = true;
}
void Input::EndFrame() {
  S().down = false;
  S().up = false;
  S().escape = false;
}
void Input::Reset() {
  S() = State{};
}

}  // namespace zen
