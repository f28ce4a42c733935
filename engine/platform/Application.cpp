/*
 * Hands web and store addresses to the browser or, on desktop, to an external program, and answers
 * questions about quitting and the platform. An address must pass the scheme and character checks
 * before anything is launched; the desktop path then finds the program and starts it through two
 * forks. A quit goes to both a static flag and the running loop, and a query accepts either.
 */
#include "engine/platform/Application.h"

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationLoop.h"
#include "engine/platform/BrowserPage.h"

namespace zen {

namespace {

std::string& Opener() {
  static std::string program;
  return program;
}

bool& QuitFlag() {
  static bool flag = false;
  return flag;
}

bool AllowedScheme(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "market://"}) {
    if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) {
      return true;
    }
  }
  return false;
}

bool Clean(const std::string& url) {
  // Read as unsigned, UTF-8 bytes from 0x80 up pass; as signed values they would be negative and
  // refused.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
// The program's full path: resolved here so the child needs nothing but execv.
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= keeps an empty last entry: for "/bin:" the second round has start and end both 5,
  // giving the current directory.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path dir = end > start ? dirs.substr(start, end - start) : ".";
    std::filesystem::path candidate = dir / program;
    std::error_code ec;
    // Directories often carry the execute bit too, so access alone could accept one.
    if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, ec)) {
      return candidate.string();
    }
    start = end + 1;
  }
  return {};
}

// Starts `program url` detached: the middle child exits at once and is reaped here, so the
// opener is adopted by init and leaves no zombie however long it runs.
bool SpawnDetached(const std::string& program, const std::string& url) {
  pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    ::setsid();
    pid_t opener = ::fork();
    if (opener == 0) {
      // The URL is a single argument with no shell in between, so & and ; in it stay plain
      // characters.
      char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
      ::execv(program.c_str(), argv);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // Tells only whether the second fork worked; the opener's own result is not reported.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

}  // namespace

bool Application::OpenURL(const std::string& url) {
  if (!AllowedScheme(url) || !Clean(url)) {
    Log::Line("Refused to open URL: " + url);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the address opens in a new tab (the store's market:// intent on a phone).
  Log::Line("Opening URL: " + url);
  if (!BrowserPage::Open(url)) {
    Log::Line("The browser did not open " + url);
    return false;
  }
  return true;
#else
  const std::string name = Opener().empty() ? "xdg-open" : Opener();
  const std::string program = Resolve(name);
  if (program.empty()) {
    Log::Line("No program to open URLs (" + name + "); could not open " + url);
    return false;
  }
  Log::Line("Opening URL: " + url);
  if (!SpawnDetached(program, url)) {
    Log::Line("Could not start " + name + " for " + url);
    return false;
  }
  return true;
#endif
}

void Application::SetUrlOpener(const std::string& program) {
  Opener() = program;
}

void Application::Quit() {
  // Set even when no loop exists yet, so an early quit is remembered.
  QuitFlag() = true;
  if (ApplicationLoop* loop = Current<ApplicationLoop>::Find()) loop->RequestQuit();
}

bool Application::QuitRequested() {
  const ApplicationLoop* loop = Current<ApplicationLoop>::Find();
  return QuitFlag() || (loop && loop->QuitRequested());
}

void Application::ClearQuit() {
  QuitFlag() = false;
}

RuntimePlatform Application::Platform() {
#ifdef __EMSCRIPTEN__
  // Asked once and kept; a browser not on an Apple mobile device counts as Android.
  static const RuntimePlatform platform =
      BrowserPage::IsAppleMobile() ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
  return platform;
#else
  return RuntimePlatform::LinuxDesktop;
#endif
}

std::string Application::PlatformName() {
  switch (Platform()) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "iOS";
    case RuntimePlatform::LinuxDesktop:
      break;
  }
  return "Linux";
}

}  // namespace zen
