#include "game/screens/GameOverController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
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

zen::Text* TextAt(const zen::ObjectRef& object, int child) {
  if (!object) return nullptr;
  zen::Transform* c = object->transform.GetChild(child);
  return c ? c->Object().GetComponent<zen::Text>() : nullptr;
}

}  // namespace

void GameOverController::Awake() {
  instance = this;
}

void GameOverController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameOverController::Start() {
  if (GameProps::m_IsBannerActive) MenuController::UpdateSoundMore(true);
  if (!GameProps::IsX()) return;
  // Clear of a screen notch: the panel's last element and the shop's coin counter.
  if (gameOverMenu && gameOverMenu->transform.ChildCount() > 0) {
    zen::Transform* last =
        gameOverMenu->transform.GetChild(gameOverMenu->transform.ChildCount() - 1);
    last->SetLocalPosition(last->LocalPosition() - glm::vec3(0, 100, 0));
  }
  if (m_ShopCoinCounter)
    m_ShopCoinCounter->transform.SetLocalPosition(m_ShopCoinCounter->transform.LocalPosition() -
                                                  glm::vec3(0, 100, 0));
}

void GameOverController::ShowMenu() {
  GameLogic* match = GameLogic::instance;
  ReviveController* revive = ReviveController::instance;
  if (HeyzapController::IsVideoReady() && !GameProps::m_IsChallengeMatch && revive &&
      revive->m_HasEnteredRevive) {
    revive->ShowRevive(true);
    return;
  }
  if (!GameProps::m_IsChallengeMatch && !(revive && revive->m_HasUsedRevive))
    HeyzapController::ShowInterstitial();
  // The coins are credited here, once per result screen.
  if (match) InventoryController::m_ObsCoins += static_cast<int>(match->coinsToGive);
  if (match) match->CheckIfCanBuyItems();
  if (gameOverMenu) gameOverMenu->SetActive(true);
  if (GameplayMenuController::instance) GameplayMenuController::instance->HideMenu();
  if (txt_Score && match) txt_Score->SetText(std::to_string(static_cast<int>(match->score)));
  UpdateCoins();
  if (match) match->SubmitScore();
  InventoryController::Save();
}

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

void GameOverController::Share() {
  ButtonClick::Play();
  FBController::Share();
}

void GameOverController::UpdateSoundMore(bool) {
  // The match scene's shop, whose section buttons move here, comes with the shop screens;
  // with no shop there is nothing to move.
}

std::span<const zen::Component::NamedMethod> GameOverController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<GameOverController, &GameOverController::Share>("Share"),
  };
  return table;
}

void GameOverController::Restart(int _Scene) {
  ButtonClick::Play();
  zen::Time::SetTimeScale(1.0f);
  const int stadium = InventoryController::GetCurrentItem(ShopProdType::Stadium);
  if (_Scene != 0 && stadium != -1) {
    zen::Engine::Get().Scenes().LoadScene(stadium + 1);
    return;
  }
  if (SoundController::instance) SoundController::instance->StopAllSounds();
  zen::Engine::Get().Scenes().LoadScene(0);
}

}  // namespace zentoro
