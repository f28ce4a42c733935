#include "content/services/DesktopServices.h"

#include <memory>

#include "content/catalogue/Catalogue.h"
#include "content/looks/PromoClip.h"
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
  for (int i : {32, 35, 37, 15, 36, 10}) {
    creatives.push_back({"The " + balls[i] + " ball",
                         "New in the shop: " + std::to_string(prices[i]) + " coins", i});
  }
  creatives.push_back({"Play in the " + Catalogue::StadiumNames().back(),
                       "The biggest stadium is waiting in the shop", 0});
  creatives.push_back({"Face the " + Catalogue::GuardNames().back(),
                       "The toughest wall of all, in the shop now", 0});
  return creatives;
}

// What each of the game's achievements stands for, in GameServiceProps order (the two
// leaderboards have none).
struct Entry {
  const std::string* id;
  const char* title;
  const char* description;
};

}  // namespace

void DesktopServices::Install() {
  GameSettings::Load();

  zensdk::DesktopAdNetwork::Options ads;
  ads.creatives = ShopCreatives();
  ads.clip = &PromoClip::Paint;
  ads.clipSize = {PromoClip::kWidth, PromoClip::kHeight};
  zensdk::AdNetwork::Reset();
  zensdk::AdNetwork::SetSource(std::make_unique<zensdk::DesktopAdNetwork>(std::move(ads)));

  zensdk::LocalGameServices::Options services;
  const Entry achievements[] = {
      {&GameServiceProps::achievement_first_goal, "First Goal", "Score your first goal"},
      {&GameServiceProps::achievement_beginner, "Beginner", "Finish the tutorial"},
      {&GameServiceProps::achievement_so_close, "So Close", "Hit the post"},
      {&GameServiceProps::achievement_bullseye, "Bullseye", "Hit a bonus target"},
      {&GameServiceProps::achievement_professional, "Professional", "Reach the 5X multiplier"},
      {&GameServiceProps::achievement_golden_feet, "Golden Feet", "Score 50 in a tournament"},
      {&GameServiceProps::achievement_legend, "Legend", "Score 100 in a tournament"},
  };
  for (const Entry& e : achievements) services.achievements.push_back({*e.id, e.title, e.description});
  services.leaderboards = {{GameServiceProps::leaderboard_tournament_highscore, "Tournament"},
                           {GameServiceProps::leaderboard_time_attack_highscore, "Time Attack"}};
  zensdk::GameServices::Reset();
  zensdk::GameServices::SetSource(
      std::make_unique<zensdk::LocalGameServices>(std::move(services)));
}

void DesktopServices::Remove() {
  zensdk::AdNetwork::Reset();
  zensdk::GameServices::Reset();
}

}  // namespace zentoro
