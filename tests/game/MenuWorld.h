#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempDir.h"

namespace zen {
class Button;
class SceneObject;
}  // namespace zen

namespace zentest {

// The real main menu of the game, headless, with the service controllers it makes, in a
// data folder of its own and from the process-wide state of a fresh start, with the UI
// event system so that presses and drags reach buttons and carousels as a finger's would.
// The first frame has run; no house ad shows unless `prepare` clears
// MenuController::s_crossPromoDisplayed.
class MenuWorld {
 public:
  // `prepare` runs after the saved record is loaded and before the menu scene is built
  // (a record with coins, items bought and in use).
  explicit MenuWorld(void (*prepare)() = nullptr);
  ~MenuWorld();
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  // Presses the named button; false when there is none or it took no click.
  static bool Press(const std::string& name);

  void Frames(int n) { driver.Frames(n); }
  void Seconds(float s) { driver.Seconds(s); }
  // The active object of that name (a button, a panel), or null.
  static zen::SceneObject* Find(const std::string& name);
  static bool Shows(const std::string& name);
  // Presses and releases the finger on the centre of the named object, then lets the
  // click sound (so the button's action has run).
  void Tap(const std::string& name);
  // The centre of the named UI object on the screen.
  static glm::vec2 ScreenCentre(const std::string& name);
  // Lets the button click sound, so delayed button actions run.
  void AfterClick();
  // Loads the main menu again (as returning from a match does) and runs its first frame.
  void ReloadMenu();

  TempDir dataFolder;
  zen::Engine engine;
  zen::UiEventSystem events{engine.Hooks()};
  FrameDriver driver{engine};
};

}  // namespace zentest
