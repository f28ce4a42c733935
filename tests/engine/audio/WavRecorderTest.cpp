/*
 * Checks that a WAV recording can be read back whole while it is still being written, and that a
 * recording driven by game time gets exactly as many frames as that time is worth. The first tests
 * append to a WavRecorder directly. The last one hands a recorder to GameTimeRecording along with
 * a mixer that numbers its frames, advances it by various frame times and compares both the count
 * and the numbers in the file.
 */
#include "engine/audio/WavRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/GameTimeRecording.h"
#include "engine/audio/WavFile.h"

namespace zen {
namespace {

std::string TempWav(const std::string& name) {
  return testing::TempDir() + "zen_rec_" + std::to_string(getpid()) + "_" + name + ".wav";
}

// A failed read is reported but the function still returns, since the ASSERT macros can't be used
// in a function that returns a value.
WavFile ReadBack(const std::string& path) {
  WavFile wav;
  std::string error;
  EXPECT_TRUE(WavFile::Read(path, wav, &error)) << error;
  return wav;
}

TEST(WavRecorder, TheFileHoldsWhatWasAppendedAtEveryMoment) {
  const std::string path = TempWav("steps");
  std::string error;
  auto recorder = WavRecorder::Create(path, 8000, 2, &error);
  ASSERT_NE(recorder, nullptr) << error;
  EXPECT_EQ(ReadBack(path).Frames(), 0u);  // valid before anything was recorded

  std::vector<float> written;
  for (int piece = 0; piece < 3; ++piece) {
    std::vector<float> frames;
    // One ramp runs on across the pieces (10, 12 and 14 samples), so a lost, repeated or misplaced
    // piece changes the result.
    for (int i = 0; i < 2 * (5 + piece); ++i) frames.push_back(0.01f * (written.size() + i) - 0.3f);
    // Append counts frames, and a stereo frame is two samples.
    ASSERT_TRUE(recorder->Append(frames.data(), frames.size() / 2));
    written.insert(written.end(), frames.begin(), frames.end());
    // Read while the recorder is still open, as a game stopped at this point would leave it.
    WavFile wav = ReadBack(path);
    EXPECT_EQ(wav.sampleRate, 8000);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.samples, written) << "after piece " << piece;
  }
  EXPECT_EQ(recorder->Frames(), written.size() / 2);
  recorder.reset();
  EXPECT_EQ(ReadBack(path).samples, written);
  std::remove(path.c_str());
}

TEST(WavRecorder, AFileThatCannotBeMadeIsRefusedWithTheReason) {
  std::string error;
  const std::string path = testing::TempDir() + "zen-no-such-folder/take.wav";
  EXPECT_EQ(WavRecorder::Create(path, 44100, 2, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // A sample rate of 0 is refused as well, with a reason.
  EXPECT_EQ(WavRecorder::Create(TempWav("bad"), 0, 2, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A mixer whose every frame carries its own number, so lost or repeated frames show.
struct CountingMix {
  // A float counts whole numbers exactly up to 16777216, far above the 441000 or so frames of the
  // longest case.
  float next = 0;
  void operator()(float* out, size_t frames) {
    for (size_t f = 0; f < frames; ++f, next += 1) out[2 * f] = out[2 * f + 1] = next;
  }
};

TEST(GameTimeRecording, RecordsExactlyTheFramesOfTheGameTimeThatPassed) {
  struct Case {
    const char* name;
    std::vector<double> frameTimes;  // repeated until `seconds` have passed
    double seconds;
  };
  const Case cases[] = {
      {"sixty a second", {1.0 / 60}, 3.0},
      {"the game's float frame", {static_cast<double>(1.0f / 60.0f)}, 10.0},
      {"uneven frames", {0.001, 0.1, 0.0333, 0.017}, 2.0},
      {"a long hitch", {0.5}, 1.0},  // more than one mixing block at a time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempWav("clock");
    std::string error;
    auto recorder = WavRecorder::Create(path, 44100, 2, &error);
    ASSERT_NE(recorder, nullptr) << error;
    CountingMix counter;
    GameTimeRecording recording([&counter](float* out, size_t n) { counter(out, n); },
                                std::move(recorder));
    double time = 0;
    // The small slack keeps rounding in the summed time from adding one more frame.
    for (size_t i = 0; time < c.seconds - 1e-9; ++i) {
      const double dt = c.frameTimes[i % c.frameTimes.size()];
      recording.Advance(dt);
      time += dt;
    }
    recording.Advance(0);
    recording.Advance(-1);  // a clock that stepped back adds nothing
    // The total is rounded, not each step: 0.001 s is worth 44.1 frames, so the fraction has to
    // carry over from one Advance to the next.
    const auto expected = static_cast<size_t>(std::llround(time * 44100));
    EXPECT_EQ(recording.Recorder().Frames(), expected);
    WavFile wav = ReadBack(path);
    ASSERT_EQ(wav.Frames(), expected);
    // Looking at every 997th frame is enough to catch a slip before it, because one lost or
    // repeated frame shifts every later number.
    for (size_t f = 0; f < wav.Frames(); f += 997)
      ASSERT_EQ(wav.samples[2 * f], static_cast<float>(f)) << "frame " << f;
    std::remove(path.c_str());
  }
}

}  // namespace
}  // namespace zen
