#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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

// Capture runs in a fresh process: OpenAL Soft reads its driver settings once per process.
constexpr float kToneSeconds = 0.4f;
constexpr float kToneHz = 440.0f;
constexpr int kRate = 44100;

[[noreturn]] void RecordToneAndExit(const std::string& wavPath, float volume) {
  {
    Log::SetEcho(false);
    Engine engine;
    AudioOptions capture;
    capture.captureWavPath = wavPath;
    engine.SetAudio(CreateAudioBackend(capture));
    if (!engine.Audio().IsReal()) std::_Exit(3);
    std::vector<float> tone(static_cast<size_t>(kToneSeconds * kRate));
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] = 0.5f * std::sin(6.2831853f * kToneHz * static_cast<float>(i) / kRate);
    AudioSource& s = Scene::Active().CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(std::make_shared<const AudioClip>("tone", std::move(tone), kRate));
    s.SetVolume(volume);
    s.Play();
    // The wave writer mixes in real time; leave it time to record the whole clip.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    engine.SetAudio(nullptr);  // closes the device, which completes the file
  }
  std::exit(0);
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

TEST(AudioDevice, WaveCaptureRecordsWhatIsPlayed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The path must be the same in the re-run child, so it travels in the environment.
  if (!std::getenv("ZEN_TEST_CAPTURE_DIR"))
    setenv("ZEN_TEST_CAPTURE_DIR",
           (testing::TempDir() + "zen_capture_" + std::to_string(getpid())).c_str(), 1);
  const std::string base = std::getenv("ZEN_TEST_CAPTURE_DIR");

  struct Case {
    const char* name;
    float volume;
  };
  const Case cases[] = {{"full", 1.0f}, {"half", 0.5f}};
  // Only the recordings run in child processes; a re-run child skips every other recording,
  // so nothing else may happen between them.
  for (const Case& c : cases)
    EXPECT_EXIT(RecordToneAndExit(base + "_" + c.name + ".wav", c.volume),
                testing::ExitedWithCode(0), "")
        << c.name;
  float peaks[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(cases[k].name);
    const std::string path = base + "_" + cases[k].name + ".wav";
    WavFile wav;
    std::string error;
    bool read = WavFile::Read(path, wav, &error);
    std::remove(path.c_str());
    std::remove((path + ".alsoft.conf").c_str());
    ASSERT_TRUE(read) << error;
    EXPECT_GT(wav.Frames(), static_cast<size_t>(wav.sampleRate / 2));
    EXPECT_GT(wav.Rms(), 0.02f);
    EXPECT_NEAR(SoundingSeconds(wav), kToneSeconds, 0.06);  // once, not looped
    EXPECT_NEAR(Frequency(wav), kToneHz, kToneHz * 0.05);
    peaks[k] = wav.Peak();
  }
  EXPECT_NEAR(peaks[1] / peaks[0], 0.5f, 0.05f);
  unsetenv("ZEN_TEST_CAPTURE_DIR");
}

}  // namespace
}  // namespace zen
