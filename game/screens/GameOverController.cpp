/*
 * Runs the result screen at the end of a match and the shop that opens from it. ShowMenu either
 * hands over to the revive offer or settles the match: it credits the coins, fills the texts,
 * submits the score and saves. The match controller supplies the score and the coins earned, while
 * the inventory holds the balance that both the result panel and the shop display. Opening the
 * shop goes through a delayed call by name, and closing it refreshes the figures, since the
 * balance may have changed meanwhile.
 */
#include "game/screens/GameOverController.h"

#include <string>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopProdType.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/MenuController.h"
#include "game/screens/ReviveController.h"
#include "game/services/FBController.h"
#include "game/services/HeyzapController.h"

namespace zentoro {

namespace {

// Gives null for an empty reference, an absent child or a child without a Text, so callers test
// one pointer.
zen::Text* TextAt(const zen::ObjectRef& object, int child) {
  if (!object) return nullptr;
  zen::Transform* c = object->transform.GetChild(child);
  return c ? c->Object().GetComponent<zen::Text>() : nullptr;
}

void MoveDown(zen::Transform& t, float dy) {
  t.SetLocalPosition(t.LocalPosition() - glm::vec3(0, dy, 0));
}

}  // namespace

void GameOverController::Awake() {
  instance = this;
}

void GameOverController::OnDestroy() {
  // A newer instance may already have registered itself; only the current one clears the pointer.
  if (instance == this) instance = nullptr;
}

void GameOverController::Start() {
  // A banner already on screen: the shop's section tabs move out of its way.
  if (GameProps::m_IsBannerActive) MenuController::UpdateSoundMore(true);
  if (!GameProps::IsX()) return;
  // Clear of a screen notch: the panel's last element and the shop's coin counter.
  if (gameOverMenu && gameOverMenu->transform.ChildCount() > 0)
    MoveDown(*gameOverMenu->transform.GetChild(gameOverMenu->transform.ChildCount() - 1), 100);
  if (m_ShopCoinCounter) MoveDown(m_ShopCoinCounter->transform, 100);
}

// Can run more than once per match: a call that ends in the revive offer credits, submits and
// saves nothing.
void GameOverController::ShowMenu() {
  ReviveController* revive = ReviveController::instance;
  if (HeyzapController::IsVideoReady() && !GameProps::m_IsChallengeMatch && revive &&
      revive->m_HasEnteredRevive) {
    revive->ShowRevive(true);
    return;
  }
  // A missing revive controller counts as a revive not used, so the ad still shows.
  if (!GameProps::m_IsChallengeMatch && !(revive && revive->m_HasUsedRevive))
    HeyzapController::ShowInterstitial();
  GameLogic* match = GameLogic::instance;
  // The coins are credited here, once per result screen: the offer above returns first.
  if (match) InventoryController::m_ObsCoins += static_cast<int>(match->coinsToGive);
  // Follows the credit, so a check against the balance includes this match's coins.
  if (match) match->CheckIfCanBuyItems();
  if (gameOverMenu) gameOverMenu->SetActive(true);
  if (GameplayMenuController::instance) GameplayMenuController::instance->HideMenu();
  if (txt_Score && match) txt_Score->SetText(std::to_string(static_cast<int>(match->score)));
  UpdateCoins();
  if (match) {
    const bool timeAttack = match->gameType == GameType::TimeAttack;
    if (m_TitleTxt) m_TitleTxt->SetText(timeAttack ? "TIME UP" : "FULL TIME");
    // A new best: the score beats the mode's best before this match is submitted.
    const int best = timeAttack ? InventoryController::m_ObsTimeHighScore
                                : InventoryController::m_ObsTourHighScore;
    // Tutorial and practice never show the mark, although `best` falls back to the tournament
    // value for them. A tie is no record: with a best of 12, a score of 12 leaves the mark off and
    // 13 turns it on.
    const bool scored = timeAttack || match->gameType == GameType::Tournament;
    SetActive(m_NewBest, scored && static_cast<int>(match->score) > best);
    match->SubmitScore();
  }
  InventoryController::Save();
}

bool GameOverController::IsShown() const {
  return gameOverMenu && gameOverMenu->ActiveInHierarchy();
}

// A count below 1 hides the button. If the badge text is not found, the button still appears, with
// its number unchanged.
void GameOverController::ShowShopButton(int _Count) {
  if (!m_ShopButton) return;
  if (_Count < 1) {
    m_ShopButton->SetActive(false);
    return;
  }
  if (zen::Transform* holder = m_ShopButton->transform.GetChild(4))
    if (zen::Text* badge = TextAt(holder->Object().Handle(), 0))
      badge->SetText(std::to_string(_Count));
  m_ShopButton->SetActive(true);
}

// The first text is what this match earned, the second the whole balance: 30 coins earned on top
// of 200 read 30 and 230.
void GameOverController::UpdateCoins() {
  if (m_TxtCoins && GameLogic::instance)
    m_TxtCoins->SetText(std::to_string(static_cast<int>(GameLogic::instance->coinsToGive)));
  if (m_TxtAllCoins)
    m_TxtAllCoins->SetText(std::to_string(static_cast<int>(InventoryController::m_ObsCoins)));
}

void GameOverController::UpdateCoinsForShop() {
  if (zen::Text* balance = TextAt(m_ShopCoinCounter, 2))
    balance->SetText(std::to_string(static_cast<int>(InventoryController::m_ObsCoins)));
}

// Stadium items map to scenes one higher, so item 0 loads scene 1. Scene 0 is loaded when `_Scene`
// is 0 or no stadium is selected (-1), and only that path stops the sounds.
void GameOverController::Restart(int _Scene) {
  ButtonClick::Play();
  zen::Time::SetTimeScale(1.0f);
  const int stadium = InventoryController::GetCurrentItem(ShopProdType::Stadium);
  if (_Scene != 0 && stadium != -1) {
    zen::Current<zen::SceneManager>::Get().LoadScene(stadium + 1);
    return;
  }
  if (SoundController::instance) SoundController::instance->StopAllSounds();
  zen::Current<zen::SceneManager>::Get().LoadScene(0);
}

void GameOverController::Share() {
  ButtonClick::Play();
  FBController::Share();
}

void GameOverController::OpenShop() {
  ButtonClicked("OpenShopInvoked");
}

// The value returned by the click sound serves as the delay of the call. `_Function` has to match
// a name in the NamedMethods table.
void GameOverController::ButtonClicked(std::string_view _Function) {
  Invoke(_Function, ButtonClick::Play());
}

void GameOverController::OpenShopInvoked() {
  SetActive(m_ShopCoinCounter, true);
  SetActive(m_ShopMenu, true);
  if (ShopController* shop = m_ShopController.Get()) shop->SetEnabled(true);
  UpdateCoinsForShop();
}

void GameOverController::CloseShop() {
  SetActive(m_ShopMenu, false);
  SetActive(m_ShopCoinCounter, false);
  ButtonClick::Play();
  UpdateCoins();
  if (GameLogic::instance) GameLogic::instance->CheckIfCanBuyItems();
}

// The shift is relative to the present position, so calls must alternate: on then off restores the
// tabs, while on twice raises them by 270.
void GameOverController::UpdateSoundMore(bool _On) {
  ShopController* shop = m_ShopController.Get();
  if (!shop) return;
  const float d = _On ? 135.0f : -135.0f;
  for (const auto& tab : shop->m_ShopButtons)
    if (zen::Button* b = tab.Get())
      b->GetTransform().SetLocalPosition(b->GetTransform().LocalPosition() + glm::vec3(0, d, 0));
}

std::span<const zen::Component::NamedMethod> GameOverController::NamedMethods() const {
  // Static because the returned span only points at the table, which must outlive the call.
  static const NamedMethod table[] = {
      zen::Method<GameOverController, &GameOverController::ShowMenu>("ShowMenu"),
      zen::Method<GameOverController, &GameOverController::Share>("Share"),
      zen::Method<GameOverController, &GameOverController::OpenShop>("OpenShop"),
      zen::Method<GameOverController, &GameOverController::OpenShopInvoked>("OpenShopInvoked"),
      zen::Method<GameOverController, &GameOverController::CloseShop>("CloseShop"),
  };
  return table;
}

}  // namespace zentoro
