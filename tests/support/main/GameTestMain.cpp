// The main of the suites that link the game (game, content and app tests): besides the engine
// and the services, the game's record, flags, settings and controllers' instances go back to a
// fresh start around each test.
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"
#include "game/effects/RandomRotator.h"
#include "game/effects/ShotFeedback.h"
#include "game/effects/SoundController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/MenuController.h"
#include "game/screens/PauseMenuController.h"
#include "game/screens/ReviveController.h"
#include "game/screens/TutorialHints.h"
#include "game/services/GameServiceProps.h"
#include "game/services/GameServicesController.h"
#include "game/services/GameSettings.h"
#include "game/services/HeyzapController.h"
#include "game/services/RewardedVideoOffer.h"
#include "game/services/USController.h"
#include "support/ProcessState.h"
#include "support/main/SdkState.h"

namespace zentoro {
namespace {

using zentest::ProcessState;

void KeepGameState() {
  // The settings first: applying them puts back the links and identifiers they hand over,
  // which the lines below then hold to their first values too.
  ProcessState::AddReset([initial = GameSettings::Current()] { initial.Apply(); });
  ProcessState::AddReset([] { InventoryController::ResetForTests(); });

  ProcessState::Keep(GameProps::m_GameType);
  ProcessState::Keep(GameProps::m_IsChallengeMatch);
  ProcessState::Keep(GameProps::m_IsPaused);
  ProcessState::Keep(GameProps::m_GameOver);
  ProcessState::Keep(GameProps::m_IsBannerActive);
  ProcessState::Keep(GameProps::m_MoreGamesLink_IOS);
  ProcessState::Keep(GameProps::m_MoreGamesLink_Android);
  ProcessState::Keep(GameProps::m_StoreGamesLink_IOS);
  ProcessState::Keep(GameProps::m_StoreGamesLink_Android);
  ProcessState::Keep(GameProps::m_iOS_Server_Link);
  ProcessState::Keep(GameProps::m_And_Server_Link);
  ProcessState::Keep(GameProps::m_ReachabilityLink);
  ProcessState::Keep(GameProps::m_Version);
  for (std::string* id :
       {&GameServiceProps::leaderboard_time_attack_highscore,
        &GameServiceProps::achievement_so_close, &GameServiceProps::achievement_professional,
        &GameServiceProps::achievement_golden_feet, &GameServiceProps::achievement_beginner,
        &GameServiceProps::achievement_bullseye, &GameServiceProps::achievement_legend,
        &GameServiceProps::leaderboard_tournament_highscore,
        &GameServiceProps::achievement_first_goal})
    ProcessState::Keep(*id);
  ProcessState::Keep(HeyzapController::HeyZapID);
  ProcessState::Keep(MenuController::s_crossPromoDisplayed);
  ProcessState::Keep(MenuController::s_updateCheckStarted);

  // A controller of a finished test's scene is gone; its instance must not outlive it.
  ProcessState::Keep(RandomRotator::m_Instance);
  ProcessState::Keep(ShotFeedback::instance);
  ProcessState::Keep(SoundController::instance);
  ProcessState::Keep(GameServicesController::instance);
  ProcessState::Keep(HeyzapController::instance);
  ProcessState::Keep(RewardedVideoOffer::instance);
  ProcessState::Keep(USController::instance);
  ProcessState::Keep(ShopController::instance);
  ProcessState::Keep(GameLogic::instance);
  ProcessState::Keep(TutorialHints::instance);
  ProcessState::Keep(MenuController::instance);
  ProcessState::Keep(GameOverController::instance);
  ProcessState::Keep(GameplayMenuController::instance);
  ProcessState::Keep(PauseMenuController::instance);
  ProcessState::Keep(ReviveController::instance);
}

}  // namespace
}  // namespace zentoro

int main(int argc, char** argv) {
  zentest::ProcessState::KeepEngine();
  zentest::KeepSdkState();
  zentoro::KeepGameState();
  return zentest::ProcessState::RunTests(argc, argv);
}
