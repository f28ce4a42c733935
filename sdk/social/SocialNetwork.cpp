/*
 * Answers the game's social calls on the desktop: it writes them to the event log, opens link
 * shares in the browser and ends logins as cancelled. All calls work on one process-wide state,
 * which the scripted setters also change. Init decides whether ActivateApp and LogAppEvent write
 * anything, while sharing and login do not depend on it. Callbacks run before the call returns.
 */
#include "sdk/social/SocialNetwork.h"

#include <cstdio>

#include "engine/platform/Application.h"
#include "sdk/EventLog.h"

namespace zensdk {

namespace {

constexpr const char* kSocialSource = "social";

struct SocialState {
  bool initialized = false;
  bool initSucceeds = true;
  SocialNetwork::HideGameCallback onHideGame;
  std::optional<ShareResult> shareOutcome;
  std::vector<std::string> shared;
  std::string shareAddress = "https://www.facebook.com/sharer/sharer.php?u=";
};

// The state is built on first use, so it is ready however early a call comes.
SocialState& Social() {
  static SocialState state;
  return state;
}

}  // namespace

void SocialNetwork::Init(InitCallback onInit, HideGameCallback onHideGame) {
  Social().onHideGame = std::move(onHideGame);
  // Settled before `onInit` runs, so the callback can ask IsInitialized. A script has to call
  // SetInitSucceeds before Init, since the value is read only here.
  Social().initialized = Social().initSucceeds;
  EventLog::Append(kSocialSource, "init", {{"success", Social().initialized}});
  if (onInit) onInit();
}

bool SocialNetwork::IsInitialized() {
  return Social().initialized;
}

bool SocialNetwork::IsLoggedIn() {
  // The desktop has no account of the network.
  return false;
}

void SocialNetwork::ActivateApp() {
  if (!Social().initialized) return;
  EventLog::Append(kSocialSource, "activate_app");
}

void SocialNetwork::LogAppEvent(const std::string& name, std::optional<float> value,
                                const std::map<std::string, std::string>& parameters) {
  if (!Social().initialized) return;
  nlohmann::ordered_json data;
  data["name"] = name;
  // A missing value is logged as null, which keeps it apart from a real 0.
  data["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  // Made an object up front, so an event without parameters logs {} and not null.
  data["parameters"] = nlohmann::ordered_json::object();
  for (const auto& [key, text] : parameters) data["parameters"][key] = text;
  EventLog::Append(kSocialSource, "app_event", data);
}

void SocialNetwork::ShareLink(const std::string& contentUrl, const std::string& title,
                              const std::string& description, const std::string& photoUrl,
                              ShareCallback callback) {
  EventLog::Append(kSocialSource, "share_link",
                   {{"contentUrl", contentUrl},
                    {"title", title},
                    {"description", description},
                    {"photoUrl", photoUrl}});
  // The default result, neither cancelled nor with an error, is what the callback gets when the
  // browser opened.
  ShareResult result;
  if (Social().shareOutcome) {
    result = *Social().shareOutcome;
  } else if (!zen::Application::OpenURL(Social().shareAddress + Encode(contentUrl))) {
    result.error = "could not open the share page in the browser";
  }
  // Recorded whatever the result, and before the callback, which can already find the link in
  // SharedLinks.
  Social().shared.push_back(contentUrl);
  if (callback) callback(result);
}

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                             LoginCallback callback) {
  EventLog::Append(kSocialSource, "login", {{"permissions", permissions}});
  // No account to log in to on the desktop: the login ends as if the player closed it.
  LoginResult result;
  result.cancelled = true;
  result.rawResult = R"({"cancelled":true})";
  // The result is a local, so the pointer is good only during the callback.
  if (callback) callback(&result);
}

void SocialNetwork::SetShareAddress(const std::string& prefix) {
  Social().shareAddress = prefix;
}

const std::string& SocialNetwork::ShareAddress() {
  return Social().shareAddress;
}

void SocialNetwork::SetInitSucceeds(bool succeeds) {
  Social().initSucceeds = succeeds;
}

void SocialNetwork::SetShareOutcome(std::optional<ShareResult> outcome) {
  Social().shareOutcome = std::move(outcome);
}

void SocialNetwork::RaiseHideGame(bool isGameShown) {
  if (Social().onHideGame) Social().onHideGame(isGameShown);
}

const std::vector<std::string>& SocialNetwork::SharedLinks() {
  return Social().shared;
}

void SocialNetwork::Reset() {
  Social() = SocialState{};
}

std::string SocialNetwork::Encode(const std::string& text) {
  std::string out;
  // Works byte by byte, so a UTF-8 "é" becomes %C3%A9. The byte must be unsigned: a negative char
  // would widen to more than two hex digits.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace zensdk
