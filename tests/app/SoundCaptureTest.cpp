#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameRun.h"
#include "engine/audio/WavFile.h"

namespace {

using SoundCapture = GameRun;

// Root mean square of the recording between two times (seconds).
float RmsBetween(const zen::WavFile& wav, double from, double to) {
  size_t a = static_cast<size_t>(from * wav.sampleRate) * wav.channels;
  size_t b = std::min(wav.samples.size(), static_cast<size_t>(to * wav.sampleRate) * wav.channels);
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += wav.samples[i] * wav.samples[i];
  return static_cast<float>(std::sqrt(sum / (b - a)));
}

TEST_F(SoundCapture, AScriptedShotRecordsTheKickOverTheCrowd) {
  // The same seed and stretch of play, once with a kick released at 3.0 s and
  // once without: the kick's sounds stand out of the match's murmur.
  ASSERT_EQ(Play("kick_once.txt", "--mode tournament --seed 5 --audio-capture kick.wav"), 0)
      << Log();
  ASSERT_EQ(Play("no_kick.txt", "--mode tournament --seed 5 --audio-capture calm.wav"), 0) << Log();
  zen::WavFile kick, calm;
  std::string error;
  ASSERT_TRUE(zen::WavFile::Read(Path("kick.wav"), kick, &error)) << error << "\n" << Log();
  ASSERT_TRUE(zen::WavFile::Read(Path("calm.wav"), calm, &error)) << error;
  ASSERT_GT(kick.Frames(), static_cast<size_t>(kick.sampleRate * 7 / 2));
  float murmur = RmsBetween(calm, 3.0, 3.5);
  float shot = RmsBetween(kick, 3.0, 3.5);
  EXPECT_GT(murmur, 0.001f);  // the match loop plays in both
  EXPECT_GT(shot, 2.0f * murmur) << "murmur " << murmur << ", kick " << shot;
}

TEST_F(SoundCapture, WithTheSoundSwitchedOffNothingPlays) {
  // First start makes the record; switch its sound off the way the pause menu would save it.
  ASSERT_EQ(Zentoro("--headless --mode tournament --script /dev/null"), 0) << Log();
  ASSERT_EQ(Zentoro("prefs get PlayerData"), 0) << Log();
  std::string record = Log();
  while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
  auto at = record.find("\"m_SoundOption\":true");
  ASSERT_NE(at, std::string::npos) << record;
  record.replace(at, 20, "\"m_SoundOption\":false");
  std::ofstream(Path("record.json")) << record;
  ASSERT_EQ(Zentoro("prefs set PlayerData \"$(cat record.json)\""), 0) << Log();

  ASSERT_EQ(Play("kick_once.txt", "--mode tournament --seed 5 --audio-capture quiet.wav"), 0)
      << Log();
  zen::WavFile wav;
  std::string error;
  ASSERT_TRUE(zen::WavFile::Read(Path("quiet.wav"), wav, &error)) << error;
  ASSERT_GT(wav.Frames(), static_cast<size_t>(wav.sampleRate));
  EXPECT_LT(wav.Peak(), 1e-4f);
}

}  // namespace
