/*
 * Builds the sound bank from its template in a running engine and checks its wiring, its random
 * choice of clips and the menu music, then records a kick to a WAV file and measures it. The
 * fixture's tests get their bank from Spawn, which instantiates the template in the active scene,
 * and they reach slots through pointers to members of SoundController. The last test does without
 * the fixture: it drives its own engine with a capturing backend and reads the file once that
 * engine is gone.
 */
#include "content/sounds/SoundBankTemplate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {
namespace {

class SoundBankTemplateTest : public ::testing::Test {
 protected:
  SoundBankTemplateTest() {
    zen::Log::SetEcho(false);
    // A static option outlives each test, so it is set here rather than inherited from whatever
    // ran before.
    InventoryController::m_SoundOption = true;
  }
  SoundController& Spawn() {
    zen::ObjectRef root = zen::Scene::Active().Spawn(*SoundBankTemplate::Make());
    EXPECT_TRUE(root);
    return *root->GetComponent<SoundController>();
  }
  zen::Engine engine;
};

TEST_F(SoundBankTemplateTest, BuildsTheTaggedBankWithEverySlotFilled) {
  SoundController& bank = Spawn();
  EXPECT_EQ(SoundController::instance, &bank);
  EXPECT_EQ(bank.Object().Name(), "SoundController");
  EXPECT_TRUE(bank.Object().CompareTag(tags::SoundController));
  EXPECT_EQ(zen::Scene::Active().FindWithTag(tags::SoundController), &bank.Object());
  EXPECT_TRUE(bank.Object().SurvivesSceneChange());

  const auto& children = bank.Object().transform.Children();
  ASSERT_EQ(children.size(), SoundController::Slots().size());
  for (size_t i = 0; i < children.size(); ++i) {
    const auto& s = SoundController::Slots()[i];
    SCOPED_TRACE(std::string(s.name));
    // The table holds pointers to members, so this reads the bank's own field for slot i; the
    // checks below then tie that field to child i, which makes the order of Slots() and of the
    // children one contract.
    SoundProperties* slot = bank.*(s.slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(&slot->Object(), &children[i]->Object());  // one object per slot, in order
    EXPECT_EQ(slot->Object().Name(), s.name);
    ASSERT_NE(slot->m_AudioSource, nullptr);
    EXPECT_FALSE(slot->m_AudioClip.empty());
    EXPECT_NE(slot->m_AudioSource->Clip(), nullptr);
    EXPECT_LE(slot->m_Volume.x, slot->m_Volume.y);
    EXPECT_GT(slot->m_Volume.y, 0.0f);
    EXPECT_LE(slot->m_Volume.y, 1.0f);
    // These two slots must loop and every other slot must not, so a new looping slot has to be
    // added here as well.
    const bool music = s.name == "m_InGame" || s.name == "m_MenuLoop";
    EXPECT_EQ(slot->m_AudioSource->Loop(), music);
  }
  // Menu actions wait for the click, and the game-over screen for the end whistle.
  EXPECT_LE(bank.m_ButtonClick->m_AudioClip.front()->Length(), 0.1f);
  EXPECT_LE(bank.m_EndtWhistle->m_AudioClip.front()->Length(), 2.5f);
}

TEST_F(SoundBankTemplateTest, EveryVariantOfASlotCanBeDrawn) {
  // A fixed seed keeps the sequence of draws the same from run to run.
  zen::Random::Seed(3);
  SoundController& bank = Spawn();
  // Clips are compared by address below, so the bank has to hold the shared library's own clip
  // objects, not equal copies.
  const auto library = SoundLibrary::Shared();
  struct Case {
    SoundProperties* SoundController::*slot;
    const char* sound;
  };
  for (Case c :
       {Case{&SoundController::m_GoalCrowd, "CrowdCheer"},
        Case{&SoundController::m_KickSound, "Kick"}, Case{&SoundController::m_Horns, "AirHorns"}}) {
    SCOPED_TRACE(c.sound);
    const auto& variants = library->Clips(c.sound);
    ASSERT_GE(variants.size(), 2u);
    std::set<const zen::AudioClip*> seen;
    for (int i = 0; i < 200; ++i) {
      (bank.*(c.slot))->RandomizeClip();
      seen.insert((bank.*(c.slot))->m_AudioSource->Clip().get());
    }
    std::set<const zen::AudioClip*> all;
    for (const auto& v : variants) all.insert(v.get());
    // Equality of the sets works both ways: no variant is left undrawn, and no clip from outside
    // the sound's list turns up.
    EXPECT_EQ(seen, all);
  }
}

TEST_F(SoundBankTemplateTest, MenuMusicWithHornsAndDrumsPlaysFromTheRealClips) {
  SoundController& bank = Spawn();
  bank.PlayMenuSound();
  bool horns = false, drums = false;
  // At most 720 frames, 12 s of game time, and fewer once both have been heard.
  for (int i = 0; i < 60 * 12 && !(horns && drums); ++i) {
    engine.Frame(1.0f / 60);
    // Latched, because the horns may have ended before the drums start; the two need not overlap.
    horns = horns || bank.m_Horns->m_AudioSource->IsPlaying();
    drums = drums || bank.m_Drams->m_AudioSource->IsPlaying();
  }
  EXPECT_TRUE(horns);
  EXPECT_TRUE(drums);
  EXPECT_TRUE(bank.m_MenuLoop->m_AudioSource->IsPlaying());
}

TEST(SoundCapture, APlayedKickIsRecorded) {
  zen::Log::SetEcho(false);
  const std::string path = testing::TempDir() + "zen_kick_" + std::to_string(getpid()) + ".wav";
  {
    zen::Engine engine;
    zen::AudioOptions capture;
    capture.captureWavPath = path;
    engine.SetAudio(zen::CreateAudioBackend(capture));
    ASSERT_TRUE(engine.Audio().IsReal());
    auto& source = zen::Scene::Active().CreateObject("kick").AddComponent<zen::AudioSource>();
    source.SetClip(SoundLibrary::Shared()->Clips("Kick").front());
    source.Play();
    for (int i = 0; i < 42; ++i) engine.Frame(1.0f / 60);  // 0.7 s of game time
  }
  zen::WavFile wav;
  std::string error;
  const bool read = zen::WavFile::Read(path, wav, &error);
  // Removed before the assertion, so a failed read leaves no file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(read) << error;
  // 0.7 s were played, so more than half a second of frames leaves room for slack.
  EXPECT_GT(wav.Frames(), static_cast<size_t>(wav.sampleRate / 2));
  EXPECT_GT(wav.Rms(), 0.01f);
  EXPECT_GT(wav.Peak(), 0.2f);
}

}  // namespace
}  // namespace zentoro
