/*
 * Hands the mode chosen before a scene change to the new scene's match controller and sets up the
 * in-game display to suit it. Init reaches both through their static instance pointers, so both
 * must be registered before it runs. The link getters are picked at compile time, while the phone
 * test asks for the device model at run time.
 */
#include "game/match/GameProps.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "game/match/GameLogic.h"
#include "game/screens/GameplayMenuController.h"
#include "game/services/USController.h"

namespace zentoro {

void GameProps::Init() {
  // Cleared ahead of the instance check, because this static flag outlives the scene and would
  // carry a finished match into the next one even when set-up stops early.
  m_GameOver = false;
  GameLogic* logic = GameLogic::instance;
  GameplayMenuController* display = GameplayMenuController::instance;
  if (!logic || !display) {
    // A match scene without its controller or display is faulty; say which part is missing.
    zen::Log::Line(std::string("Match set-up: no ") +
                   (!logic ? "GameLogic" : "GameplayMenuController") + " in the scene");
    // Without a display the controller still gets its mode, but no play session begins.
    if (logic) logic->gameType = m_GameType;
    return;
  }
  switch (m_GameType) {
    case GameType::Tutorial:
      logic->gameType = GameType::Tutorial;
      display->HideScore();
      display->HidePause();
      display->HideCounters();
      break;
    case GameType::Practice:
      logic->gameType = GameType::Practice;
      display->HideScore();
      display->HideCounters();
      break;
    case GameType::Tournament:
      USController::BeginPlaySession();
      logic->gameType = GameType::Tournament;
      display->ShowBallCounter();
      break;
    case GameType::TimeAttack:
      USController::BeginPlaySession();
      logic->gameType = GameType::TimeAttack;
      display->ShowTimeCounter();
      break;
  }
}

#if defined(__APPLE__)
std::string GameProps::GetServerLink() {
  return m_iOS_Server_Link;
}
std::string GameProps::GetStoreLink() {
  return m_StoreGamesLink_IOS;
}
std::string GameProps::GetMoreLink() {
  return m_MoreGamesLink_IOS;
}
#else
std::string GameProps::GetServerLink() {
  return m_And_Server_Link;
}
std::string GameProps::GetStoreLink() {
  return m_StoreGamesLink_Android;
}
std::string GameProps::GetMoreLink() {
  return m_MoreGamesLink_Android;
}
#endif

bool GameProps::IsXModel(const std::string& model) {
  return model == "iPhone10,3 " || model == "iPhone10,6";
}

bool GameProps::IsX() {
  return IsXModel(zen::DeviceInfo::Model());
}

}  // namespace zentoro
