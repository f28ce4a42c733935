#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// The revive offer at the end of a match: before the result shows, the player may watch a
// rewarded video to go on with the same match, once. The offer is made only while
// m_HasEnteredRevive is set; a granted revive clears it, so the next game over of the match
// goes straight to the result (and, with m_HasUsedRevive, without an interstitial).
class ReviveController : public zen::Component {
 public:
  static inline ReviveController* instance = nullptr;

  zen::ObjectRef m_RevivePanel;
  zen::ObjectRef m_BtnRevive;
  bool m_HasUsedRevive = false;
  bool m_HasEnteredRevive = false;  // the scene sets it for an offer at the first game over

  void ShowRevive(bool _Option);
  void ShowVideo();
  void ReviveSuccessful();
  void ReviveFailed();
  // The player lets the offer go (its button, its clock, the back key): no offer again in
  // this match, the result at once. (ReviveFailed would offer the video again while one is
  // ready.)
  void Decline();
  bool IsOffered() const;
  // A video asked for from the offer is on screen: the offer's countdown waits.
  bool IsWaitingForVideo() const { return waitingForVideo_; }

  void Awake() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "ReviveController"; }

 private:
  bool waitingForVideo_ = false;
};

}  // namespace zentoro
