#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zensdk {

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

struct LoginResult {
  bool cancelled = false;
  std::string error;
  std::string rawResult;
};

// The social network's SDK as the game calls it. The local network writes initialisation,
// activations and app events to the event log; a link share opens the network's share
// page for the link in the system browser and reports whether it could. Tests script the
// outcomes: a failed initialisation, a cancelled or failed share, the network's own view
// covering the game.
class SocialNetwork {
 public:
  using InitCallback = std::function<void()>;
  using HideGameCallback = std::function<void(bool isGameShown)>;
  using ShareCallback = std::function<void(const ShareResult&)>;
  // The result may be missing (null), as the network's own callback allows.
  using LoginCallback = std::function<void(const LoginResult*)>;

  // Initialises and then calls `onInit` (also when initialising failed: ask IsInitialized).
  static void Init(InitCallback onInit, HideGameCallback onHideGame = nullptr);
  static bool IsInitialized();
  static bool IsLoggedIn();
  static void ActivateApp();
  static void LogAppEvent(const std::string& name, std::optional<float> value,
                          const std::map<std::string, std::string>& parameters);
  static void ShareLink(const std::string& contentUrl, const std::string& title,
                        const std::string& description, const std::string& photoUrl,
                        ShareCallback callback);
  static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                       LoginCallback callback);

  // The network's share page; the link, percent-encoded, is appended.
  static void SetShareAddress(const std::string& prefix);
  static const std::string& ShareAddress();

  // Scripted behaviour (tests).
  static void SetInitSucceeds(bool succeeds);
  // The next shares end with this result and open nothing; nullopt goes back to the
  // browser.
  static void SetShareOutcome(std::optional<ShareResult> outcome);
  // The network's view covers the game (false) or leaves it (true).
  static void RaiseHideGame(bool isGameShown);
  // Shares that reached the browser or the scripted outcome, with their content address.
  static const std::vector<std::string>& SharedLinks();
  static void Reset();

  // Percent-encoding of a URL component (RFC 3986 unreserved characters pass).
  static std::string Encode(const std::string& text);
};

}  // namespace zensdk
