/*
 * Holds the pointer and Escape state of the current frame in one static State. The feeding calls
 * set flags and append events through Record(), and the queries read them until EndFrame() clears
 * the edges and events; held and position carry over to the next frame.
 */
#include "engine/input/Input.h"

#include <vector>

namespace zen {

namespace {
struct State {
  glm::vec2 position{0, 0};
  bool held = false, down = false, up = false, escape = false;
  std::vector<PointerEvent> events;
};
State& S() {
  static State state;
  return state;
}

void Record(PointerEvent::Kind kind, glm::vec2 position) {
  auto& events = S().events;
  // With 256 events waiting and a move last, another move overwrites that one's position. A press
  // or release is still appended, so the list can grow past the limit.
  if (kind == PointerEvent::Kind::Move && events.size() >= Input::kMaxEventsPerFrame &&
      events.back().kind == PointerEvent::Kind::Move) {
    events.back().position = position;
    return;
  }
  events.push_back({kind, position, false});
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
// The span views the live vector, so do not keep it across further feeding calls or EndFrame().
std::span<const PointerEvent> Input::PointerEvents() {
  return S().events;
}

void Input::PointerDown(glm::vec2 position) {
  S().position = position;
  S().held = true;
  S().down = true;
  Record(PointerEvent::Kind::Down, position);
}
void Input::PointerMove(glm::vec2 position) {
  S().position = position;
  Record(PointerEvent::Kind::Move, position);
}
void Input::PointerUp(glm::vec2 position) {
  S().position = position;
  S().held = false;
  S().up = true;
  Record(PointerEvent::Kind::Up, position);
}
void Input::KeyDown(Key key) {
  if (key == Key::Escape) S().escape = true;
}
void Input::MarkTakenByUi(size_t index) {
  if (index < S().events.size()) S().events[index].takenByUi = true;
}
void Input::EndFrame() {
  S().down = false;
  S().up = false;
  S().escape = false;
  S().events.clear();
}
void Input::Reset() {
  S() = State{};
}

}  // namespace zen
