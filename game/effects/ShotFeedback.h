#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace zen {
class Text;
}

namespace zentoro {

// How the end of a shot shows, beyond the score: a goal, in every mode, pops "GOAL" on the
// screen and bursts sparks at the net where the ball went in; a shot that goes out draws a
// groan from the crowd in the modes whose rules have none of their own (the tutorial and
// practice; the scored modes groan by their own rule). A miss shows no text.
class ShotFeedback : public zen::Component {
 public:
  static inline ShotFeedback* instance = nullptr;

  zen::Ref<zen::Text> txt_Goal;
  // The effect a goal spawns where the ball went in; it removes itself when it has played.
  zen::TemplateRef m_GoalBurst;
  zen::ObjectRef m_LastBurst;  // the last one spawned, while it plays
  float m_TextSeconds = 1.4f;  // how long the goal text stays

  void Goal(const glm::vec3& where);
  void Miss();
  // The goal text goes at once (the next level is placed).
  void Clear();
  bool ShowsGoal() const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  std::string_view TypeName() const override { return "ShotFeedback"; }

 private:
  float shownFor_ = -1.0f;  // seconds the goal text has shown; below 0 when it does not
  glm::vec4 textColor_{1.0f};
  glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  bool colorsKept_ = false;
};

}  // namespace zentoro
