#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace zentoro {

// The social challenge controller. For now it carries only what the match core calls: the
// play-session operations and the two score reports. They do nothing until the social
// challenge stand-in is wired in.
class USController : public zen::Component {
 public:
  static inline USController* instance = nullptr;

  static bool IsPlaySessionActive();
  static void BeginPlaySession();
  static void EndPlaySession();

  void ChallengeUpdate(int _Score);
  void LeaderboardUpdate(int _Score);

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "USController"; }
};

}  // namespace zentoro
