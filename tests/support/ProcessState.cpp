#include "support/ProcessState.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/platform/Screen.h"

namespace zentest {

namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

class ResetAroundEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ProcessState::ResetAll(); }
  void OnTestEnd(const testing::TestInfo&) override { ProcessState::ResetAll(); }
};

}  // namespace

void ProcessState::AddReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ProcessState::KeepEngine() {
  const int width = zen::Screen::Width(), height = zen::Screen::Height();
  const int sleep = zen::Screen::SleepTimeout();
  const float volume = zen::AudioListener::Volume();
  AddReset([=] {
    zen::Log::Clear();
    zen::Log::SetEcho(false);
    zen::Time::Reset();
    zen::Input::Reset();
    zen::Random::Seed(zen::Random::kDefaultSeed);
    zen::Screen::SetSize(width, height);
    zen::Screen::SetSleepTimeout(sleep);
    zen::AudioListener::SetVolume(volume);
    // The stores reopen lazily from whatever folder the next test names.
    zen::DataFolder::ClearOverride();
    zen::PlainPrefs::Reopen();
    zen::ObscuredPrefs::Reopen();
    zen::NetworkReachability::SetOverride(std::nullopt);
    zen::DeviceInfo::ClearModel();
    zen::Application::SetUrlOpener("");
    zen::Application::ClearQuit();
  });
}

void ProcessState::ResetAll() {
  for (const auto& reset : Resets()) reset();
}

namespace {

// No test reaches a host outside this machine, nor does a game a test starts (children
// inherit the environment): libcurl sends every request through a proxy at a closed local
// port, except those to the tests' own local servers. The game's default settings name real
// outside pages, such as the update check's reachability page.
void LocalNetworkOnly() {
  // curl reads the lower-case names first; the upper-case ones are set for other readers.
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
    ::setenv(name, "http://127.0.0.1:9", 1);
  for (const char* name : {"no_proxy", "NO_PROXY"}) ::setenv(name, "127.0.0.1,localhost,::1", 1);
}

}  // namespace

int ProcessState::RunTests(int argc, char** argv) {
  LocalNetworkOnly();
  // Every suite reads the levels and data from the source tree's content folder, as the game
  // does in a build tree; before the tests are registered, as some take their cases from it.
  zen::ContentFolder::Use(ZEN_SOURCE_CONTENT);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
  return RUN_ALL_TESTS();
}

}  // namespace zentest
