/*
 * Connects the game to the social network's SDK. Start launches the initialisation, and
 * OnInitComplete then reports the activation and one app event; each return from the background
 * activates again. OnHideGame stops and resumes scaled game time around the network's own view.
 * Share and InitFB start separate requests whose outcomes are only logged by their callbacks.
 */
#include "game/services/FBController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/match/GameProps.h"
#include "game/services/ShareLink.h"

namespace zentoro {

namespace {

const char* Flag(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void FBController::Start() {
  Object().SetSurvivesSceneChange(true);
  zensdk::SocialNetwork::Init(&FBController::OnInitComplete, &FBController::OnHideGame);
}

void FBController::OnInitComplete() {
  zen::Log::Line(std::string("Facebook Init") + Flag(zensdk::SocialNetwork::IsInitialized()) +
                 " Facebook Isloggedin" + Flag(zensdk::SocialNetwork::IsLoggedIn()));
  // Completion is not taken for success: unless the SDK says it is initialised, neither the
  // activation nor the event is sent.
  if (!zensdk::SocialNetwork::IsInitialized()) {
    zen::Log::Line("Failed to Initialize the Facebook SDK");
    return;
  }
  zensdk::SocialNetwork::ActivateApp();
  zensdk::SocialNetwork::LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                                     {{"fb_content_id", "game_started"},
                                      {"fb_description", "game initialized"},
                                      {"fb_success", "1"}});
}

void FBController::OnHideGame(bool isGameShown) {
  zen::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FBController::OnApplicationPause(bool pauseStatus) {
  // The call comes for both directions; only the return to the foreground (false) has work to do.
  if (pauseStatus) return;
  if (zensdk::SocialNetwork::IsInitialized()) {
    zensdk::SocialNetwork::ActivateApp();
  } else {
    // The SDK is not ready yet, so initialisation is asked for again. This callback only
    // activates; the app event stays with OnInitComplete.
    zensdk::SocialNetwork::Init([] {
      if (zensdk::SocialNetwork::IsInitialized()) zensdk::SocialNetwork::ActivateApp();
    });
  }
}

void FBController::Share() {
  const std::string link = GameProps::GetStoreLink();
  if (!ShareLink::IsAbsoluteAddress(link)) {
    zen::Log::Line("invalid uriString: " + link);
    return;
  }
  zensdk::SocialNetwork::ShareLink(
      link, "Zentoro", "Kick the ball and score the Goal, push the limits, win the Bowl!", "",
      &FBController::ShareCallback);
}

void FBController::ShareCallback(const zensdk::ShareResult& result) {
  // A cancelled share is logged here too, even when its error text is empty. Past this test, a
  // missing post id still counts as success.
  if (result.cancelled || !result.error.empty()) {
    zen::Log::Line("ShareLink Error: " + result.error);
  } else if (result.postId.empty()) {
    zen::Log::Line("ShareLink success!");
  } else {
    zen::Log::Line(result.postId);
  }
}

void FBController::InitFB() {
  zensdk::SocialNetwork::LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                                  &FBController::AuthCallback);
}

// The order of the tests matters: null is ruled out before the fields are read, an error wins over
// a cancellation, and a raw result counts as success only when neither is set.
void FBController::AuthCallback(const zensdk::LoginResult* result) {
  if (!result)
    zen::Log::Line("Null Response");
  else if (!result->error.empty())
    zen::Log::Line("Error Response: " + result->error);
  else if (result->cancelled)
    zen::Log::Line("Cancelled Response: " + result->rawResult);
  else if (!result->rawResult.empty())
    zen::Log::Line("Success Response: " + result->rawResult);
  else
    zen::Log::Line("Empty Response: " + result->rawResult);
}

}  // namespace zentoro
