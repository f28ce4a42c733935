#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempDir.h"

namespace zen {
class Button;
class SceneObject;
}  // namespace zen

namespace zentest {

// The real main menu of the game, headless, in a data folder of its own, with the UI event
// system so that presses and drags reach buttons and carousels as a finger's would.
class MenuWorld {
 public:
  // `prepare` runs after the saved record is loaded and before the menu scene is built
  // (a record with coins, items bought and in use).
  explicit MenuWorld(void (*prepare)() = nullptr);
  ~MenuWorld();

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
  zen::UiEventSystem events{engine};
  FrameDriver driver{engine};
};

}  // namespace zentest
