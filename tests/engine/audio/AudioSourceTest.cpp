/*
 * Checks when an audio source counts as playing, what it asks of its backend, and how clips hold
 * or generate their samples. The source tests share a fixture whose engine supplies the scene and
 * the clock: they start a source, step whole frames to a chosen moment and look at IsPlaying just
 * before and just after the expected end. Where the calls themselves matter, a recording backend
 * replaces the engine's own and keeps a list of them. The clip tests at the end need no fixture,
 * and one of them makes an engine only to show that timing alone does not generate samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zen {
namespace {

constexpr float kFrame = 1.0f / 60;

// The clip's length comes from its sample count over its rate: 0.5 s at the default rate gives 500
// samples. The content is all zeros, since these tests look at timing and calls, not at sound.
std::shared_ptr<const AudioClip> SilentClip(float seconds, int rate = 1000) {
  return std::make_shared<const AudioClip>(
      "clip", std::vector<int16_t>(static_cast<size_t>(seconds * rate)), rate);
}

// Records what the audio source asks of its backend.
class RecordingBackend : public AudioBackend {
 public:
  struct PlayCall {
    int voice;
    // Kept for comparing identity only; it does not keep the clip alive.
    const AudioClip* clip;
    float volume, pitch;
    bool loop;
  };
  int CreateVoice() override {
    // Ids count up and are not reused, so a voice made after another was destroyed can't be
    // mistaken for it.
    live.push_back(next);
    return next++;
  }
  void DestroyVoice(int voice) override { std::erase(live, voice); }
  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
            bool loop) override {
    plays.push_back({voice, clip.get(), volume, pitch, loop});
  }
  void Stop(int voice) override { stops.push_back(voice); }
  void SetVolume(int, float v) override { lastVolume = v; }
  void SetPitch(int, float p) override { lastPitch = p; }
  void SetLoop(int, bool) override {}
  void SetMasterVolume(float v) override { master = v; }
  bool IsReal() const override { return false; }

  int next = 100;
  std::vector<int> live;
  std::vector<PlayCall> plays;
  std::vector<int> stops;
  // -1 stands for "not set yet", a value that none of the checks expects.
  float lastVolume = -1, lastPitch = -1, master = -1;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { Log::SetEcho(false); }
  // The listener's volume is static and would otherwise carry over into the next test.
  ~AudioSourceTest() override { AudioListener::SetVolume(1); }

  AudioSource& NewSource(std::shared_ptr<const AudioClip> clip) {
    SceneObject& o = Scene::Active().CreateObject("speaker");
    AudioSource& s = o.AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    return s;
  }
  // Steps whole frames until `seconds` of unscaled time have passed since construction.
  void RunUntil(double seconds) {
    while (Time::UnscaledNow() + kFrame / 2 < seconds) engine.Frame(kFrame);
  }

  Engine engine;
};

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitch) {
  struct Case {
    float pitch;
    bool loop;
    double stillPlaying, stopped;  // seconds after Play
  };
  const Case cases[] = {
      {1.0f, false, 0.95, 1.05},
      {2.0f, false, 0.45, 0.55},
      {0.5f, false, 1.95, 2.05},
      {1.0f, true, 5.0, -1},  // a loop never runs out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
    AudioSource& s = NewSource(SilentClip(1.0f));
    s.SetPitch(c.pitch);
    s.SetLoop(c.loop);
    // The cases share one engine and its clock runs on, so each case measures from its own start.
    const double start = Time::UnscaledNow();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    RunUntil(start + c.stillPlaying);
    EXPECT_TRUE(s.IsPlaying());
    // The looping case has -1 here and skips the check for an end; the Stop below is what ends it.
    if (c.stopped > 0) {
      RunUntil(start + c.stopped);
      EXPECT_FALSE(s.IsPlaying());
    }
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
  }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
  AudioSource& s = NewSource(SilentClip(1.0f));
  s.Play();
  // The fixture's engine is new for each test, so plain times count from this first Play at 0.
  RunUntil(0.6);
  s.Play();  // while still playing
  EXPECT_NEAR(s.PlaybackTime(), 0.0f, 1e-4);
  // The first start would have ended at 1.0 and the second ends at 0.6 + 1.0 = 1.6, so 1.5 and 1.7
  // lie on either side of the later end.
  RunUntil(1.5);  // past the end of the first start, not of the second
  EXPECT_TRUE(s.IsPlaying());
  RunUntil(1.7);
  EXPECT_FALSE(s.IsPlaying());
  // A finished source plays again from the start too.
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PitchOrLoopChangedWhilePlayingAppliesToTheRest) {
  // Half a second at pitch 1, then the other half of the clip at pitch 2 takes 0.25 s.
  AudioSource& a = NewSource(SilentClip(1.0f));
  a.Play();
  RunUntil(0.5);
  a.SetPitch(2.0f);
  // The remaining 0.5 s of clip at pitch 2 last 0.25 s, so the end falls at 0.75, between the two
  // checks.
  RunUntil(0.70);
  EXPECT_TRUE(a.IsPlaying());
  RunUntil(0.80);
  EXPECT_FALSE(a.IsPlaying());

  // A loop that stops looping plays out the pass it is in: 2.3 s in, 0.7 s remain.
  AudioSource& b = NewSource(SilentClip(1.0f));
  b.SetLoop(true);
  const double start = Time::UnscaledNow();
  b.Play();
  RunUntil(start + 2.3);
  b.SetLoop(false);
  // The position is within the current pass: 2.3 s into a 1 s loop is 0.3. The tolerance covers
  // RunUntil stopping on a frame boundary, up to about half a frame from the time asked for.
  EXPECT_NEAR(b.PlaybackTime(), 0.3f, 0.02f);
  RunUntil(start + 2.95);
  EXPECT_TRUE(b.IsPlaying());
  RunUntil(start + 3.05);
  EXPECT_FALSE(b.IsPlaying());
}

TEST_F(AudioSourceTest, FollowsUnscaledTimeSoAPausedGameDoesNotHoldSounds) {
  AudioSource& s = NewSource(SilentClip(0.5f));
  // RunUntil watches unscaled time; waiting on scaled time would never finish here.
  Time::SetTimeScale(0);
  s.Play();
  RunUntil(0.6);
  EXPECT_FALSE(s.IsPlaying());
  // The time scale is static, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhenSwitchedOff) {
  AudioSource& none = NewSource(nullptr);
  none.Play();
  EXPECT_FALSE(none.IsPlaying());

  AudioSource& s = NewSource(SilentClip(2.0f));
  s.Play();
  s.SetClip(SilentClip(2.0f));  // a new clip stops the old one
  EXPECT_FALSE(s.IsPlaying());

  s.Play();
  s.Object().SetActive(false);  // switching the object off stops the sound
  EXPECT_FALSE(s.IsPlaying());
  s.Play();  // and an inactive source does not start
  EXPECT_FALSE(s.IsPlaying());
  // Active again, so that only the disabled component can keep the next Play silent.
  s.Object().SetActive(true);
  s.SetEnabled(false);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DrivesItsOwnVoiceOfTheBackend) {
  auto owned = std::make_unique<RecordingBackend>();
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference stays valid while the engine holds the backend.
  RecordingBackend& backend = *owned;
  engine.SetAudio(std::move(owned));

  auto clip = SilentClip(1.0f);
  AudioSource& s = NewSource(clip);  // awakes at once in the running scene
  ASSERT_EQ(backend.live.size(), 1u);
  const int voice = backend.live[0];
  s.SetVolume(1.7f);  // clamped
  EXPECT_FLOAT_EQ(backend.lastVolume, 1.0f);
  // All three are set before Play, which must hand the current values over in its one call.
  s.SetVolume(0.25f);
  s.SetPitch(1.5f);
  s.SetLoop(true);
  s.Play();
  ASSERT_EQ(backend.plays.size(), 1u);
  EXPECT_EQ(backend.plays[0].voice, voice);
  EXPECT_EQ(backend.plays[0].clip, clip.get());
  EXPECT_FLOAT_EQ(backend.plays[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(backend.plays[0].pitch, 1.5f);
  EXPECT_TRUE(backend.plays[0].loop);
  s.Stop();
  // Exactly one stop: the first Play of an idle source must not send one of its own.
  EXPECT_EQ(backend.stops, std::vector<int>{voice});

  AudioListener::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(backend.master, 0.4f);
  AudioListener::SetVolume(-3);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);

  Scene::Active().Destroy(&s.Object());
  // The voice is looked for after a whole frame, so the test does not demand that it be gone the
  // moment Destroy returns.
  engine.Frame(kFrame);
  EXPECT_TRUE(backend.live.empty());
}

TEST_F(AudioSourceTest, GetsAFreshVoiceAfterTheBackendIsReplaced) {
  // The source exists before the backend is swapped, so any voice it had belonged to the old one;
  // by the time Play is done it must own exactly one voice of the new backend and play on that.
  AudioSource& s = NewSource(SilentClip(1.0f));
  auto owned = std::make_unique<RecordingBackend>();
  RecordingBackend& backend = *owned;
  engine.SetAudio(std::move(owned));
  s.Play();
  ASSERT_EQ(backend.live.size(), 1u);
  ASSERT_EQ(backend.plays.size(), 1u);
  EXPECT_EQ(backend.plays[0].voice, backend.live[0]);
}

TEST(AudioClipTest, RejectsANonPositiveSampleRate) {
  EXPECT_THROW(AudioClip("bad", std::vector<float>(10), 0), std::invalid_argument);
  // Three samples at 3 per second last 1 s. 16-bit values are scaled by 32768, so 16384 reads as
  // 0.5, and the peak is taken by magnitude, which makes -32768 count as 1.0.
  AudioClip ok("ok", std::vector<int16_t>{0, 16384, -32768}, 3);
  EXPECT_FLOAT_EQ(ok.Length(), 1.0f);
  EXPECT_FLOAT_EQ(ok.Sample(1), 0.5f);
  EXPECT_FLOAT_EQ(ok.Peak(), 1.0f);
}

TEST(AudioClipTest, AGeneratedClipIsMadeOnceAndOnlyWhenItsSamplesAreNeeded) {
  int made = 0;
  // Declared as 4 samples at 2 per second, so the 2 s length is known without calling the
  // generator, and the counter shows when it runs.
  auto clip = std::make_shared<const AudioClip>("gen", 4, 2, [&made] {
    ++made;
    return std::vector<int16_t>{100, 200, 300, 400, 500, 600};  // longer than declared: cut
  });
  EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
  EXPECT_EQ(clip->SampleCount(), 4u);
  EXPECT_FALSE(clip->IsPrepared());
  {
    // Playing on the null backend needs timing only.
    Engine engine;
    AudioSource& s = Scene::Active().CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.Play();
    // Half a second of a 2 s clip.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(s.IsPlaying());
  }
  EXPECT_EQ(made, 0);
  EXPECT_EQ(clip->Pcm16Samples().size(), 4u);
  EXPECT_EQ(clip->Pcm16Samples()[3], 400);
  EXPECT_FLOAT_EQ(clip->Sample(0), 100 / 32768.0f);
  // Several reads of the samples above, yet still a single generation: the result is kept.
  EXPECT_EQ(made, 1);

  auto shortClip = std::make_shared<const AudioClip>("short", 3, 1000, [] {
    return std::vector<int16_t>{7};  // shorter than declared: padded with silence
  });
  EXPECT_EQ(shortClip->ToPcm16(), (std::vector<int16_t>{7, 0, 0}));
}

}  // namespace
}  // namespace zen
