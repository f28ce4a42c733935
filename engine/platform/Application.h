#pragma once
#include <string>

namespace zen {

// What the game runs on, for the choice between store links.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxDesktop };

// The app itself: opening addresses in the system browser or store, quitting, and which
// platform this is.
class Application {
 public:
  // Hands an http, https or market address to the system opener (xdg-open) as its single
  // argument, never through a shell, and logs it; in a browser it opens in a new tab. Other
  // schemes, addresses with blanks or control characters, and a missing opener are refused with one
  // log line. Returns whether the opener was started; it runs detached and is never waited for.
  static bool OpenURL(const std::string& url);
  // Uses `program` (a path, or a name looked up in PATH) instead of xdg-open; empty
  // restores the default. For tests and for desktops without xdg-open.
  static void SetUrlOpener(const std::string& program);

  // Asks the app loop to stop after this frame (also tells the engine, when one exists).
  static void Quit();
  static bool QuitRequested();
  // Clears the request (tests, or a host that runs several sessions).
  static void ClearQuit();

  // The desktop build runs on a Linux desktop, which takes the Android links and behaviour;
  // in a browser, an iPhone or iPad takes the iOS ones and every other device the Android ones.
  static RuntimePlatform Platform();
  static bool IsIOS() { return Platform() == RuntimePlatform::IPhonePlayer; }
  // "Android", "iOS" or "Linux".
  static std::string PlatformName();
};

}  // namespace zen
