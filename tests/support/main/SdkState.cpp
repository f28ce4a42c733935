/*
 * Registers one reset for four services and clears nothing itself, so it must be called before
 * RunTests to cover the first test.
 */
#include "support/main/SdkState.h"

#include "sdk/ads/AdNetwork.h"
#include "sdk/challenges/ChallengeSdk.h"
#include "sdk/gameservices/GameServices.h"
#include "sdk/social/SocialNetwork.h"
#include "support/ProcessState.h"

namespace zentest {

void KeepSdkState() {
  ProcessState::AddReset([] {
    zensdk::AdNetwork::Reset();
    zensdk::ChallengeSdk::Reset();
    zensdk::GameServices::Reset();
    zensdk::SocialNetwork::Reset();
  });
}

}  // namespace zentest
