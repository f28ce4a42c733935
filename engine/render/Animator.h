#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {

class Transform;

// A small state machine of procedural motions. Each state moves and turns a target
// transform (by default the animator's own object; a look usually points it at the
// visible figure) away from its rest pose: the pose it had when a motion began from a
// still state. A still state (no motion, like "Idle") leaves the target alone, so game
// code may move it freely. A state that does not loop hands on to its `next` state.
//
// Built-in states:
//   "Idle"          rest pose, loops (the default state).
//   "Sway"          a gentle side-to-side lean, loops (waiting figures).
class Animator : public Component {
 public:
  struct Pose {
    glm::vec3 offset{0.0f};  // local position offset from the rest pose
    glm::vec3 euler{0.0f};   // local rotation from the rest pose, degrees
  };
  struct State {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::string next = "Idle";
    std::function<Pose(float t)> motion;  // t in seconds since the state began; null: still
  };

  Animator();

  Ref<SceneObject> target;  // none: this object
  float speed = 1.0f;

  // Starts a state from its beginning; false (and one log line) when it is unknown.
  bool Play(std::string_view stateName);
  void AddState(State state);  // replaces a state of the same name
  bool HasState(std::string_view name) const;
  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  // Time through the current state, 0 to 1 (grows past 1 for a looping state's cycles).
  float NormalizedTime() const;
  // Jumps forward `dt` seconds and applies the pose (the engine does it every frame).
  void Advance(float dt);

  void Update() override;
  std::string_view TypeName() const override { return "Animator"; }

 private:
  const State* Find(std::string_view name) const;
  Transform& Target() const;
  void CaptureRest();
  void Apply(const Pose& pose);

  std::vector<State> states_;
  std::string current_ = "Idle";
  float time_ = 0.0f;
  glm::vec3 restPosition_{0.0f};
  glm::vec3 restEuler_{0.0f};
  bool haveRest_ = false;
};

}  // namespace zen
