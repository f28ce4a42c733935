/*
 * Builds the main menu for tests from a fresh process-wide state, and finds, presses and taps its
 * objects by name. Statics outlive an engine, so the constructor resets them and redirects storage
 * before the scene loads, and the destructor resets them again for the next test. Press clicks a
 * button directly, whereas Tap goes through the finger driver and then waits out the click sound.
 */
#include "tests/game/MenuWorld.h"

#include <gtest/gtest.h>

#include "content/GameBuildList.h"
#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/effects/ButtonClick.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "tests/game/MatchWorld.h"

namespace zentest {

using zentoro::InventoryController;

MenuWorld::MenuWorld(void (*prepare)()) {
  zen::Log::SetEcho(false);
  zen::Log::Clear();
  zen::DataFolder::SetOverride(dataFolder.Path());
  zen::ObscuredPrefs::Reopen();
  zen::PlainPrefs::Reopen();
  zen::Application::ClearQuit();
  InventoryController::ResetForTests();
  MatchWorld::ResetGameState();
  // No update check against the outside world from a test.
  zentoro::GameProps::m_ReachabilityLink.clear();
  zentoro::MenuController::s_crossPromoDisplayed = true;  // no house ad over the menu
  zentoro::MenuController::s_updateCheckStarted = false;
  if (prepare) {
    InventoryController::SetPrices(zentoro::Catalogue::BallPrices(),
                                   zentoro::Catalogue::StadiumPrices(),
                                   zentoro::Catalogue::GuardPrices());
    InventoryController::Load();
    prepare();
  }
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  engine.Scenes().LoadSceneImmediately(0);
  Frames(1);
  // Drops what the start-up logged, so that a test finds only lines written after it.
  zen::Log::Clear();
}

bool MenuWorld::Press(const std::string& name) {
  zen::SceneObject* o = Find(name);
  zen::Button* button = o ? o->GetComponent<zen::Button>() : nullptr;
  // No frames run here, so an action delayed by the click sound still needs AfterClick().
  return button && button->Click();
}

MenuWorld::~MenuWorld() {
  InventoryController::ResetForTests();
  MatchWorld::ResetGameState();
  zentoro::GameProps::m_GameType = zentoro::GameType::Tournament;
  zen::ObscuredPrefs::Reopen();
  zen::PlainPrefs::Reopen();
  zen::DataFolder::ClearOverride();
  zen::Application::ClearQuit();
  zen::Log::SetEcho(true);
}

zen::SceneObject* MenuWorld::Find(const std::string& name) {
  return zen::Scene::Active().Find(name);
}

bool MenuWorld::Shows(const std::string& name) {
  return Find(name) != nullptr;
}

glm::vec2 MenuWorld::ScreenCentre(const std::string& name) {
  zen::SceneObject* o = Find(name);
  // EXPECT and not ASSERT, which works only in functions returning void; a missing object fails
  // the test and yields (-1, -1).
  EXPECT_NE(o, nullptr) << name;
  return o ? zen::UiLayout::ScreenBox(*o).Center() : glm::vec2(-1.0f);
}

void MenuWorld::Tap(const std::string& name) {
  glm::vec2 at = ScreenCentre(name);
  driver.Press(at);
  driver.Release(at);
  AfterClick();
}

void MenuWorld::AfterClick() {
  Seconds(zentoro::ButtonClick::Length() + 0.05f);
}

void MenuWorld::ReloadMenu() {
  engine.Scenes().LoadScene(0);
  // LoadScene leaves the switch to the frame loop, so one frame makes it and the second is the
  // menu's first.
  Frames(2);
}

}  // namespace zentest
