#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// The revive offer of a match scene: once per match, before the result screen, the
// player may watch a rewarded video to continue with two more balls (or ten more
// seconds).
class ReviveController : public zen::Component {
 public:
  static inline ReviveController* instance = nullptr;

  zen::ObjectRef m_RevivePanel;
  zen::ObjectRef m_BtnRevive;
  // A revive was granted in this match: no interstitial at the final result.
  bool m_HasUsedRevive = false;
  // The offer may be made.
  bool m_HasEnteredRevive = true;

  void ShowRevive(bool _Option);
  // The revive button: plays a rewarded video.
  void ShowVideo();
  void ReviveSuccessful();
  void ReviveFailed();
  // The decline control: no offer again in this match, the result at once. (ReviveFailed
  // would offer the video again while one is ready.)
  void Decline();

  void Awake() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "ReviveController"; }
};

}  // namespace zentoro
