#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

class BallController;
class SwipeHint;

// The tutorial's hints, one per level, named "Finger_Tutorial_" and the level number. The
// match asks for a level's hint (GameLogic::PlayTutorialAnim); it shows while the ball lies
// waiting for its swipe, follows the ball on the screen, and goes once that ball is kicked.
// When the last level is played again because its goal missed the target, a line above the
// hint says so.
class TutorialHints : public zen::Component {
 public:
  static inline TutorialHints* instance = nullptr;

  std::vector<zen::Ref<SwipeHint>> m_Hints;
  zen::ObjectRef m_TargetMissed;  // the line saying the target was missed

  // The hint of that name, for the ball waiting now or the next one.
  void Show(std::string_view name);
  // The next hint also says that the target was missed.
  void SayTargetMissed();
  void Hide();
  // The hint on the screen, or null.
  const SwipeHint* Showing() const;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "TutorialHints"; }

 private:
  zen::Ref<SwipeHint> wanted_;
  zen::Ref<BallController> ball_;  // the ball the hint showed for
  bool targetMissed_ = false;
};

}  // namespace zentoro
