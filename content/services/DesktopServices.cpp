/*
 * Fills two global slots, the ad network and the game services, with local sources described by
 * this game's own data. Install loads the settings, collects the options for each source and moves
 * them into it; the slot then owns the source. Remove empties both slots again.
 */
#include "content/services/DesktopServices.h"

#include <memory>

#include "content/catalogue/Catalogue.h"
#include "content/looks/PromoClip.h"
#include "game/services/AchievementRules.h"
#include "game/services/GameServiceProps.h"
#include "game/services/GameSettings.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "sdk/gameservices/GameServices.h"
#include "sdk/gameservices/LocalGameServices.h"

namespace zentoro {

namespace {

// The ads advertise the shop: a handful of balls, a stadium and the guards.
std::vector<zensdk::AdCreative> ShopCreatives() {
  const auto& balls = Catalogue::BallNames();
  const auto& prices = Catalogue::BallPrices();
  std::vector<zensdk::AdCreative> creatives;
  // Each number indexes the names and the prices alike and is also passed on in the creative, so
  // both lists need at least 38 entries in the same order. The stadium and guard creatives pass 0
  // there.
  for (int i : {32, 35, 37, 15, 36, 10}) {
    creatives.push_back({"The " + balls[i] + " ball",
                         "New in the shop: " + std::to_string(prices[i]) + " coins", i});
  }
  // This takes the last name in the list, so a stadium appended to the catalogue becomes the one
  // advertised as the biggest. The guards below work the same way.
  creatives.push_back({"Play in the " + Catalogue::StadiumNames().back(),
                       "The biggest stadium is waiting in the shop", 0});
  creatives.push_back({"Face the " + Catalogue::GuardNames().back(),
                       "The toughest wall of all, in the shop now", 0});
  return creatives;
}

}  // namespace

void DesktopServices::Install() {
  GameSettings::Load();

  zensdk::DesktopAdNetwork::Options ads;
  ads.creatives = ShopCreatives();
  ads.clip = &PromoClip::Paint;
  ads.clipSize = {PromoClip::kWidth, PromoClip::kHeight};
  // The slot is cleared before the new source goes in, here and for the game services below, so a
  // repeated Install starts from an empty slot.
  zensdk::AdNetwork::Reset();
  zensdk::AdNetwork::SetSource(std::make_unique<zensdk::DesktopAdNetwork>(std::move(ads)));

  zensdk::LocalGameServices::Options services;
  // The id is read through a pointer, which must not be null, and only after the settings are
  // loaded.
  for (const AchievementRule& rule : AchievementRule::All())
    services.achievements.push_back({*rule.id, rule.title, rule.Description()});
  services.leaderboards = {{GameServiceProps::leaderboard_tournament_highscore, "Tournament"},
                           {GameServiceProps::leaderboard_time_attack_highscore, "Time Attack"}};
  zensdk::GameServices::Reset();
  zensdk::GameServices::SetSource(std::make_unique<zensdk::LocalGameServices>(std::move(services)));
}

void DesktopServices::Remove() {
  zensdk::AdNetwork::Reset();
  zensdk::GameServices::Reset();
}

}  // namespace zentoro
