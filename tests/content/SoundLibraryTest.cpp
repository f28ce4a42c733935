/*
 * Judges the generated sounds by measuring their samples, with no reference recordings. The
 * helpers turn a clip, or a stretch of it, into floats and then measure the strength of a
 * frequency, the level over time, the overall level or the rate of zero crossings. The tests
 * combine these into bounds that describe a sound's character, such as a whistle's tone or a
 * loop's smooth join. They read the shared library, while the tests of seeding and of late sample
 * making also build libraries of their own.
 */
#include "content/sounds/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace zentoro {
namespace {

using ClipRef = SoundLibrary::ClipRef;

// Takes seconds, not sample indices. The end is clamped to the clip, so the default of 1e9 means
// up to the last sample, and a start past the end gives an empty vector.
std::vector<float> Samples(const zen::AudioClip& c, float from = 0, float to = 1e9f) {
  size_t a = static_cast<size_t>(from * c.SampleRate());
  size_t b = std::min(c.SampleCount(), static_cast<size_t>(to * c.SampleRate()));
  std::vector<float> out;
  for (size_t i = a; i < b; ++i) out.push_back(c.Sample(i));
  return out;
}

// Magnitude of one frequency in the signal (Goertzel).
double Power(const std::vector<float>& x, double hz, double rate) {
  const double w = 2 * 3.14159265358979 * hz / rate, k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    double s = v + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  // This is the squared magnitude and is not divided by the length, so compare it only between
  // frequencies of the same signal.
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The strongest frequency between lo and hi, in steps of `step` Hz.
double Strongest(const std::vector<float>& x, double rate, double lo, double hi, double step) {
  // Starting below zero lets the first frequency win at once. Ties keep the lower frequency, and
  // an empty signal returns lo.
  double best = lo, bestPower = -1;
  for (double f = lo; f <= hi; f += step)
    if (double p = Power(x, f, rate); p > bestPower) {
      bestPower = p;
      best = f;
    }
  return best;
}

// Level in consecutive windows of `seconds`.
std::vector<float> Envelope(const std::vector<float>& x, int rate, float seconds) {
  // At least one sample per window, or the loop below would never advance. One millisecond at
  // 44100 Hz gives 44 samples.
  const size_t w = std::max<size_t>(1, static_cast<size_t>(seconds * rate));
  std::vector<float> env;
  // A last window that is not full is dropped, so every level is a mean over the same number of
  // samples.
  for (size_t at = 0; at + w <= x.size(); at += w) {
    double sum = 0;
    for (size_t i = at; i < at + w; ++i) sum += double(x[i]) * x[i];
    env.push_back(static_cast<float>(std::sqrt(sum / w)));
  }
  return env;
}

float Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / x.size()));
}

// Zero crossings per second: a rough measure of how bright a noisy sound is.
double CrossingRate(const std::vector<float>& x, int rate) {
  int n = 0;
  // Zero counts as positive. A pure tone crosses twice per cycle, so 100 Hz reads as about 200.
  for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return n * double(rate) / x.size();
}

const SoundLibrary& Library() {
  return *SoundLibrary::Shared();
}

TEST(SoundLibrary, EverySoundIsThereAudibleUnclippedAndLevelled) {
  const std::set<std::string> expected = {
      "AirHorns",    "BallKick",   "Bounce",     "ButtonClick",   "Coins",
      "CrowdCheer",  "CrowdGroan", "EndWhistle", "FanDrums",      "FrameKnock",
      "GoalFanfare", "KeeperThud", "Kick",       "MatchAmbience", "MenuMusic",
      "Multiplier",  "NetSwish",   "PostClang",  "Select",        "StartWhistle"};
  const auto names = Library().SoundNames();
  // Comparing whole sets catches an extra sound as well as a missing one.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  for (const std::string& name : names) {
    const auto& clips = Library().Clips(name);
    ASSERT_FALSE(clips.empty()) << name;
    for (const ClipRef& c : clips) {
      SCOPED_TRACE(c->Name());
      ASSERT_GT(c->SampleCount(), 0u);
      EXPECT_LE(c->Peak(), 0.9f);  // headroom: nothing reaches full scale
      // Levelled: no sound is many times louder or quieter than the others.
      EXPECT_GE(c->Rms(), 0.06f);
      EXPECT_LE(c->Rms(), 0.22f);
    }
  }
  // An unknown name must give an empty list, not an exception.
  EXPECT_TRUE(Library().Clips("NoSuchSound").empty());
}

TEST(SoundLibrary, TheSeedDecidesTheSamples) {
  SoundLibrary again(Library().Seed());
  SoundLibrary other(Library().Seed() + 1);
  for (const char* name : {"CrowdCheer", "Kick", "MatchAmbience"}) {
    SCOPED_TRACE(name);
    const auto& a = Library().Clips(name)[0]->Pcm16Samples();
    const auto& b = again.Clips(name)[0]->Pcm16Samples();
    const auto& c = other.Clips(name)[0]->Pcm16Samples();
    // The four-iterator form compares lengths too, so a clip that is merely a prefix of the other
    // does not pass as equal.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    EXPECT_FALSE(std::equal(a.begin(), a.end(), c.begin(), c.end()));
  }
}

