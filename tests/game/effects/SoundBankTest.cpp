/*
 * Exercises the sound bank and its slots without listening to anything: clips are silent sample
 * buffers, and the tests read play state, volume, pitch and current clip from each slot's audio
 * source. MakeBank builds a bank from a template, lets the test adjust the slots, and returns the
 * instance the bank publishes about itself. Play calls go through the bank or directly to a slot,
 * and frames of 1/60 s drive whatever repeats or ends. The bank instance and the sound option are
 * static, so they outlast a single call and have to be put back or removed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {
namespace {

using ClipRef = std::shared_ptr<const zen::AudioClip>;

// Only length and identity matter to the tests. At 1000 samples per second, 0.5 s becomes 500 zero
// samples; tests tell clips apart by pointer.
ClipRef Clip(const std::string& name, float seconds) {
  constexpr int kRate = 1000;
  return std::make_shared<const zen::AudioClip>(
      name, std::vector<int16_t>(static_cast<size_t>(seconds * kRate)), kRate);
}

// A bank with all twenty slots, each on its own child with its own source and one clip of
// 1 s; `configure` adjusts a slot (by field name) before the bank is created.
class SoundBankTest : public ::testing::Test {
 protected:
  using Configure = std::function<void(std::string_view slot, SoundProperties&)>;

  // A fixed seed makes the random clips, volumes, pitches and pauses the same on each run.
  SoundBankTest() {
    zen::Log::SetEcho(false);
    zen::Random::Seed(7);
    InventoryController::m_SoundOption = true;
  }
  // The option is static, so a test that switches it off would otherwise leave later tests in the
  // same process muted.
  ~SoundBankTest() override { InventoryController::m_SoundOption = true; }

  // The builder may capture by reference because the template is spawned before this function
  // returns. `configure` runs after the defaults are set, so it can replace any of them. The bank
  // publishes itself in a static, so a test that needs a second one destroys the first and runs a
  // frame before calling this again.
  SoundController& MakeBank(const Configure& configure = {}) {
    auto t = zen::MakeTemplate("SoundController", [&](zen::SceneObject& root) {
      root.SetTag(tags::SoundController);
      auto& bank = root.AddComponent<SoundController>();
      for (const auto& s : SoundController::Slots()) {
        auto& child = root.GetScene()->CreateObject(std::string(s.name), &root.transform);
        child.AddComponent<zen::AudioSource>();
        auto& p = child.AddComponent<SoundProperties>();
        p.m_AudioClip = {Clip(std::string(s.name), 1.0f)};
        p.m_Volume = {0.5f, 0.5f};
        p.m_Pitch = {1.0f, 1.0f};
        if (configure) configure(s.name, p);
        // Each slot is a pointer-to-member of the bank, so the table that names the slots also
        // wires them.
        bank.*(s.slot) = &p;
      }
    });
    zen::Scene::Active().Spawn(*t);
    return *SoundController::instance;
  }

  void Run(float seconds) {
    // Counts unscaled time, so a changed time scale would not alter how long this runs. The margin
    // stops rounding from adding one more frame.
    const double until = zen::Time::UnscaledNow() + seconds;
    while (zen::Time::UnscaledNow() + 1e-6 < until) engine.Frame(1.0f / 60);
  }

  static zen::AudioSource& Source(SoundProperties* slot) { return *slot->m_AudioSource; }

  zen::Engine engine;
};

TEST_F(SoundBankTest, PublishesItselfAndSurvivesSceneChanges) {
  SoundController& bank = MakeBank();
  EXPECT_EQ(SoundController::instance, &bank);
  EXPECT_TRUE(bank.Object().SurvivesSceneChange());
  for (const auto& s : SoundController::Slots()) {
    SoundProperties* slot = bank.*(s.slot);
    ASSERT_NE(slot, nullptr) << s.name;
    EXPECT_EQ(slot->Object().Name(), s.name);
    // MakeBank never sets the source, so this shows that the slot finds the one on its own object.
    EXPECT_EQ(slot->m_AudioSource, slot->Object().GetComponent<zen::AudioSource>()) << s.name;
  }
  // The static pointer has to be cleared along with the object, or the next user would reach a
  // destroyed bank.
  zen::Scene::Active().Destroy(&bank.Object());
  engine.Frame(1.0f / 60);
  EXPECT_EQ(SoundController::instance, nullptr);  // no dangling bank
}

TEST_F(SoundBankTest, WithTheSoundOptionOffNothingPlaysAndTheMenuStaysMuted) {
  // Several clips, a random draw and a wide volume range on each slot, so a play call that drew
  // first and checked the option later would show up as a changed clip or volume.
  SoundController& bank = MakeBank([](std::string_view, SoundProperties& p) {
    p.m_AudioClip = {Clip("a", 1), Clip("b", 1), Clip("c", 1)};
    p.m_ShouldRandomSound = true;
    p.m_Volume = {0.2f, 0.9f};
  });
  // The menu music was running when the switch went off.
  bank.PlayMenuSound();
  // Makes sure a repeat is pending; otherwise the later check that it was cancelled would prove
  // nothing.
  ASSERT_TRUE(bank.IsInvoking("PlayDrams"));
  InventoryController::m_SoundOption = false;

  for (const auto& s : SoundController::Slots()) {
    SoundProperties* slot = bank.*(s.slot);
    zen::AudioSource& src = Source(slot);
    // Silences what the menu call may have started, so that any playing seen below comes from
    // PlayThis.
    src.Stop();
    const ClipRef clipBefore = src.Clip();
    const float volumeBefore = src.Volume();
    // Repeated because a single random draw could happen to pick the clip already set.
    for (int i = 0; i < 20; ++i) slot->PlayThis();
    EXPECT_FALSE(src.IsPlaying()) << s.name;
    EXPECT_EQ(src.Clip(), clipBefore) << s.name;
    EXPECT_FLOAT_EQ(src.Volume(), volumeBefore) << s.name;
  }
  bank.PlayPostHit({0.1f, 0.4f});
  EXPECT_FALSE(Source(bank.m_PostHit).IsPlaying());

  // With the option off this call works as a mute: it takes the three menu volumes to zero and
  // cancels the pending repeats.
  bank.PlayMenuSound();
  for (SoundProperties* slot : {bank.m_MenuLoop, bank.m_Horns, bank.m_Drams})
    EXPECT_FLOAT_EQ(Source(slot).Volume(), 0.0f) << slot->Object().Name();
  EXPECT_FALSE(bank.IsInvoking("PlayDrams"));
  EXPECT_FALSE(bank.IsInvoking("PlayHorns"));
  // Lets time pass so that a repeat that had survived the cancelling could fire and be noticed.
  Run(12);
  EXPECT_FALSE(Source(bank.m_Drams).IsPlaying());
  EXPECT_FALSE(Source(bank.m_Horns).IsPlaying());

  bank.PlayGameSound();
  EXPECT_FLOAT_EQ(Source(bank.m_InGame).Volume(), 0.0f);
  EXPECT_FALSE(Source(bank.m_InGame).IsPlaying());
}

// The draw covers indexes 0 to count - 2: three clips give 0 or 1, and two give just 0. A lone
// clip is still played, as index 0.
TEST_F(SoundBankTest, ClipDrawNeverTakesTheLastClipOfAList) {
  struct Case {
    int clips;
    std::set<int> drawn;  // indexes that must all turn up, and nothing else
  };
  const Case cases[] = {{3, {0, 1}}, {2, {0}}, {1, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    std::vector<ClipRef> clips;
    for (int i = 0; i < c.clips; ++i) clips.push_back(Clip("clip" + std::to_string(i), 1));
    SoundController& bank = MakeBank([&](std::string_view name, SoundProperties& p) {
      if (name == "m_GoalCrowd") {
        p.m_AudioClip = clips;
        p.m_ShouldRandomSound = true;
      }
    });
    std::set<int> seen;
    // Enough draws that both clips of the three-clip case turn up, so the comparison with the
    // expected set checks for missing clips as well as unwanted ones.
    for (int i = 0; i < 300; ++i) {
      bank.m_GoalCrowd->PlayThis();
      const ClipRef& on = Source(bank.m_GoalCrowd).Clip();
      EXPECT_TRUE(Source(bank.m_GoalCrowd).IsPlaying());
      for (int k = 0; k < c.clips; ++k)
        if (on == clips[static_cast<size_t>(k)]) seen.insert(k);
    }
    EXPECT_EQ(seen, c.drawn);
    // The bank survives scene changes and holds the static instance, so it goes before the next
    // case builds its own; the frame carries out the removal.
    zen::Scene::Active().Destroy(&bank.Object());
    engine.Frame(1.0f / 60);
  }
}

// Randomizing is on as well, so the draw itself has to cope with an empty list. The clip length is
// then zero and not an error.
TEST_F(SoundBankTest, SlotWithoutClipsPlaysNothing) {
  SoundController& bank = MakeBank([](std::string_view name, SoundProperties& p) {
    if (name == "m_Goal") {
      p.m_AudioClip.clear();
      p.m_ShouldRandomSound = true;
    }
  });
  bank.m_Goal->PlayThis();
  bank.m_Goal->RandomizeClip();
  EXPECT_EQ(Source(bank.m_Goal).Clip(), nullptr);
  EXPECT_FALSE(Source(bank.m_Goal).IsPlaying());
  EXPECT_FLOAT_EQ(bank.m_Goal->CurrentClipLength(), 0.0f);
}

TEST_F(SoundBankTest, VolumeIsTheTopOfTheRangeUnlessTheSlotRandomizes) {
  SoundController& bank = MakeBank([](std::string_view name, SoundProperties& p) {
    p.m_Volume = {0.2f, 0.9f};
    p.m_ShouldRandomSound = name == "m_GoalCrowd";
  });
  // Without randomizing, the range {0.2, 0.9} means a fixed 0.9; the lower end is not used.
  bank.m_Goal->PlayThis();
  EXPECT_FLOAT_EQ(Source(bank.m_Goal).Volume(), 0.9f);

  // Start at the opposite ends, so the first draw replaces both.
  float low = 1, high = 0;
  for (int i = 0; i < 200; ++i) {
    bank.m_GoalCrowd->PlayThis();
    const float v = Source(bank.m_GoalCrowd).Volume();
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.9f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.3f);  // spread over the range, not stuck at one end
  EXPECT_GT(high, 0.8f);

  // An impact's own range replaces the slot's.
  bank.PlayPostHit({0.1f, 0.4f});
  // The slot does not randomize, so the top of the range passed in applies: 0.4, not the 0.9 of
  // the slot.
  EXPECT_FLOAT_EQ(Source(bank.m_PostHit).Volume(), 0.4f);
  EXPECT_TRUE(Source(bank.m_PostHit).IsPlaying());
  // Pairs each impact method with the slot it should sound on, which would expose a method wired
  // to the wrong slot.
  struct Impact {
    void (SoundController::*play)(glm::vec2);
    SoundProperties* SoundController::*slot;
  };
  for (Impact i : {Impact{&SoundController::PlayBounceSound, &SoundController::m_BounceSound},
                   Impact{&SoundController::PlayGoalKeeper, &SoundController::m_GoalKeeper},
                   Impact{&SoundController::PlayLogSound, &SoundController::m_Log}}) {
    (bank.*(i.play))({0.05f, 0.3f});
    EXPECT_FLOAT_EQ(Source(bank.*(i.slot)).Volume(), 0.3f);
    EXPECT_TRUE(Source(bank.*(i.slot)).IsPlaying());
  }
}

TEST_F(SoundBankTest, PitchIsDrawnOnceAtCreationFromItsRule) {
  SoundController& bank = MakeBank([](std::string_view name, SoundProperties& p) {
    p.m_Pitch = {0.5f, 1.2f};
    p.m_UseRandomPitch = name == "m_KickSound";
  });
  // The same rule as for volume: without a random pitch the upper end, 1.2, is taken.
  EXPECT_FLOAT_EQ(Source(bank.m_Goal).Pitch(), 1.2f);
  const float drawn = Source(bank.m_KickSound).Pitch();
  EXPECT_GE(drawn, 0.5f);
  EXPECT_LE(drawn, 1.2f);
  // Playing again must not draw again; the pitch stays as it was set at creation, unlike a
  // randomized volume, which changes between plays.
  for (int i = 0; i < 5; ++i) bank.m_KickSound->PlayThis();
  EXPECT_FLOAT_EQ(Source(bank.m_KickSound).Pitch(), drawn);
}

TEST_F(SoundBankTest, StopAllSoundsStopsTheMatchEffectsButNotTheWhistles) {
  SoundController& bank = MakeBank();
  // No frame runs between starting and checking, so a 1 s clip cannot have ended by itself: a
  // source that is silent below was stopped by the call.
  for (const auto& s : SoundController::Slots()) (bank.*(s.slot))->PlayThis();
  bank.StopAllSounds();

  // Slots outside this set must still be playing, so a new slot added to the bank counts as not
  // stopped until it is listed here.
  const std::set<std::string> stopped = {
      "m_Goal",    "m_GoalCrowd",   "m_GoalMissedCrowd", "m_KickSound",  "m_BallKick",
      "m_PostHit", "m_BounceSound", "m_GoalGate",        "m_GoalKeeper", "m_Log"};
  for (const auto& s : SoundController::Slots()) {
    const zen::AudioSource& src = Source(bank.*(s.slot));
    EXPECT_EQ(src.IsPlaying(), !stopped.contains(std::string(s.name))) << s.name;
  }
  // The match music goes silent by volume and keeps running.
  EXPECT_FLOAT_EQ(Source(bank.m_InGame).Volume(), 0.0f);
  EXPECT_TRUE(Source(bank.m_InGame).IsPlaying());
}

TEST_F(SoundBankTest, MenuSoundRepeatsDrumsAndHornsAfterRandomPauses) {
  // Drums of 1 s with pauses of 2-3 s; horns of 0.5 s with pauses of 1-1.5 s.
  SoundController& bank = MakeBank([](std::string_view name, SoundProperties& p) {
    if (name == "m_Drams") {
      p.m_AudioClip = {Clip("drums", 1.0f)};
      p.m_RepeatDelta = {2, 3};
    } else if (name == "m_Horns") {
      p.m_AudioClip = {Clip("horns", 0.5f)};
      p.m_RepeatDelta = {1, 1.5f};
      p.m_UseRandomPitch = true;
      p.m_Pitch = {0.9f, 1.1f};
    } else if (name == "m_MenuLoop") {
      p.m_Loop = true;
    }
  });
  bank.PlayMenuSound();
  EXPECT_TRUE(Source(bank.m_MenuLoop).IsPlaying());
  EXPECT_FLOAT_EQ(Source(bank.m_MenuLoop).Volume(), 0.5f);

  // Record when each repeating sound starts.
  std::vector<double> drums, horns;
  // A start is seen as the playback position jumping back. While the source is silent `lastHead`
  // is a huge number, so the next position counts as a jump; the 0.1 s guard keeps one start from
  // being recorded twice.
  auto watch = [&](SoundProperties* slot, std::vector<double>& starts, float& lastHead) {
    const zen::AudioSource& src = Source(slot);
    const float head = src.PlaybackTime();
    if (src.IsPlaying() && (starts.empty() || head < lastHead)) {
      if (starts.empty() || zen::Time::UnscaledNow() - starts.back() > 0.1)
        starts.push_back(zen::Time::UnscaledNow());
    }
    lastHead = src.IsPlaying() ? head : 1e9f;
  };
  float drumsHead = 1e9f, hornsHead = 1e9f;
  const double start = zen::Time::UnscaledNow();
  // 20 s are enough even for the longest waits: drums first at 5 s and then every 4 s start at 5,
  // 9, 13 and 17 s.
  while (zen::Time::UnscaledNow() - start < 20) {
    engine.Frame(1.0f / 60);
    watch(bank.m_Drams, drums, drumsHead);
    watch(bank.m_Horns, horns, hornsHead);
  }
  ASSERT_GE(drums.size(), 3u);
  ASSERT_GE(horns.size(), 3u);
  // Starts are noticed only after a frame, so a measured time can be off by up to one frame.
  const double frame = 1.0 / 60 + 1e-6;
  // The first start has a delay of its own, 2 to 5 s for drums and 3 to 6 s for horns, which is
  // not the pause range set on the slot.
  EXPECT_GE(drums[0] - start, 2.0 - frame);
  EXPECT_LE(drums[0] - start, 5.0 + frame);
  EXPECT_GE(horns[0] - start, 3.0 - frame);
  EXPECT_LE(horns[0] - start, 6.0 + frame);
  // One period, drawn once: every gap is the same, clip length plus a pause from the range.
  for (size_t i = 1; i < drums.size(); ++i) {
    // Compared with the first gap and not just with the range: a pause drawn anew for each repeat
    // would pass the two range checks but fail here.
    EXPECT_NEAR(drums[i] - drums[i - 1], drums[1] - drums[0], frame);
    // 1 s of clip plus a pause of 2 to 3 s gives 3 to 4 s; for the horns below, 0.5 s plus 1 to
    // 1.5 s gives 1.5 to 2 s.
    EXPECT_GE(drums[i] - drums[i - 1], 3.0 - frame);
    EXPECT_LE(drums[i] - drums[i - 1], 4.0 + frame);
  }
  for (size_t i = 1; i < horns.size(); ++i) {
    EXPECT_GE(horns[i] - horns[i - 1], 1.5 - frame);
    EXPECT_LE(horns[i] - horns[i - 1], 2.0 + frame);
  }
  const float hornPitch = Source(bank.m_Horns).Pitch();
  EXPECT_GE(hornPitch, 0.9f);
  EXPECT_LE(hornPitch, 1.1f);

  // Muting alone would leave the repeats pending, so stopping has to cancel both of them too.
  bank.StopMenuSound();
  EXPECT_FALSE(bank.IsInvoking("PlayDrams"));
  EXPECT_FALSE(bank.IsInvoking("PlayHorns"));
  for (SoundProperties* slot : {bank.m_MenuLoop, bank.m_Horns, bank.m_Drams})
    EXPECT_FLOAT_EQ(Source(slot).Volume(), 0.0f);
  EXPECT_TRUE(Source(bank.m_MenuLoop).IsPlaying());  // muted, not stopped
}

TEST_F(SoundBankTest, GameSoundPlaysAtItsVolumeAndStopsByMuting) {
  SoundController& bank = MakeBank([](std::string_view name, SoundProperties& p) {
    if (name == "m_InGame") {
      p.m_Loop = true;
      p.m_Volume = {0.1f, 0.45f};
    }
  });
  bank.PlayGameSound();
  EXPECT_TRUE(Source(bank.m_InGame).IsPlaying());
  // The upper end of {0.1, 0.45}, as the slot does not randomize.
  EXPECT_FLOAT_EQ(Source(bank.m_InGame).Volume(), 0.45f);
  Run(3);
  EXPECT_TRUE(Source(bank.m_InGame).IsPlaying());  // loops past its 1 s clip
  // Stopping acts on the volume alone; the source keeps running, so playing state cannot be used
  // to tell whether the music is audible.
  bank.StopGameSound();
  EXPECT_FLOAT_EQ(Source(bank.m_InGame).Volume(), 0.0f);
  EXPECT_TRUE(Source(bank.m_InGame).IsPlaying());
}

}  // namespace
}  // namespace zentoro
