#include "app/GameSetup.h"

#include <cstdio>

#include "app/DemoBot.h"
#include "content/GameBuildList.h"
#include "content/catalogue/Catalogue.h"
#include "content/services/DesktopServices.h"
#include "content/sounds/SoundBankTemplate.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopProdType.h"
#include "game/match/GameProps.h"
#include "sdk/challenges/ChallengeSdk.h"

namespace zentoro {

namespace {

GameType ModeFromFlag(const std::string& mode) {
  if (mode == "tutorial") return GameType::Tutorial;
  if (mode == "practice") return GameType::Practice;
  if (mode == "time-attack") return GameType::TimeAttack;
  return GameType::Tournament;
}

}  // namespace

GameSetup::GameSetup(zen::Engine& engine, const Options& options)
    : engine_(engine), options_(options) {}

GameSetup::~GameSetup() = default;

void GameSetup::Start() {
  engine_.Scenes().SetBuildList(MakeBuildList());
  DesktopServices::Install();
  // The saved record is loaded once per process; the menu's price list does it too, but
  // quick play never passes the menu.
  if (!InventoryController::m_IsInventoryLoaded) {
    InventoryController::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(),
                                   Catalogue::GuardPrices());
    InventoryController::Load();
  }
  // The sound bank lives for the whole process; the menu makes it when it is missing, and so
  // does quick play, which never passes the menu.
  if (!engine_.Scenes().Active().FindWithTag(tags::SoundController))
    engine_.Scenes().Active().Spawn(*SoundBankTemplate::Make());
  // The challenge waits in the social challenge service until its controller listens.
  if (options_.challengeMode)
    zensdk::ChallengeSdk::RaiseChallengeStarted(
        {{{"mode", std::to_string(*options_.challengeMode)}}, {}});
  if (options_.demo) {
    bot_ = std::make_unique<DemoBot>();
    StartMatch("tournament");
  } else if (!options_.mode.empty()) {
    StartMatch(options_.mode);
  } else {
    engine_.Scenes().LoadSceneImmediately(0);
  }
}

void GameSetup::StartMatch(const std::string& mode) {
  GameProps::m_GameType = ModeFromFlag(mode);
  int stadium = InventoryController::GetCurrentItem(ShopProdType::Stadium);
  engine_.Scenes().LoadSceneImmediately(stadium + 1);
}

void GameSetup::BeforeFrame() {
  if (!bot_) return;
  bot_->BeforeFrame();
  if (bot_->Over() && !finished_) {
    std::printf("demo: tournament over after %d shots: score %d, coins won %d\n", bot_->Shots(),
                bot_->FinalScore(), bot_->FinalCoins());
    std::fflush(stdout);
    finished_ = true;
  }
}

}  // namespace zentoro
