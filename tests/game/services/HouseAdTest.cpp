/*
 * Checks the house-ad feature at two levels: parsing and threshold lookup of the offer list on
 * plain values, then the controller in a small scene built by hand. The fixture replaces the
 * controller's random draw with a queue, so a test decides which offer comes up before it hands
 * over the JSON. Tests then call the controller or click its buttons and read the effects from the
 * panel, the volume, the callback counters, the event log, the recorded browser calls and the log.
 * Volume, data folder and reachability are process-wide, so SetUp sets them before it builds the
 * scene.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAdBucket.h"
#include "game/services/HouseAdController.h"
#include "sdk/EventLog.h"
#include "support/FrameDriver.h"
#include "support/RecordingUrlOpener.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

// Thresholds are running upper bounds, not separate weights: a draw up to 0.5 lands on Goal Rush,
// one above 0.5 and up to 1.0 on Net Buster.
const char* kTwoOffers = R"({"Percentage":[0.5,1.0],"Offers":[
  {"Title":"Goal Rush","VideoUrl":"https://example.org/rush.mp4","OSUrl":"id1","DroidUrl":"com.maker.rush"},
  {"Title":"Net Buster","VideoUrl":"https://example.org/net.mp4","OSUrl":"id2","DroidUrl":"com.maker.net"}]})";

TEST(HouseAdBucket, ReadsItsMembersInAnyLetterCase) {
  std::string error;
  auto bucket = HouseAdBucket::Parse(
      R"({"percentage":[0.25],"OFFERS":[{"title":"A","videourl":"v","osurl":"o","DROIDURL":"d"},{"Title":null}]})",
      error);
  ASSERT_TRUE(bucket) << error;
  // 0.25 has an exact binary form, so comparing the floats for equality is reliable.
  EXPECT_EQ(bucket->Percentage, std::vector<float>{0.25f});
  // One threshold with two offers parses, so spare offers are accepted; the next test shows that
  // spare thresholds are refused. The ASSERT also guards the indexing below.
  ASSERT_EQ(bucket->Offers.size(), 2u);
  EXPECT_EQ(bucket->Offers[0].Title(), "A");
  EXPECT_EQ(bucket->Offers[0].VideoUrl(), "v");
  EXPECT_EQ(bucket->Offers[0].OSUrl(), "o");
  EXPECT_EQ(bucket->Offers[0].DroidUrl(), "d");
  EXPECT_FALSE(bucket->Offers[1].title.has_value()) << "null leaves a string absent";
}

TEST(HouseAdBucket, RefusesContentItCannotUse) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Each reason is a fragment of the expected message. 1e300 is a valid JSON number but far beyond
  // a float's range, and the message still quotes it, so the check has to see the value before it
  // is narrowed. In the last case the second threshold would point at an offer that does not
  // exist.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"Percentage\":[0.5,", "not valid JSON"},
      {"[0.5]", "not a JSON object"},
      {R"({"Percentage":0.5,"Offers":[]})", "\"Percentage\" is not an array"},
      {R"({"Percentage":["half"],"Offers":[{}]})", "not a number"},
      {R"({"Percentage":[1e300],"Offers":[{}]})", "holds 1e+300, not a share from 0 to 1"},
      {R"({"Percentage":[-0.1],"Offers":[{}]})", "not a share from 0 to 1"},
      {R"({"Percentage":[1.5],"Offers":[{}]})", "not a share from 0 to 1"},
      {R"({"Percentage":[],"Offers":{}})", "\"Offers\" is not an array"},
      {R"({"Percentage":[],"Offers":[3]})", "not an object"},
      {R"({"Percentage":[1],"Offers":[{"Title":7}]})", "\"Title\" of an offer is not a string"},
      {R"({"Percentage":[0.5,1.0],"Offers":[{"Title":"only one"}]})",
       "2 thresholds but only 1 offers"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message left by an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(HouseAdBucket::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(HouseAdBucket, ADrawPicksTheFirstThresholdItReaches) {
  std::string error;
  auto two = HouseAdBucket::Parse(kTwoOffers, error);
  ASSERT_TRUE(two);
  // A threshold includes its own value: 0.5 still picks offer 0, while 0.7 passes 0.5 and stops at
  // 1.0, which gives offer 1.
  EXPECT_EQ(two->IndexFor(0.3f), 0u);
  EXPECT_EQ(two->IndexFor(0.5f), 0u);
  EXPECT_EQ(two->IndexFor(0.7f), 1u);
  EXPECT_EQ(two->IndexFor(1.0f), 1u);
  // Filled by hand with a last threshold below 1. A draw of 0.8 passes both 0.2 and 0.6, so the
  // answer is no index rather than the last offer.
  HouseAdBucket short_;
  short_.Percentage = {0.2f, 0.6f};
  short_.Offers.resize(2);
  EXPECT_FALSE(short_.IndexFor(0.8f).has_value());
}

// A house-ad panel in a scene of its own, with a fixed sequence of draws.
class HouseAd : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::Clear();
    // The engine is a fixture member and exists before SetUp runs, so these overrides cover the
    // scene objects made below, not the engine's own construction.
    zen::DataFolder::SetOverride(dir_.Path());
    zen::NetworkReachability::SetOverride(zen::Reachability::ReachableViaLocalAreaNetwork);
    zen::AudioListener::SetVolume(1.0f);

    zen::Scene& scene = engine_.Scenes().Active();
    zen::SceneObject& root = scene.CreateObject("HouseAd");
    ad_ = &root.AddComponent<HouseAdController>();
    // Takes draws from the front of the queue. An empty queue gives 0.0, which reaches the first
    // threshold, so a draw nobody planned quietly picks the first offer; queue a value for each
    // draw that matters.
    ad_->draw = [this] {
      float r = draws_.empty() ? 0.0f : draws_.front();
      if (!draws_.empty()) draws_.pop_front();
      return r;
    };
    zen::SceneObject& wall = scene.CreateObject("OfferWall", &root.transform);
    ad_->OfferWall = wall.Handle();
    zen::SceneObject& view = scene.CreateObject("VideoView", &wall.transform);
    auto& image = view.AddComponent<zen::Image>();
    // Starts disabled, so a test that finds the picture enabled knows the controller did it.
    image.SetEnabled(false);
    ad_->VideoView = view.GetRef<zen::Image>();
    // AddComponent returns the component; Object() steps back to its owner, which hands out the
    // reference the controller keeps.
    ad_->LabelTitle = scene.CreateObject("LabelTitle", &wall.transform)
                          .AddComponent<zen::Text>()
                          .Object()
                          .GetRef<zen::Text>();
    ad_->CloseButton = scene.CreateObject("Btn_ActionClose", &wall.transform)
                           .AddComponent<zen::Button>()
                           .Object()
                           .GetRef<zen::Button>();
    ad_->PlayButton = scene.CreateObject("Btn_ActionPlay", &wall.transform)
                          .AddComponent<zen::Button>()
                          .Object()
                          .GetRef<zen::Button>();
    ad_->Video = root.AddComponent<zen::VideoPlayer>().Object().GetRef<zen::VideoPlayer>();
    ad_->OnOpen.push_back([this] { ++opened_; });
    ad_->OnClose.push_back([this] { ++closed_; });
    ad_->OnConnectionProblem.push_back([this] { ++connectionProblems_; });
    wall.SetActive(false);
    // Runs only after the references are filled and the wall is hidden, so the controller's first
    // frame finds the panel complete.
    driver_.Frames(1);
  }
  // Show leaves the process-wide volume at 0 and some tests end with the panel still open, so the
  // level is put back for whatever runs next.
  void TearDown() override { zen::AudioListener::SetVolume(1.0f); }
  bool WallShown() const { return ad_->OfferWall->ActiveSelf(); }
  // Returns only the payloads of the Promo events, in log order, so tests can index them by the
  // order of their actions.
  std::vector<nlohmann::ordered_json> Promos() const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : zensdk::EventLog::ReadAll())
      if (e["event"] == "Promo") out.push_back(e["data"]);
    return out;
  }

  // Declaration order matters: the driver takes a reference to the engine and must follow it, and
  // on destruction the engine goes before the browser recorder and the folder.
  zentest::TempDir dir_;
  zentest::RecordingUrlOpener browser_;
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
  HouseAdController* ad_ = nullptr;
  std::deque<float> draws_;
  int opened_ = 0, closed_ = 0, connectionProblems_ = 0;
};

TEST_F(HouseAd, TheDrawPicksTheOfferAndItsClipIsPrepared) {
  struct Case {
    float draw;
    const char* title;
  };
  for (const Case& c :
       {Case{0.3f, "Goal Rush"}, Case{0.5f, "Goal Rush"}, Case{0.7f, "Net Buster"}}) {
    // Cleared so the assertion below proves that this pass drew an offer, instead of finding the
    // one from the pass before.
    ad_->Offer.reset();
    draws_ = {c.draw};
    ad_->SetOfferContent(kTwoOffers);
    ASSERT_TRUE(ad_->Offer) << c.draw;
    EXPECT_EQ(ad_->Offer->Title(), c.title);
    // Title and clip address are already in place when the content arrives, before any call to
    // Show.
    EXPECT_EQ(ad_->LabelTitle->text, c.title);
    EXPECT_EQ(ad_->Video->url, ad_->Offer->VideoUrl());
  }
}

TEST_F(HouseAd, ShowOpensThePanelMutesTheGameAndSendsOnePromoEventEachTime) {
  draws_ = {0.7f};
  ad_->SetOfferContent(kTwoOffers);
  ad_->Show();
  EXPECT_TRUE(WallShown());
  EXPECT_EQ(zen::AudioListener::Volume(), 0.0f);
  EXPECT_EQ(opened_, 1);
  EXPECT_FALSE(ad_->VideoView->Enabled()) << "no picture before the clip plays";
  // Lets half a second of frames pass so the clip can start; the picture is expected only once it
  // plays.
  driver_.Seconds(0.5f);
  EXPECT_TRUE(ad_->Video->IsPlaying());
  EXPECT_TRUE(ad_->VideoView->Enabled());
  // A new draw of 0.1 would pick Goal Rush, so the unchanged title proves that Show does not draw
  // again.
  draws_ = {0.1f};
  ad_->Show();  // the offer stays what it was
  EXPECT_EQ(ad_->Offer->Title(), "Net Buster");
  auto promos = Promos();
  ASSERT_EQ(promos.size(), 2u);
  EXPECT_EQ(promos[0], (nlohmann::ordered_json{{"Offer", "Net Buster"}}));
  EXPECT_EQ(promos[1], (nlohmann::ordered_json{{"Offer", "Net Buster"}}));
}

TEST_F(HouseAd, PlayOpensTheStorePageClosesThePanelAndDrawsTheNextOffer) {
  // The first draw serves the content, the second the click on Play. The store page and the Play
  // event must still name Goal Rush, so they have to use the old offer before the next one
  // replaces it.
  draws_ = {0.3f, 0.9f};
  ad_->SetOfferContent(kTwoOffers);
  ad_->Show();
  ASSERT_TRUE(ad_->PlayButton->Click());
  // The address ends in the offer's DroidUrl. The recorder's text holds one line per address, so
  // this equality also proves a single opening.
  EXPECT_EQ(browser_.Opened(), "market://details?id=com.maker.rush\n");
  EXPECT_FALSE(WallShown());
  EXPECT_FALSE(ad_->VideoView->Enabled());
  EXPECT_EQ(zen::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(closed_, 1);
  ASSERT_TRUE(ad_->Offer);
  EXPECT_EQ(ad_->Offer->Title(), "Net Buster") << "the next offer is drawn at once";
  auto promos = Promos();
  ASSERT_EQ(promos.size(), 2u);
  // Entry 0 is the Offer event sent by Show; the click adds entry 1.
  EXPECT_EQ(promos[1], (nlohmann::ordered_json{{"Play", "Goal Rush"}}));
  EXPECT_TRUE(
      zen::Log::Contains("Android bridge: startActivity android.intent.action.VIEW "
                         "market://details?id=com.maker.rush"));
}

TEST_F(HouseAd, CloseHidesAndRestoresTheSound) {
  draws_ = {0.3f, 0.3f};
  ad_->SetOfferContent(kTwoOffers);
  ad_->Show();
  ASSERT_TRUE(ad_->CloseButton->Click());
  EXPECT_FALSE(WallShown());
  EXPECT_EQ(zen::AudioListener::Volume(), 1.0f);
  EXPECT_FALSE(ad_->Video->IsPlaying());
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(browser_.OpenedNow().empty());
}

TEST_F(HouseAd, NothingShowsWithoutNetworkContentOrAReachedThreshold) {
  // No content yet.
  ad_->Show();
  EXPECT_FALSE(WallShown());
  // Thresholds ending at 0.6 and a draw of 0.8: nothing drawn, nothing shown.
  draws_ = {0.8f, 0.8f};
  // 0.8 is queued twice because an empty queue would return 0.0 and pick offer A if Show drew
  // again.
  ad_->SetOfferContent(R"({"Percentage":[0.2,0.6],"Offers":[{"Title":"A"},{"Title":"B"}]})");
  EXPECT_FALSE(ad_->Offer);
  ad_->Show();
  EXPECT_FALSE(WallShown());
  EXPECT_EQ(zen::AudioListener::Volume(), 1.0f);
  // No network: not even the volume changes, and the button says so.
  draws_ = {0.3f};
  // 0.3 gives a usable offer, so the missing network is the only thing left that can stop the
  // panel.
  ad_->SetOfferContent(kTwoOffers);
  zen::NetworkReachability::SetOverride(zen::Reachability::NotReachable);
  // 0.8 differs from both the muted 0.0 and the normal 1.0, so either change would be noticed.
  zen::AudioListener::SetVolume(0.8f);
  ad_->Show();
  EXPECT_FALSE(WallShown());
  EXPECT_EQ(zen::AudioListener::Volume(), 0.8f);
  EXPECT_EQ(opened_, 0);
  ad_->ShowFromButton();
  // The counter spans the whole test, so the three plain Show calls and the button together made
  // one report.
  EXPECT_EQ(connectionProblems_, 1);
  EXPECT_TRUE(Promos().empty());
}

TEST_F(HouseAd, BadContentCostsOneLineAndKeepsTheOffersAlreadyRead) {
  draws_ = {0.7f};
  ad_->SetOfferContent(kTwoOffers);
  const auto bucket = ad_->bucket;
  // The first text fails as JSON; the second is valid JSON but has two thresholds for one offer.
  // Both kinds of refusal must leave the state alone.
  for (const char* bad : {"not json", R"({"Percentage":[0.5,1.0],"Offers":[{"Title":"A"}]})"}) {
    zen::Log::Clear();
    ad_->SetOfferContent(bad);
    EXPECT_EQ(zen::Log::Lines().size(), 1u) << bad;
    EXPECT_EQ(ad_->bucket, bucket);
    // The stored text is still that of the last good content, so text, bucket and current offer
    // keep matching each other.
    EXPECT_EQ(ad_->OfferContent(), std::optional<std::string>(kTwoOffers));
    EXPECT_EQ(ad_->Offer->Title(), "Net Buster");
  }
}

TEST_F(HouseAd, AStoreClosedNoticeIsLogged) {
  ad_->AppstoreClosed();
  EXPECT_TRUE(zen::Log::Contains("AppstoreHandler:: Appstore closed."));
}

}  // namespace
}  // namespace zentoro
