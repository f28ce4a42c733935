#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zen {
namespace {

TEST(AudioDevice, DisabledAudioIsSilentWithoutALogLine) {
  Log::SetEcho(false);
  Log::Clear();
  AudioOptions off;
  off.enabled = false;
  auto backend = CreateAudioBackend(off);
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->IsReal());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST(AudioDevice, FallsBackToSilenceWithOneLogLineWhenNoDeviceOpens) {
  Log::SetEcho(false);
  Log::Clear();
  AudioOptions missing;
  missing.deviceName = "zentoro-no-such-output-device";
  auto backend = CreateAudioBackend(missing);
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->IsReal());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("Audio: ", 0), 0u) << Log::Lines()[0];

  // The game goes on with the same timing.
  Engine engine;
  engine.SetAudio(std::move(backend));
  AudioSource& s = Scene::Active().CreateObject("s").AddComponent<AudioSource>();
  s.SetClip(std::make_shared<const AudioClip>("c", std::vector<int16_t>(500), 1000));
  s.Play();
  for (int i = 0; i < 24; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(s.IsPlaying());
  for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(s.IsPlaying());
}

constexpr float kToneSeconds = 0.4f;
constexpr float kToneHz = 440.0f;
constexpr int kRate = 44100;
constexpr float kRecordedFrame = 1.0f / 60;

// Plays its source in the first frame whose game time has reached `at`, from its update, as
// the game's own code plays sounds; remembers that frame's time.
class PlayInFrame : public Component {
 public:
  PlayInFrame(AudioSource& source, double at) : source_(source), at_(at) {}
  void Update() override {
    if (playedAt < 0 && Time::UnscaledNow() >= at_ - 1e-6) {
      source_.Play();
      playedAt = Time::UnscaledNow();
    }
  }
  double playedAt = -1;

 private:
  AudioSource& source_;
  double at_;
};

// Plays a tone from the frame at `startAt` seconds of game time, in a recording of 54 frames
// (0.9 s) that it leaves open. Returns the game time of the frame that played it.
double RecordTone(Engine& engine, float volume, double startAt) {
  std::vector<float> tone(static_cast<size_t>(kToneSeconds * kRate));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.5f * std::sin(6.2831853f * kToneHz * static_cast<float>(i) / kRate);
  SceneObject& object = Scene::Active().CreateObject("s");
  AudioSource& s = object.AddComponent<AudioSource>();
  s.SetClip(std::make_shared<const AudioClip>("tone", std::move(tone), kRate));
  s.SetVolume(volume);
  PlayInFrame& player = object.AddComponent<PlayInFrame>(s, startAt);
  for (int frame = 0; frame < 54; ++frame) engine.Frame(kRecordedFrame);
  return player.playedAt;
}

// Seconds during which the recording is above a small level, in 10 ms windows.
double SoundingSeconds(const WavFile& wav) {
  const size_t window = static_cast<size_t>(wav.sampleRate / 100) * wav.channels;
  int loud = 0;
  for (size_t at = 0; at + window <= wav.samples.size(); at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double(wav.samples[i]) * wav.samples[i];
    if (std::sqrt(sum / window) > 0.01) ++loud;
  }
  return loud / 100.0;
}

// Rising zero crossings of the first channel per second of sounding time.
double Frequency(const WavFile& wav) {
  int rises = 0;
  float prev = 0;
  for (size_t f = 0; f < wav.Frames(); ++f) {
    float v = wav.samples[f * wav.channels];
    if (prev < -0.01f && v >= -0.01f && v > prev) ++rises;
    if (std::fabs(v) > 0.01f || prev < -0.01f) prev = v;
  }
  return rises / SoundingSeconds(wav);
}

// Game time of the first 10 ms window above a small level.
double Onset(const WavFile& wav) {
  const size_t window = static_cast<size_t>(wav.sampleRate / 100) * wav.channels;
  for (size_t at = 0; at + window <= wav.samples.size(); at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double(wav.samples[i]) * wav.samples[i];
    if (std::sqrt(sum / window) > 0.01)
      return static_cast<double>(at / wav.channels) / wav.sampleRate;
  }
  return -1;
}

TEST(AudioDevice, ACaptureRecordsWhatIsPlayedInGameTime) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    float volume;
    double startAt;  // game seconds
  };
  // One process records them one after another, each to its own file.
  const Case cases[] = {{"full", 1.0f, 0.0}, {"half", 0.5f, 0.0}, {"late", 1.0f, 0.4}};
  float peaks[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string path =
        testing::TempDir() + "zen_capture_" + std::to_string(getpid()) + "_" + c.name + ".wav";
    WavFile wav;
    std::string error;
    bool read = false;
    double playedAt = -1;
    {
      Engine engine;
      AudioOptions capture;
      capture.captureWavPath = path;
      engine.SetAudio(CreateAudioBackend(capture));
      ASSERT_TRUE(engine.Audio().IsReal()) << (Log::Lines().empty() ? "" : Log::Lines().back());
      playedAt = RecordTone(engine, c.volume, c.startAt);
      // Read while recording: the file is whole at any moment.
      read = WavFile::Read(path, wav, &error);
    }
    std::remove(path.c_str());
    ASSERT_TRUE(read) << error;
    // Exactly the 54 frames of game time, however long they took to run.
    EXPECT_EQ(wav.Frames(), static_cast<size_t>(std::llround(54 * double(kRecordedFrame) * kRate)));
    EXPECT_GT(wav.Rms(), 0.02f);
    EXPECT_NEAR(SoundingSeconds(wav), kToneSeconds, 0.02);  // once, not looped
    EXPECT_NEAR(Frequency(wav), kToneHz, kToneHz * 0.05);
    // Heard from the game time of the frame that played it: in the 10 ms window holding it.
    ASSERT_GE(playedAt, c.startAt);
    EXPECT_NEAR(Onset(wav), playedAt - 0.005, 0.0051) << "played at " << playedAt;
    peaks[k] = wav.Peak();
  }
  EXPECT_NEAR(peaks[1] / peaks[0], 0.5f, 0.05f);
}

}  // namespace
}  // namespace zen
