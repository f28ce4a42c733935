/*
 * Builds the real main menu for a test and puts the process-wide state back afterwards. The
 * constructor redirects the data folder, resets the static game state, then loads scene 0 and runs
 * one frame. The destructor body resets the statics while the engine member still exists.
 */
#include "game/services/MenuWorld.h"

#include "content/GameBuildList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "tests/game/MatchWorld.h"

namespace zentest {

MenuWorld::MenuWorld() {
  zen::Log::SetEcho(false);
  zen::DataFolder::SetOverride(dir.Path());
  // Both stores reopen after the folder is redirected, so they work from the temporary directory.
  zen::ObscuredPrefs::Reopen();
  zen::PlainPrefs::Reopen();
  zentoro::InventoryController::ResetForTests();
  MatchWorld::ResetGameState();
  zentoro::MenuController::s_crossPromoDisplayed = true;  // no house ad over the menu
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  engine.Scenes().LoadSceneImmediately(0);
  driver.Frames(1);
  // Drops what loading logged, so a test finds just its own lines.
  zen::Log::Clear();
}

MenuWorld::~MenuWorld() {
  MatchWorld::ResetGameState();
  zentoro::GameProps::m_GameType = zentoro::GameType::Tournament;
  zentoro::InventoryController::ResetForTests();
  zen::ObscuredPrefs::Reopen();
  zen::PlainPrefs::Reopen();
  zen::DataFolder::ClearOverride();
  zen::Log::SetEcho(true);
}

bool MenuWorld::Press(const std::string& name) {
  zen::SceneObject* o = zen::Scene::Active().Find(name);
  zen::Button* button = o ? o->GetComponent<zen::Button>() : nullptr;
  return button && button->Click();
}

}  // namespace zentest
