/*
 * Keeps one card of a scrolling shop section in focus and points the shop's buttons at it. The
 * scroll view reports drags and scrolling; when a drag ends, or scroll events pause for long
 * enough, FinishMovement takes the card nearest the middle and hands it to Choose. If the view is
 * still coasting fast and snapping is on, WatchInertia waits frame by frame and then calls
 * FinishMovement again.
 */
#include "game/economy/ScrollFocusController.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPoint.h"
#include "engine/ui/ScrollMover.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"

namespace zentoro {

void ScrollFocusController::Awake() {
  zen::ScrollView* view = scrollRect.Get();
  if (!view) return;
  // The view holds these callbacks, so they capture a reference they can test, not a bare pointer
  // that would dangle if this component went first.
  auto self = RefTo(this);
  view->onBeginDrag.push_back([self] {
    if (self) self->OnBeginDrag();
  });
  view->onEndDrag.push_back([self] {
    if (self) self->OnEndDrag();
  });
  view->onScroll.push_back([self](glm::vec2) {
    if (self) self->OnScroll();
  });
}

void ScrollFocusController::Start() {
  const int index = InventoryController::GetCurrentItem(m_CurrentObject);
  // The index is -1 when no item is in use. `current` then stays empty, and OnEnable does nothing
  // until a card is chosen.
  if (index < 0 || index >= static_cast<int>(focusPoints.size()) || !focusPoints[index]) return;
  first = focusPoints[index];
  // Set before Choose runs below, so Choose finds no change of card and only refreshes the
  // buttons.
  current = first;
  current->Focus();
  zen::ScrollView* view = scrollRect.Get();
  if (!view) return;
  const glm::vec2 at(OffsetCentring(*current), view->ContentOffset().y);
  if (zen::ScrollMover* mover = scrollMover.Get())
    mover->JumpTo(at);
  else
    view->SetContentOffset(at);
  // The shop's buttons follow the card in focus as soon as this section shows.
  Choose(current.Get());
}

void ScrollFocusController::OnEnable() {
  // Shown again (its section chosen once more): the buttons follow its card again.
  if (HasStarted() && current) Choose(current.Get());
}

void ScrollFocusController::Update() {
  if (!scrolling) return;
  // Counts the time since the last scroll event, as OnScroll sets it back to zero. Unscaled time
  // keeps it running when game time is slowed or stopped.
  if (scrollPauseTime <= scrollTimeOut) {
    scrollPauseTime += zen::Time::UnscaledDeltaTime();
    return;
  }
  scrolling = false;
  FinishMovement();
}

void ScrollFocusController::OnBeginDrag() {
  if (ShopController* shop = ShopController::instance) shop->HideShopBtns(true);
  CancelInertiaWatch();
}

void ScrollFocusController::OnEndDrag() {
  FinishMovement();
}

// Also drops a waiting inertia watch, which leaves Update to finish the movement once the events
// stop.
void ScrollFocusController::OnScroll() {
  scrolling = true;
  scrollPauseTime = 0.0f;
  CancelInertiaWatch();
}

int ScrollFocusController::IndexOf(const zen::FocusPoint* point) const {
  for (size_t i = 0; i < focusPoints.size(); ++i)
    if (focusPoints[i].Get() == point) return static_cast<int>(i);
  return -1;
}

zen::FocusPoint* ScrollFocusController::Nearest() const {
  zen::ScrollView* view = scrollRect.Get();
  if (!view) return nullptr;
  const float middle = zen::UiLayout::ScreenBox(view->Object()).Center().x;
  zen::FocusPoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& point : focusPoints) {
    if (!point) continue;
    float d = std::fabs(zen::UiLayout::ScreenBox(point->Object()).Center().x - middle);
    // The strict comparison lets the earlier card win a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = point.Get();
    }
  }
  return best;
}

float ScrollFocusController::OffsetCentring(const zen::FocusPoint& point) const {
  zen::ScrollView* view = scrollRect.Get();
  if (!view) return 0.0f;
  const zen::Canvas* canvas = zen::UiLayout::CanvasOf(view->Object());
  const float perUnit = canvas ? canvas->Scale() : 1.0f;
  const float middle = zen::UiLayout::ScreenBox(view->Object()).Center().x;
  const float card = zen::UiLayout::ScreenBox(point.Object()).Center().x;
  // Screen distances are divided by the canvas scale to match the offset's units. With offset
  // -300, middle 960, card at 1160 and scale 2, the result is -300 + (960 - 1160) / 2 = -400.
  return view->ContentOffset().x + (middle - card) / perUnit;
}

// Can run more than once for one movement: on release, after the pause and from the watch.
// Cancelling first keeps a single watch in force.
void ScrollFocusController::FinishMovement() {
  CancelInertiaWatch();
  zen::ScrollView* view = scrollRect.Get();
  if (!view) return;
  if (!snap) {
    Choose(Nearest());
    return;
  }
  // With inertia off the speed is ignored and the card settles at once.
  if (!view->inertia || std::fabs(view->Velocity().x) < minVelocityForSnap) {
    zen::FocusPoint* nearest = Nearest();
    if (!nearest) return;
    const glm::vec2 at(OffsetCentring(*nearest), view->ContentOffset().y);
    if (zen::ScrollMover* mover = scrollMover.Get())
      mover->MoveTo(at);
    else
      view->SetContentOffset(at);
    Choose(nearest);
    return;
  }
  // Still coasting fast: settle once it has slowed down.
  inertiaWatchRoutine = ++nextTicket_;
  StartSequence(WatchInertia(inertiaWatchRoutine));
}

zen::Sequence ScrollFocusController::WatchInertia(int ticket) {
  for (;;) {
    co_await zen::NextFrame();
    // Each watch has its own ticket. If watch 1 is replaced by watch 2, the first wakes, finds 2
    // in place of its 1 and ends without touching the view.
    if (inertiaWatchRoutine != ticket) co_return;  // cancelled
    zen::ScrollView* view = scrollRect.Get();
    if (!view || std::fabs(view->Velocity().x) < minVelocityForSnap) break;
  }
  inertiaWatchRoutine = 0;
  // The speed is now below the limit, so this call snaps instead of starting another watch. If the
  // view is gone, it returns early.
  FinishMovement();
}

void ScrollFocusController::Choose(zen::FocusPoint* point) {
  if (!point) return;
  // Focus moves only when the card changes, but the buttons below are refreshed either way; Start
  // and OnEnable rely on that.
  if (point != current.Get()) {
    if (zen::FocusPoint* old = current.Get()) old->LoseFocus();
    current = point->RefTo(point);
    point->Focus();
  }
  const int index = IndexOf(point);
  if (ShopController* shop = ShopController::instance) {
    shop->DisableBtns();
    shop->CurrentProduct = index;
    shop->CurrentProductType = m_CurrentObject;
    shop->VisualButtonUpdates(index, m_CurrentObject);
  }
}

}  // namespace zentoro
