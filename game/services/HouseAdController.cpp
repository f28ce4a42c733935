/*
 * Takes the house ad from offer text to a closed panel. SetOfferContent checks and stores the
 * text, Refresh turns it into the bucket, and PrepareView draws an offer and prepares its clip
 * ahead of time. Show mutes the game, plays the clip and opens the panel; Hide reverses this and
 * draws the next offer at once. `Offer` links these steps: as long as it is set, PrepareView keeps
 * it.
 */
#include "game/services/HouseAdController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AndroidExternalServiceController.h"
#include "sdk/analytics/Analytics.h"

namespace zentoro {

namespace {

bool Connected() {
  return zen::NetworkReachability::Current() != zen::Reachability::NotReachable;
}

// Empty entries are skipped, because calling an empty std::function throws.
void Fire(const HouseAdController::Event& event) {
  for (const auto& listener : event)
    if (listener) listener();
}

}  // namespace

void HouseAdController::Start() {
  if (CloseButton) CloseButton->AddListener(*this, "ActionClose");
  if (PlayButton) PlayButton->AddListener(*this, "ActionPlay");
  if (Video) {
    // The picture shows only once the clip really plays.
    zen::Ref<zen::Image> view = VideoView;
    zen::Ref<zen::VideoPlayer> video = Video;
    // The callback holds its own references instead of `this` and tests them when the clip starts.
    Video->started.push_back([view, video] {
      if (!view) return;
      if (video && video->Picture()) view->sprite = video->Picture();
      view->SetEnabled(true);
    });
  }
}

void HouseAdController::SetOfferContent(std::string text) {
  std::string error;
  // This parse is only a test; Refresh parses the stored text again to fill the bucket.
  if (!HouseAdBucket::Parse(text, error)) {
    // Kept as it was: a bad text must not take away the offers already read.
    zen::Log::Line("House ad: offer content not used: " + error);
    return;
  }
  offerContent = std::move(text);
  Refresh();
}

void HouseAdController::Refresh() {
  std::string error;
  auto parsed = offerContent ? HouseAdBucket::Parse(*offerContent, error) : std::nullopt;
  if (offerContent && !parsed) {
    zen::Log::Line("House ad: offer content not used: " + error);
    return;
  }
  bucket = std::move(parsed);
  PrepareView();
}

void HouseAdController::PrepareView() {
  // A drawn offer stays until Hide resets it, so the call from Show does not replace a clip
  // already prepared. New content therefore affects the next draw, not the offer already chosen.
  if (Offer) return;
  const float r = draw ? draw() : zen::Random::Value();
  if (bucket) {
    if (auto i = bucket->IndexFor(r); i && *i < bucket->Offers.size()) Offer = bucket->Offers[*i];
  }
  if (!Offer) return;
  if (LabelTitle) LabelTitle->SetText(Offer->Title());
  if (Video) {
    Video->url = Offer->VideoUrl();
    Video->Prepare();
  }
}

void HouseAdController::Show() {
  // Does nothing without a network; ShowFromButton reports the problem instead.
  if (!Connected()) return;
  PrepareView();
  if (!Offer || !offerContent) return;
  // The early returns all lie above, so a refused showing leaves the volume alone.
  zen::AudioListener::SetVolume(0.0f);
  Fire(OnOpen);
  if (Video) Video->Play();
  SetActive(OfferWall, true);
  zensdk::Analytics::CustomEvent("Promo", {{"Offer", Offer->Title()}});
}

void HouseAdController::ShowFromButton() {
  if (Connected())
    Show();
  else
    Fire(OnConnectionProblem);
}

void HouseAdController::ActionClose() {
  Hide();
}

void HouseAdController::ActionPlay() {
  // The play button shows only with an offer; without one there is no page to open.
  if (Offer) {
    // The offer must be read before Hide, which resets it and may draw another.
    zensdk::Analytics::CustomEvent("Promo", {{"Play", Offer->Title()}});
    AndroidExternalServiceController bridge;
    AndroidExternalServiceController::OpenStorePage(bridge.HostActivity(), Offer->DroidUrl());
  }
  Hide();
}

void HouseAdController::Hide() {
  SetActive(OfferWall, false);
  // The picture stays off until the started callback enables it for the next clip.
  if (VideoView) VideoView->SetEnabled(false);
  if (Video) Video->Stop();
  // Without this reset PrepareView would return at once and keep the offer just shown.
  Offer.reset();
  PrepareView();
  Fire(OnClose);
  zen::AudioListener::SetVolume(1.0f);
}

void HouseAdController::AppstoreClosed() {
  zen::Log::Line("AppstoreHandler:: Appstore closed.");
}

// The names Start gives the buttons are spelled as in this table. It is static, so the returned
// span stays valid after the call.
std::span<const zen::Component::NamedMethod> HouseAdController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<HouseAdController, &HouseAdController::Show>("Show"),
      zen::Method<HouseAdController, &HouseAdController::ShowFromButton>("ShowFromButton"),
      zen::Method<HouseAdController, &HouseAdController::ActionClose>("ActionClose"),
      zen::Method<HouseAdController, &HouseAdController::ActionPlay>("ActionPlay"),
      zen::Method<HouseAdController, &HouseAdController::AppstoreClosed>("AppstoreClosed"),
  };
  return table;
}

}  // namespace zentoro
