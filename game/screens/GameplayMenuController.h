#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Text;
}

namespace zentoro {

// The in-game display: score, multiplier, the tournament's ball counter, the time attack's
// clock and the pause button. It only shows what the match controller tells it, and sets
// the pause flag.
class GameplayMenuController : public zen::Component {
 public:
  // The display of the running match scene.
  static inline GameplayMenuController* instance = nullptr;
  // How far the two top groups move down on notch-screen phones, in reference units.
  static constexpr float kNotchOffset = 100.0f;

  zen::ObjectRef gameplayMenu;  // children 0 and 1: the top groups; child "Btn_Pause"
  zen::ObjectRef m_StatPanel;   // the panel behind the counters
  zen::ObjectRef score;
  // One child per ball, "Ball_1" ..., each with the picture of an available ball as its first
  // child; the child itself stays as the empty slot.
  zen::ObjectRef ballCounter;
  zen::ObjectRef timeCounter;
  zen::Ref<zen::Text> txt_Score;
  zen::Ref<zen::Text> txt_MP;
  zen::Ref<zen::Text> txt_Time;

  void SetScore(int score);
  // The multiplier followed by "X" ("3X").
  void SetMP(int mp);
  // Whole seconds, cut towards zero (59.99 shows 59).
  void SetTime(float time);
  void ShowBallCounter();
  void ShowTimeCounter();
  void HideCounters();
  void HideScore();
  void HideMenu();
  void HidePause();
  // Ball pictures counted from 1.
  void HideBall(int ballNum);
  void ShowBall(int ballNum);
  void Pause();
  // The app going to the background during a match pauses it as the pause button would.
  void OnApplicationPause(bool paused) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "GameplayMenuController"; }
};

}  // namespace zentoro
