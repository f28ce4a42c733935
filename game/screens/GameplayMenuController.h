#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Text;
}

namespace zentoro {

// The in-game display: score, multiplier, the tournament's ball counter, the time attack's
// clock and the pause button. It only shows what the match controller tells it.
class GameplayMenuController : public zen::Component {
 public:
  static inline GameplayMenuController* instance = nullptr;

  zen::ObjectRef gameplayMenu;  // children 0 and 1: the top groups; child "Btn_Pause"
  zen::ObjectRef m_StatPanel;
  zen::ObjectRef score;
  // One child per ball, "Ball_1" ..., each with the picture of an available ball as its first
  // child.
  zen::ObjectRef ballCounter;
  zen::ObjectRef timeCounter;
  zen::Ref<zen::Text> txt_Score;
  zen::Ref<zen::Text> txt_MP;
  zen::Ref<zen::Text> txt_Time;

  void SetScore(int score);
  void SetMP(int mp);
  void SetTime(float time);
  void ShowBallCounter();
  void ShowTimeCounter();
  void HideCounters();
  void HideScore();
  void HideMenu();
  void HidePause();
  void HideBall(int ballNum);
  void ShowBall(int ballNum);
  void Pause();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "GameplayMenuController"; }
};

}  // namespace zentoro
