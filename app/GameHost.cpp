/*
 * Answers play scripts and the page's exported functions out of the running game. GameHost adds no
 * fields of its own: each call reads what is live at that moment, through the active scene, the
 * main camera and the game's static instances, so BrowserLoop can make a fresh host per call. The
 * aiming methods turn a name or the ball into a screen point, and State gathers the JSON that
 * WriteDump puts in a file and zentoro_state hands to the page. Ad, Challenge and Reward go the
 * other way and push events in through the ad network and the challenge SDK. Calls that can fail
 * return nothing or false and leave a one-line reason in `error`.
 */
#include "app/GameHost.h"

#include <fstream>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/economy/InventoryController.h"
#include "game/economy/InventoryLoader.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopProdType.h"
#include "game/field/BallController.h"
#include "game/field/BallVariator.h"
#include "game/field/GoalKeeperVariator.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/ReviveController.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "sdk/challenges/ChallengeSdk.h"

namespace zentoro {

namespace {

// Shared by BallScreenPosition, which turns an empty result into an error, and State, which writes
// it as null. The projected point's z is dropped, since a pointer needs only x and y.
std::optional<glm::vec2> BallOnScreen() {
  GameLogic* match = GameLogic::instance;
  zen::Camera* camera = zen::Camera::Main();
  // The match must be tested first, because the ball reference is read through it.
  if (!match || !camera || !match->m_LatestBC) return std::nullopt;
  glm::vec3 p = camera->WorldToScreenPoint(match->m_LatestBC->GetTransform().Position());
  return glm::vec2(p.x, p.y);
}

// The game's controller class that owns a UI object: the nearest component at or above it
// whose class is a screen controller.
std::string OwnerClass(const zen::SceneObject& object) {
  // Starts at the object itself and climbs to the root, so with nested controllers the innermost
  // one wins.
  for (const zen::Transform* t = &object.transform; t; t = t->Parent())
    for (const auto& c : t->Object().Components()) {
      std::string_view name = c->TypeName();
      // "Controller" has 10 letters. "ShopController" has 14, so its tail from index 4 is
      // compared; a shorter name never reaches substr, where the subtraction would wrap around.
      if (name.size() > 10 && name.substr(name.size() - 10) == "Controller")
        return std::string(name);
    }
  // Empty means no controller was found; State then keeps the text's plain name.
  return "";
}

// "m_" plus at least one more character is enough by itself. Without that prefix the name needs a
// small first letter and a Menu or Panel ending: "gameOverMenu" passes, "GameOverMenu" does not.
bool IsPanelName(const std::string& name) {
  // The tail must be shorter than the name, which also keeps the subtraction below from wrapping
  // around.
  auto endsWith = [&](std::string_view tail) {
    return name.size() > tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  // Field names: m_ShopMenu, m_RevivePanel, gameOverMenu, gameplayMenu …
  bool lowerFirst = !name.empty() && name[0] >= 'a' && name[0] <= 'z';
  return (name.size() > 2 && name.rfind("m_", 0) == 0) ||
         (lowerFirst && (endsWith("Menu") || endsWith("Panel")));
}

// A panel that covers its whole canvas and takes the presses there, whatever its name (the
// house ad's offer wall): nothing under it can be tapped while it shows.
bool IsCoveringPanel(const zen::SceneObject& o) {
  const auto* rect = o.GetComponent<zen::UiRect>();
  const auto* image = o.GetComponent<zen::Image>();
  return rect && rect->stretch && image && image->Enabled() && image->raycastTarget;
}

// What the field shows: the guard kind on the wall and how many stand there, the keeper model,
// whether the camera follows the shot, and the current ball's item, shape and tumble. Null
// where the match shows none.
nlohmann::ordered_json FieldState(const GameLogic& match) {
  nlohmann::ordered_json field;
  // Null doubles as "not found yet": the search loops below stop once a kind is set.
  nlohmann::ordered_json guardKind = nullptr, keeperKind = nullptr;
  int wallPlayers = 0;
  if (const zen::SceneObject* level = match.level.Get()) {
    if (const auto* loader = level->GetComponent<InventoryLoader>()) {
      for (const zen::ObjectRef& player : loader->m_UsedObjects) {
        // References can be empty and pooled players can be switched off; neither counts as
        // standing in the wall.
        if (!player || !player->ActiveInHierarchy()) continue;
        ++wallPlayers;
        // The kind is the index of the pool holding this very object, compared by address. Three
        // active players from m_AllObstacles[2] give guardKind 2 and wallPlayers 3; the first
        // player found in a pool settles the kind, and the later ones are only counted.
        for (size_t k = 0; k < match.m_AllObstacles.size() && guardKind.is_null(); ++k)
          for (const zen::ObjectRef& pooled : match.m_AllObstacles[k])
            if (pooled.Get() == player.Get()) guardKind = static_cast<int>(k);
      }
    }
    if (const zen::Transform* keeper = level->transform.Find("Goalkeeper"))
      if (const auto* variator = keeper->Object().GetComponent<GoalKeeperVariator>())
        for (size_t k = 0; k < variator->m_GoalKeepers.size() && keeperKind.is_null(); ++k)
          if (variator->m_GoalKeepers[k] && variator->m_GoalKeepers[k]->ActiveInHierarchy())
            keeperKind = static_cast<int>(k);
  }
  field["guardKind"] = guardKind;
  field["wallPlayers"] = wallPlayers;
  field["keeperKind"] = keeperKind;
  field["cameraFollows"] = match.bMoveCamera;
  const BallController* ball = match.m_LatestBC.Get();
  // A ball without a BallVariator is reported like no ball at all, so inside the branch below
  // `ball` is known to be set.
  const BallVariator* look = ball ? ball->Object().GetComponent<BallVariator>() : nullptr;
  if (look) {
    const auto* capsule = ball->Object().GetComponent<zen::CapsuleCollider>();
    // Only the capsule is examined: "sphere" means that it is absent or disabled.
    const bool egg = capsule && capsule->Enabled();
    nlohmann::ordered_json shown;
    shown["item"] = look->m_ID;
    shown["scale"] = look->m_MeshFilter ? look->m_MeshFilter->GetTransform().LocalScale().x : 1.0f;
    shown["collider"] = egg ? "capsule" : "sphere";
    shown["spin"] = {look->m_Rotation.x, look->m_Rotation.y, look->m_Rotation.z};
    field["ball"] = shown;
  } else {
    field["ball"] = nullptr;
  }
  return field;
}

}  // namespace

std::optional<glm::vec2> GameHost::BallScreenPosition(std::string& error) {
  auto p = BallOnScreen();
  if (!p) error = "swipe-ball needs a match with a ball on the spot";
  return p;
}

// Objects on a canvas and objects in the world take different routes to a screen point. The canvas
// test comes first so that a button can be aimed at even when there is no main camera.
std::optional<glm::vec2> GameHost::ScreenPositionOf(const std::string& name, std::string& error) {
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject* object = scene.Find(name);
  if (!object) {
    error = "no active object or button named \"" + name + "\"";
    return std::nullopt;
  }
  if (zen::UiLayout::CanvasOf(*object)) return zen::UiLayout::ScreenBox(*object).Center();
  zen::Camera* camera = zen::Camera::Main();
  if (!camera) {
    error = "no main camera to aim at \"" + name + "\"";
    return std::nullopt;
  }
  glm::vec3 p = camera->WorldToScreenPoint(object->transform.Position());
  return glm::vec2(p.x, p.y);
}

// The top-level keys are written in every state of the game, with null for a part that is not
// there, so a reader can tell "no match" from a score of 0. Insertion order is kept, which makes
// two dumps easy to compare.
nlohmann::ordered_json GameHost::State() {
  nlohmann::ordered_json j;
  zen::Scene& scene = zen::Scene::Active();
  j["scene"] = scene.Name();
  j["buildIndex"] = scene.BuildIndex();
  j["time"] = zen::Time::Now();
  j["screen"] = {zen::Screen::Width(), zen::Screen::Height()};
  j["mode"] = GameTypeName(GameProps::m_GameType);
  j["gameOver"] = GameProps::m_GameOver;
  j["paused"] = GameProps::m_IsPaused;
  j["challenge"] = GameProps::m_IsChallengeMatch;
  j["bannerActive"] = GameProps::m_IsBannerActive;
  {
    nlohmann::ordered_json ads;
    // The cast gives null when another ad source, or none, is in use, and the three "shown" flags
    // are then false. videoReady is asked of AdNetwork itself and does not depend on the cast.
    auto* desktop = dynamic_cast<zensdk::DesktopAdNetwork*>(zensdk::AdNetwork::Source());
    ads["banner"] = desktop && desktop->BannerShown();
    ads["interstitial"] = desktop && desktop->InterstitialShown();
    ads["rewardedVideo"] = desktop && desktop->RewardedShown();
    ads["videoReady"] = zensdk::AdNetwork::IsRewardedAvailable();
    j["ads"] = ads;
  }
  if (GameLogic* m = GameLogic::instance) {
    nlohmann::ordered_json match;
    match["score"] = static_cast<int>(m->score);
    match["multiplier"] = m->xpCount;
    match["balls"] = static_cast<int>(m->currentBallCount);
    match["clock"] = m->currentTime;
    match["coinsToGive"] = static_cast<int>(m->coinsToGive);
    match["levelNum"] = static_cast<int>(m->levelNum);
    match["canPlay"] = m->bCanPlay;
    if (auto ball = BallOnScreen())
      match["ballScreen"] = {ball->x, ball->y};
    else
      match["ballScreen"] = nullptr;
    j["match"] = match;
    j["field"] = FieldState(*m);
  } else {
    j["match"] = nullptr;
    j["field"] = nullptr;
  }

  // Until the inventory has loaded, its values are not the player's, so null is written instead.
  if (InventoryController::m_IsInventoryLoaded) {
    nlohmann::ordered_json player;
    player["coins"] = static_cast<int>(InventoryController::m_ObsCoins);
    player["tourHighScore"] = static_cast<int>(InventoryController::m_ObsTourHighScore);
    player["timeHighScore"] = static_cast<int>(InventoryController::m_ObsTimeHighScore);
    player["sound"] = InventoryController::m_SoundOption;
    player["equipped"] = {{"ball", InventoryController::GetCurrentItem(ShopProdType::Ball)},
                          {"stadium", InventoryController::GetCurrentItem(ShopProdType::Stadium)},
                          {"guards", InventoryController::GetCurrentItem(ShopProdType::Obstacle)}};
    j["player"] = player;
  } else {
    j["player"] = nullptr;
  }
  {
    // The stored text goes out as it is, whether or not the inventory has loaded. HasKey separates
    // a missing record from an empty one.
    auto& store = zen::ObscuredPrefs::Get();
    if (store.HasKey(InventoryController::kRecordKey))
      j["record"] = store.GetString(InventoryController::kRecordKey);
    else
      j["record"] = nullptr;
  }

  if (ShopController* shop = ShopController::instance) {
    nlohmann::ordered_json shopJson;
    shopJson["open"] = shop->m_ShopMenu && shop->m_ShopMenu->ActiveInHierarchy();
    shopJson["section"] = shop->CurrentSection;
    shopJson["focus"] = shop->CurrentProduct;
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    // ActiveSelf looks at the button's own switch only, while "open" above also depends on the
    // parents. A button left on inside a closed menu is therefore still listed.
    for (const zen::ObjectRef& b : shop->m_ShopBtns)
      if (b && b->ActiveSelf()) actions.push_back(b->Name());
    shopJson["actions"] = actions;
    j["shop"] = shopJson;
  } else {
    j["shop"] = nullptr;
  }
  if (ReviveController* revive = ReviveController::instance)
    j["revive"] = {{"offered", revive->IsOffered()}, {"used", revive->m_HasUsedRevive}};
  else
    j["revive"] = nullptr;

  // Shown panels and texts, by the name of the field that holds them (their object's name).
  nlohmann::ordered_json visible = nlohmann::ordered_json::array();
  // Texts are collected before any is written, because a text's key depends on how many others
  // share its name.
  std::vector<std::pair<std::string, const zen::Text*>> texts;
  for (const auto& o : scene.Objects()) {
    // The scene's list can still hold objects already marked as removed.
    if (o->IsRemoved() || !o->ActiveInHierarchy()) continue;
    // Texts are listed under "texts", not as panels.
    if ((IsPanelName(o->Name()) || IsCoveringPanel(*o)) && !o->GetComponent<zen::Text>() &&
        zen::UiLayout::CanvasOf(*o))
      visible.push_back(o->Name());
    if (auto* t = o->GetComponent<zen::Text>(); t && t->Enabled()) texts.emplace_back(o->Name(), t);
  }
  j["visible"] = visible;
  nlohmann::ordered_json textJson = nlohmann::ordered_json::object();
  for (const auto& [name, text] : texts) {
    // The count includes the text itself, so 1 means the name is unique. Two shown texts named
    // "title", one of them under ShopController, make that one's key "ShopController.title".
    int same = 0;
    for (const auto& other : texts) same += other.first == name;
    std::string key = name;
    if (same > 1) {
      std::string owner = OwnerClass(text->Object());
      if (!owner.empty()) key = owner + "." + name;
    }
    // Texts that still end up with the same key share one entry, holding the last one in scene
    // order.
    textJson[key] = text->text;
  }
  j["texts"] = textJson;
  return j;
}

bool GameHost::WriteDump(const std::string& path, std::string& error) {
  // An earlier dump at this path is replaced. Missing folders are not created, so such a path ends
  // in the error below.
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "cannot write the dump \"" + path + "\"";
    return false;
  }
  out << State().dump(2) << "\n";
  if (!out) {
    error = "cannot write the dump \"" + path + "\"";
    return false;
  }
  return true;
}

bool GameHost::Screenshot(const std::string& path, std::string& error) {
  // Asked first so that a headless run gets a reason that says what to change, not a plain write
  // failure. In a window, GameSession turns on offscreen drawing at start when the script holds a
  // screenshot command.
  if (zen::Current<zen::RenderBackend>::Get().IsHeadless()) {
    error =
        "screenshot needs the GLES3 renderer: run with a window (or under Xvfb), not --headless";
    return false;
  }
  if (!zen::Current<zen::RenderBackend>::Get().Screenshot(path)) {
    error = "could not write the screenshot \"" + path + "\"";
    return false;
  }
  return true;
}

bool GameHost::Ad(bool complete, std::string& error) {
  if (zensdk::AdNetwork::EndRewarded(complete, error)) return true;
  // EndRewarded's reason is kept and prefixed with the command, as in "ad skip: " followed by the
  // reason.
  error = std::string("ad ") + (complete ? "complete" : "skip") + ": " + error;
  return false;
}

// The mode travels as text: 2 is sent as "mode" with the value "2". True means only that the event
// was raised, and `error` is left untouched.
bool GameHost::Challenge(int mode, std::string&) {
  zensdk::ChallengeSdk::RaiseChallengeStarted({{{"mode", std::to_string(mode)}}, {}});
  return true;
}

// Sends a single pair per call. The 1 that zentoro_reward returns comes from here, and says the
// claim was raised, not what the game did with it.
bool GameHost::Reward(const std::string& key, const std::string& value, std::string&) {
  zensdk::ChallengeSdk::RaiseRewardClaimed({{key, value}});
  return true;
}

}  // namespace zentoro