TEST(SoundLibrary, WhistlesArePeaWhistles) {
  for (const char* name : {"StartWhistle", "EndWhistle"})
    for (const ClipRef& c : Library().Clips(name)) {
      SCOPED_TRACE(c->Name());
      const auto blast = Samples(*c, 0.1f, 0.25f);  // inside the first blast of either
      const double tone = Strongest(blast, c->SampleRate(), 1000, 8000, 20);
      EXPECT_GE(tone, 2500);
      EXPECT_LE(tone, 3500);
      // The pea's trill: the level flutters tens of times a second.
      auto env = Envelope(blast, c->SampleRate(), 0.001f);
      // One level per millisecond makes a signal of 1000 values per second, hence the rate given
      // to Strongest below. The mean goes first, because a constant offset would leak into the low
      // frequencies and could drown the trill.
      float mean = 0;
      for (float v : env) mean += v / env.size();
      for (float& v : env) v -= mean;
      const double trill = Strongest(env, 1000, 5, 120, 1);
      EXPECT_GE(trill, 20);
      EXPECT_LE(trill, 45);
    }
  // Full time is three blasts.
  for (const ClipRef& c : Library().Clips("EndWhistle")) {
    SCOPED_TRACE(c->Name());
    const auto env = Envelope(Samples(*c), c->SampleRate(), 0.01f);
    const float top = *std::max_element(env.begin(), env.end());
    int blasts = 0;
    bool on = false;
    for (float v : env) {
      if (!on && v > 0.3f * top) ++blasts;
      // Two thresholds keep the flutter from splitting a blast. With a top of 1, the levels 0.05,
      // 0.5, 0.2, 0.4, 0.05 count as one blast: it starts at 0.5, survives 0.2 because that is
      // still above 0.1, and ends at the last value.
      on = v > (on ? 0.1f : 0.3f) * top;
    }
    EXPECT_EQ(blasts, 3);
  }
}

TEST(SoundLibrary, ImpactsHaveTheirCharacter) {
  // A kick and a keeper's save are thumps: most of their energy is low.
  for (const char* name : {"Kick", "KeeperThud", "Bounce"})
    for (const ClipRef& c : Library().Clips(name)) {
      SCOPED_TRACE(c->Name());
      auto x = Samples(*c);
      std::vector<float> low(x.size());
      float a = 0, b = 0;
      // Smoothing factor of a one-pole low-pass at 250 Hz, about 0.035 at a rate of 44100. The
      // loop runs two such stages in a row, a feeding b, for a steeper cut.
      const float k = 1 - std::exp(-2 * 3.14159f * 250 / c->SampleRate());
      for (size_t i = 0; i < x.size(); ++i) {
        a += k * (x[i] - a);
        b += k * (a - b);
        low[i] = b;
      }
      EXPECT_GT(Rms(low) / Rms(x), 0.5f);
      EXPECT_LT(c->Length(), 0.5f);
    }
  // A post rings with partials that are not whole multiples of each other.
  for (const ClipRef& c : Library().Clips("PostClang")) {
    SCOPED_TRACE(c->Name());
    // Leaves out the first 50 ms, so the strike itself does not weigh on the partials.
    const auto ring = Samples(*c, 0.05f, 0.6f);
    const double first = Strongest(ring, c->SampleRate(), 200, 8000, 5);
    double second = 0, secondPower = -1;
    // The second search skips 150 Hz on either side of the first peak, or that peak's own flank
    // would win again.
    for (double f = 200; f <= 8000; f += 5)
      if (std::fabs(f - first) > 150)
        if (double p = Power(ring, f, c->SampleRate()); p > secondPower) {
          secondPower = p;
          second = f;
        }
    const double ratio = std::max(first, second) / std::min(first, second);
    // Distance from the nearest whole number: a ratio of 2.76 gives 0.24 and passes, while 2.05
    // gives 0.05 and fails.
    EXPECT_GT(std::fabs(ratio - std::round(ratio)), 0.15) << first << " Hz and " << second << " Hz";
  }
}

TEST(SoundLibrary, CrowdsSwellAndTheGroanIsDarkerThanTheCheer) {
  for (const char* name : {"CrowdCheer", "CrowdGroan"})
    for (const ClipRef& c : Library().Clips(name)) {
      SCOPED_TRACE(c->Name());
      const auto env = Envelope(Samples(*c), c->SampleRate(), 0.1f);
      // Index of the loudest window of 0.1 s, so 2 means that the peak comes no sooner than 0.2 s
      // into the clip.
      const size_t top = std::max_element(env.begin(), env.end()) - env.begin();
      EXPECT_GE(top, 2u);                      // it swells up...
      EXPECT_LT(env.back(), 0.3f * env[top]);  // ...and dies away
    }
  const auto cheer = Library().Clips("CrowdCheer")[0];
  const auto groan = Library().Clips("CrowdGroan")[0];
  EXPECT_GT(CrossingRate(Samples(*cheer), cheer->SampleRate()),
            1.5 * CrossingRate(Samples(*groan), groan->SampleRate()));
}

