#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopProdType.h"

namespace zen {
class FocusPoint;
class ScrollMover;
class ScrollView;
}  // namespace zen

namespace zentoro {

// The product carousel of one shop section: a sideways list of cards that, once a drag,
// a fling or a wheel turn is over, settles with the nearest card in the middle and tells
// the shop which product is in focus. It opens on the item in use of its category.
class ScrollFocusController : public zen::Component {
 public:
  ShopProdType m_CurrentObject = ShopProdType::Ball;
  zen::Ref<zen::ScrollView> scrollRect;
  zen::Ref<zen::ScrollMover> scrollMover;
  // One per card in catalogue order: the position in the list is the catalogue index.
  std::vector<zen::Ref<zen::FocusPoint>> focusPoints;
  float scrollTimeOut = 0.5f;
  bool snap = true;
  float minVelocityForSnap = 150.0f;  // reference units a second
  zen::Ref<zen::FocusPoint> first;
  zen::Ref<zen::FocusPoint> current;
  bool scrolling = false;
  float scrollPauseTime = 0.0f;
  // The running wait for the coasting to slow down (0: none); a new number cancels it.
  int inertiaWatchRoutine = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // The list's events (wired to the scroll view when it is created).
  void OnBeginDrag();
  void OnEndDrag();
  void OnScroll();
  // Ends a movement: snaps to the nearest card or waits for the coasting to slow down.
  void FinishMovement();
  // The card whose centre is nearest the middle of the viewport.
  zen::FocusPoint* Nearest() const;
  // The content offset that puts a card in the middle of the viewport.
  float OffsetCentring(const zen::FocusPoint& point) const;
  int IndexOf(const zen::FocusPoint* point) const;

  std::string_view TypeName() const override { return "ScrollFocusController"; }

 private:
  void CancelInertiaWatch() { inertiaWatchRoutine = 0; }
  zen::Sequence WatchInertia(int ticket);
  void Choose(zen::FocusPoint* point);
  int nextTicket_ = 0;
};

}  // namespace zentoro
