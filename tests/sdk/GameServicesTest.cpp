/*
 * Drives GameServices with the local source: signing in, reporting progress and scores, and the
 * two screens that show them. Install sets the source, initialises and activates it in that order,
 * and the data folder is a temporary one so that saved progress can be read back. The screens are
 * checked through the texts found under their root object. The last test takes LocalGameData alone
 * and feeds it partly or wholly unusable JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/gameservices/GameServices.h"
#include "sdk/gameservices/LocalGameData.h"
#include "sdk/gameservices/LocalGameServices.h"
#include "support/TempDir.h"

namespace zensdk {
namespace {

class LocalServices : public ::testing::Test {
 protected:
  void SetUp() override { zen::DataFolder::SetOverride(dir_.Path()); }
  void TearDown() override { GameServices::Reset(); }
  LocalGameServices& Install(bool signInSucceeds = true) {
    LocalGameServices::Options o;
    o.player = "Robin";
    o.achievements = {{"CgkIach1", "First Goal", "Score a goal"}};
    o.leaderboards = {{"CgkIboard1", "Tournament"}};
    o.signInSucceeds = signInSucceeds;
    auto source = std::make_unique<LocalGameServices>(o);
    // Taken before the move; GameServices owns the object afterwards, so the reference must not be
    // used once it lets go of the source.
    auto& ref = *source;
    GameServices::SetSource(std::move(source));
    GameServices::InitializeInstance({});
    GameServices::Activate();
    return ref;
  }
  static std::vector<std::string> Texts(const std::string& root) {
    std::vector<std::string> out;
    zen::SceneObject* o = zen::Scene::Active().Find(root);
    // A screen that is not open gives an empty list, so a later Has fails instead of crashing.
    if (!o) return out;
    for (auto* t : o->GetComponentsInChildren<zen::Text>()) out.push_back(t->text);
    return out;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  zentest::TempDir dir_;
  zen::Engine engine_;
};

TEST_F(LocalServices, SigningInNeedsTheClientActivatedFirst) {
  Install();
  // Drops what Install set up, so the new source is set but neither initialised nor activated.
  GameServices::Reset();
  auto source = std::make_unique<LocalGameServices>(LocalGameServices::Options{});
  GameServices::SetSource(std::move(source));
  // Starts as the opposite of the expected answer, so the check also fails if the callback never
  // runs.
  bool result = true;
  GameServices::AuthenticateLocalUser([&](bool ok) { result = ok; });
  EXPECT_FALSE(result) << "not the active platform yet";
}

TEST_F(LocalServices, TheScreensShowTheLocalProgressAndScores) {
  Install();
  bool signedIn = false;
  GameServices::AuthenticateLocalUser([&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(signedIn);
  bool reported = false;
  GameServices::ReportProgress("CgkIach1", 100.0, [&](bool ok) { reported = ok; });
  EXPECT_TRUE(reported);
  GameServices::ReportScore(42, "CgkIboard1", nullptr);
  // The screen and the saved file must both still show 42 after this.
  GameServices::ReportScore(17, "CgkIboard1", nullptr);  // not a better score
  GameServices::ShowAchievementsUI();
  auto achievements = Texts("GameServicesAchievements");
  EXPECT_TRUE(Has(achievements, "First Goal"));
  EXPECT_TRUE(Has(achievements, "UNLOCKED"));
  EXPECT_TRUE(Has(achievements, "Signed in as Robin"));
  GameServices::ShowLeaderboardUI();
  // The closed screen is looked for only after a frame has run, here and after the close button
  // below.
  engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(zen::Scene::Active().Find("GameServicesAchievements"), nullptr) << "one at a time";
  auto boards = Texts("GameServicesLeaderboards");
  EXPECT_TRUE(Has(boards, "Tournament"));
  EXPECT_TRUE(Has(boards, "42"));
  // Find is not checked for null, so a missing button crashes the test instead of failing it.
  zen::Scene::Active().Find("Btn_CloseGameServices")->GetComponent<zen::Button>()->Click();
  engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(zen::Scene::Active().Find("GameServicesLeaderboards"), nullptr);

  // Kept for the next run.
  std::string error;
  auto data = LocalGameData::Parse(dir_.Read("gameservices.json"), error);
  EXPECT_EQ(data.player, "Robin");
  EXPECT_EQ(data.achievements["CgkIach1"], 100.0);
  EXPECT_EQ(data.scores["CgkIboard1"], 42);
}

TEST_F(LocalServices, AFailedSignInReportsNothingAndTheScreensSaySo) {
  Install(false);
  bool signedIn = true;
  GameServices::AuthenticateLocalUser([&](bool ok) { signedIn = ok; });
  EXPECT_FALSE(signedIn);
  bool reported = true;
  GameServices::ReportScore(5, "CgkIboard1", [&](bool ok) { reported = ok; });
  // Without a sign-in the score is refused, and the callback still runs to say so.
  EXPECT_FALSE(reported);
  GameServices::ShowAchievementsUI();
  EXPECT_TRUE(Has(Texts("GameServicesAchievements"), "Not signed in"));
}

TEST(LocalGameData, ReadsWhatItCanAndSaysWhenTheTextIsNoObject) {
  std::string error;
  auto data = LocalGameData::Parse(
      R"({"player":"Ann","achievements":{"a":50,"b":"x","c":1e9},"scores":{"s":7,"t":1.5}})",
      error);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(data.player, "Ann");
  // The text value of b is dropped and 1e9 for c is cut to 100, the top of the range. Among the
  // scores, 1.5 is dropped because it is not a whole number.
  EXPECT_EQ(data.achievements, (std::map<std::string, double>{{"a", 50.0}, {"c", 100.0}}));
  EXPECT_EQ(data.scores, (std::map<std::string, long>{{"s", 7}}));
  // Writing the data out and parsing it again must lose nothing.
  EXPECT_EQ(LocalGameData::Parse(data.ToJson(), error), data);
  for (const char* bad : {"", "[]", "{\"player\":"}) {
    // Cleared so that each input has to set its own error, rather than pass on the one before.
    error.clear();
    EXPECT_EQ(LocalGameData::Parse(bad, error), LocalGameData{}) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace zensdk