TEST(SoundLibrary, LoopsJoinWithoutASeam) {
  for (const char* name : {"MatchAmbience", "MenuMusic"}) {
    const ClipRef& c = Library().Clips(name)[0];
    SCOPED_TRACE(name);
    const auto x = Samples(*c);
    const size_t n = x.size();
    // This also makes sure there are enough samples for the indexing below.
    ASSERT_GT(c->Length(), 5.0f);
    // How far each sample is from the straight line through the two before it; at the join
    // the last two samples lead into the first two like any other neighbours do.
    std::vector<float> errors;
    for (size_t i = 2; i < n; ++i) errors.push_back(std::fabs(x[i] - (2 * x[i - 1] - x[i - 2])));
    std::sort(errors.begin(), errors.end());
    // The 99th percentile: of 1000 sorted errors this is number 990, with nine after it. A few
    // sharp attacks inside the clip therefore do not loosen the bound much.
    const float usual = errors[errors.size() * 99 / 100];
    EXPECT_LE(std::fabs(x[0] - (2 * x[n - 1] - x[n - 2])), usual);
    // Two predictions span the join, one for each of the first two samples. This one uses the last
    // sample and the first.
    EXPECT_LE(std::fabs(x[1] - (2 * x[0] - x[n - 1])), usual);
    // What rings past the end is heard at the start.
    EXPECT_GT(Rms(Samples(*c, 0, 0.01f)), 0.1f * c->Rms());
  }
  // The murmur holds its level across the join.
  const ClipRef& amb = Library().Clips("MatchAmbience")[0];
  const float end = Rms(Samples(*amb, amb->Length() - 0.2f));
  const float start = Rms(Samples(*amb, 0, 0.2f));
  EXPECT_GT(start / end, 0.7f);
  EXPECT_LT(start / end, 1.4f);
}

TEST(SoundLibrary, ClipsKnowTheirLengthBeforeTheirSamplesAreMade) {
  // A library of its own, since other tests may already have made the samples of the shared one.
  SoundLibrary fresh(Library().Seed());
  struct Case {
    const char* sound;
    SoundBuffer (*recipe)(SynthRandom&, int);
  };
  const Case cases[] = {
      {"StartWhistle", &SoundRecipes::StartWhistle},
      {"EndWhistle", &SoundRecipes::EndWhistle},
      {"Kick", &SoundRecipes::Kick},
      {"BallKick", &SoundRecipes::BallKick},
      {"Bounce", &SoundRecipes::Bounce},
      {"NetSwish", &SoundRecipes::NetSwish},
      {"PostClang", &SoundRecipes::PostClang},
      {"FrameKnock", &SoundRecipes::FrameKnock},
      {"KeeperThud", &SoundRecipes::KeeperThud},
      {"CrowdCheer", &SoundRecipes::CrowdCheer},
      {"CrowdGroan", &SoundRecipes::CrowdGroan},
      {"GoalFanfare", &SoundRecipes::GoalFanfare},
      {"Multiplier", &SoundRecipes::MultiplierRise},
      {"MatchAmbience", &SoundRecipes::MatchAmbience},
      {"MenuMusic", &SoundRecipes::MenuMusic},
      {"AirHorns", &SoundRecipes::AirHorns},
      {"FanDrums", &SoundRecipes::FanDrums},
      {"ButtonClick", &SoundRecipes::ButtonClick},
      {"Coins", &SoundRecipes::Coins},
      {"Select", &SoundRecipes::Select},
  };
  // Catches a sound that was added to the library but not to this table.
  EXPECT_EQ(std::size(cases), fresh.SoundNames().size());
  for (const Case& c : cases) {
    const auto& clips = fresh.Clips(c.sound);
    ASSERT_FALSE(clips.empty()) << c.sound;
    for (size_t v = 0; v < clips.size(); ++v) {
      SCOPED_TRACE(clips[v]->Name());
      EXPECT_FALSE(clips[v]->IsPrepared());  // nothing made yet
      // The seed is unrelated to the library's. The declared length can only match if a recipe's
      // length does not hang on its random draws.
      SynthRandom rng(1);
      const SoundBuffer made = c.recipe(rng, static_cast<int>(v));
      EXPECT_EQ(clips[v]->SampleCount(), made.Size());
      EXPECT_EQ(clips[v]->SampleRate(), made.Rate());
    }
  }
  fresh.Prepare();
  for (const auto& name : fresh.SoundNames())
    for (const ClipRef& c : fresh.Clips(name)) EXPECT_TRUE(c->IsPrepared()) << c->Name();
}

}  // namespace
}  // namespace zentoro
