/*
 * Synthesizes the sounds sample by sample from oscillators, filtered noise and decaying sines. A
 * recipe makes its buffer, adds layers into it with the helpers, may run reverb or echo over the
 * sum, and sets the level last: one-shots through Finish, the two loops through Normalize alone,
 * because a fade would open a gap at the seam. Crowds take a longer path, where RenderVoice adds
 * raw voices to one bus per vowel and MixBuses filters those buses into the output. Apart from the
 * breath noise, randomness comes from the caller's SynthRandom, so the number and order of draws
 * are part of the result: one extra draw changes what follows it.
 */
#include "content/sounds/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sounds/Biquad.h"
#include "engine/core/Maths.h"

namespace zentoro {

namespace {

using zen::kPi;
constexpr float kTau = 6.28318531f;

// Equal temperament with note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives 880
// Hz.
float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
// An S-curve from 0 to 1 with no slope at either end: 0.25 gives 0.156 and 0.5 gives 0.5.
// Envelopes rely on the clamp, since they pass in times before the start or after the end and
// expect exactly 0 or 1.
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// Band-limited step correction for the saw and square oscillators.
float PolyBlep(float t, float dt) {
  // `t` is the phase since the last jump and `dt` the phase step. Within one step after the jump
  // the result climbs from -1 to 0, and within one step before it from 0 to 1. Callers keep `dt`
  // at 0.5 or less so the two zones do not overlap; a `dt` of 0 matches neither test, so nothing
  // is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The ramp falls from 1 to -1 when the phase wraps. Subtracting the correction brings both sides
// to 0 at that point, which rounds off the step and reduces aliasing. One subtraction is enough to
// wrap because the step is at most 0.5, a limit that callers of Step must apply themselves.
struct Saw {
  float phase = 0;
  float Next(float hz, float rate) { return Step(std::min(hz / rate, 0.5f)); }
  // One sample with the phase increment `dt` (hz / rate) already worked out.
  float Step(float dt) {
    phase += dt;
    if (phase >= 1) phase -= 1;
    return 2 * phase - 1 - PolyBlep(phase, dt);
  }
};

// There are two jumps per cycle, up at phase 0 and down at 0.5, so the correction is added for the
// first and subtracted for the second. `half` is the phase measured from the falling jump: phase
// 0.7 becomes 1.2 and wraps to 0.2.
struct Square {
  float phase = 0;
  float Next(float hz, float rate) {
    float dt = std::min(hz / rate, 0.5f);
    phase += dt;
    if (phase >= 1) phase -= 1;
    float v = phase < 0.5f ? 1.0f : -1.0f;
    float half = phase + 0.5f;
    if (half >= 1) half -= 1;
    return v + PolyBlep(phase, dt) - PolyBlep(half, dt);
  }
};

// Pink-ish noise from white (three one-pole sections).
struct Pink {
  // Filter memory from sample to sample; `b0` forgets slowest and carries the low end, `b2`
  // forgets fastest. One Pink must therefore serve one continuous signal.
  float b0 = 0, b1 = 0, b2 = 0;
  float Next(float white) {
    b0 = 0.99765f * b0 + white * 0.0990460f;
    b1 = 0.96300f * b1 + white * 0.2965164f;
    b2 = 0.57000f * b2 + white * 1.0526913f;
    return (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
  }
};

// A value in [-1, 1] that wanders smoothly, changing course `hz` times a second.
class Wander {
 public:
  // `rate` is how often Next is called, not necessarily the sample rate: callers that step once
  // per block pass rate / kBlock. `hz` must not exceed it, as Next wraps at most once per call.
  // Construction already draws the first two targets from `rng`, which is kept by reference and
  // must outlive this object.
  Wander(SynthRandom& rng, float hz, float rate)
      : rng_(rng), step_(hz / rate), a_(rng.Noise()), b_(rng.Noise()) {}
  float Next() {
    t_ += step_;
    if (t_ >= 1) {
      t_ -= 1;
      a_ = b_;
      b_ = rng_.Noise();
    }
    // A raised cosine from 0 to 1 that is flat at both ends, so the curve has no corner where one
    // target hands over to the next.
    float w = 0.5f - 0.5f * std::cos(kPi * t_);
    return a_ + (b_ - a_) * w;
  }

 private:
  SynthRandom& rng_;
  float step_, a_, b_, t_ = 0;
};

// A small Schroeder reverb: four damped combs into two all-passes. `size` scales the
// delays (1 is a mid-size hall, 2 an open stadium).
class Reverb {
 public:
  // `feedback` has to stay below 1 for the tail to die away. Only the comb delays grow with
  // `size`: at 1.6 the 29.7 ms comb repeats after about 47.5 ms. Their unrelated lengths keep the
  // echoes from piling up at the same moments, and the added sample keeps a buffer from being
  // empty.
  Reverb(int rate, float size, float feedback, float damp, float wet)
      : feedback_(feedback), damp_(damp), wet_(wet) {
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    const float passMs[2] = {5.0f, 1.7f};
    for (int i = 0; i < 4; ++i) {
      combs_[i].size = static_cast<size_t>(combMs[i] * size * rate / 1000) + 1;
      combs_[i].buf.assign(combs_[i].size, 0.0f);
    }
    for (int i = 0; i < 2; ++i) {
      passes_[i].size = static_cast<size_t>(passMs[i] * rate / 1000) + 1;
      passes_[i].buf.assign(passes_[i].size, 0.0f);
    }
  }
  float Process(float x) {
    float sum = 0;
    for (auto& c : combs_) {
      float& slot = c.buf[c.at];
      const float y = slot;
      // A low-pass inside the feedback loop: the larger `damp_` is, the faster the high notes fade
      // compared with the low ones. `y` was copied from the slot first because the slot is
      // overwritten next.
      c.state = y + damp_ * (c.state - y);
      slot = x + c.state * feedback_;
      if (++c.at == c.size) c.at = 0;
      sum += y;
    }
    float y = sum * 0.25f;
    // The all-passes smear the comb echoes into a denser tail. The slot has to be written before
    // `y` is replaced, since it stores the stage's input.
    for (auto& p : passes_) {
      float& slot = p.buf[p.at];
      const float b = slot;
      slot = y + b * 0.5f;
      if (++p.at == p.size) p.at = 0;
      y = b - y;
    }
    // The dry signal passes at full level and without delay; `wet_` only sets how much tail is
    // added.
    return x + wet_ * y;
  }

 private:
  struct Comb {
    std::vector<float> buf;
    size_t at = 0, size = 0;
    float state = 0;
  };
  struct Pass {
    std::vector<float> buf;
    size_t at = 0, size = 0;
  };
  std::array<Comb, 4> combs_;
  std::array<Pass, 2> passes_;
  float feedback_, damp_, wet_;
};

// A single echo with feedback (stadium slap-back, the tune's dotted echo).
class Echo {
 public:
  // A delay shorter than one sample still gets a one-element buffer, so Process can index it.
  // Repeats start at `wet` and shrink by `feedback`: 0.3 and 0.25 give echoes at 0.3, 0.075 and so
  // on.
  Echo(int rate, float seconds, float feedback, float wet)
      : buf_(std::max<size_t>(1, static_cast<size_t>(seconds * rate)), 0.0f),
        feedback_(feedback),
        wet_(wet) {}
  float Process(float x) {
    float y = buf_[at_];
    buf_[at_] = x + y * feedback_;
    if (++at_ == buf_.size()) at_ = 0;
    return x + wet_ * y;
  }

 private:
  std::vector<float> buf_;
  size_t at_ = 0;
  float feedback_, wet_;
};

// Formant filter bank of one vowel: the crowd's voices are shaped by the mouth, so a bus of
// voices singing the same vowel needs the filters only once.
class Vowel {
 public:
  // `vowel` indexes the table directly and must be 0 to 3. `scale` shifts the formants together,
  // so 1.08 moves the first one of "ah" from 730 to about 788 Hz.
  Vowel(int vowel, float rate, float scale) {
    static const float kFormants[4][3] = {
        {730, 1090, 2440},  // "ah"
        {530, 1840, 2480},  // "eh"
        {570, 840, 2410},   // "oh"
        {300, 870, 2240},   // "oo"
    };
    const float* f = kFormants[vowel];
    f1_ = Biquad::BandPass(rate, f[0] * scale, 4);
    f2_ = Biquad::BandPass(rate, f[1] * scale, 6);
    f3_ = Biquad::BandPass(rate, f[2] * scale, 8);
  }
  // The three filters run side by side on the same input, not in a chain. They hold state, so a
  // Vowel belongs to a single bus.
  float Process(float x) { return f1_.Process(x) + 0.5f * f2_.Process(x) + 0.25f * f3_.Process(x); }

 private:
  Biquad f1_, f2_, f3_;
};

// One voice of a crowd, shouting or talking.
struct VoiceSpec {
  // Times are in seconds; attack, hold and release follow each other from `onset`. Recipes set
  // only the fields they care about, so changing a default here changes those that leave it alone.
  float onset = 0, attack = 0.2f, hold = 1, release = 0.5f;
  float f0 = 200;
  float rise = 0;  // pitch change over the first 0.3 s, as a fraction
  float fall = 0;  // pitch change over the whole voice, as a fraction
  float vibratoHz = 5, vibratoDepth = 0.02f;
  float gain = 1;
  float syllableHz = 0;  // > 0: talking, the level comes and goes with the syllables
};

// Buses of crowd voices, one per vowel. The breath in the voices is one noise per bus, as
// loud as the voices' summed power (`breath`), rather than one noise per voice.
struct CrowdBuses {
  // `size` must equal the length of the buffer later given to MixBuses, which indexes both with
  // the same counter.
  explicit CrowdBuses(size_t n) : size(n) {}
  // A bus gets its memory when a voice first needs it. An empty bus therefore means that nobody
  // sang the vowel, and MixBuses skips it.
  void Use(int vowel) {
    if (bus[vowel].empty()) {
      bus[vowel].assign(size, 0.0f);
      breath[vowel].assign(size, 0.0f);
    }
  }
  size_t size;
  std::vector<float> bus[4];
  std::vector<float> breath[4];
};

void RenderVoice(CrowdBuses& buses, int vowel, float rate, const VoiceSpec& v, SynthRandom& rng,
                 bool wrap) {
  // Adds one voice to its vowel's bus as an unfiltered saw, with its breath recorded as power.
  // Pitch and level are recomputed once per block, while the oscillator runs at every sample.
  // Without `wrap` the onset must not be negative, and what runs past the end is dropped.
  buses.Use(vowel);
  std::vector<float>& bus = buses.bus[vowel];
  std::vector<float>& breath = buses.breath[vowel];
  const float total = v.attack + v.hold + v.release;
  const long n = static_cast<long>(total * rate);
  const long size = static_cast<long>(bus.size());
  long at = std::lround(v.onset * rate);
  // The double modulo also brings a negative start into range: -5 on a ring of 100 samples becomes
  // 95.
  if (wrap) at = ((at % size) + size) % size;
  Saw saw;
  // A random start phase keeps voices of similar pitch from lining up into one buzz.
  saw.phase = rng.Uniform();
  constexpr int kBlock = 32;  // pitch and level change at this control rate
  Wander level(rng, 3.0f, rate / kBlock), drift(rng, 2.0f, rate / kBlock);
  const float vibPhase = rng.Range(0.0f, kTau), syllPhase = rng.Range(0.0f, kTau);
  for (long i = 0; i < n; i += kBlock) {
    const float t = i / rate;
    // The level rises over the attack, holds, then decays with a time constant of 0.3 times the
    // release. At the end of the release it is down to exp(-3.33), about 3.6 percent, and the
    // voice stops there.
    const float env = t < v.attack ? Smooth(t / v.attack)
                      : t < v.attack + v.hold
                          ? 1.0f
                          : std::exp(-(t - v.attack - v.hold) / (0.3f * v.release));
    const float syll =
        v.syllableHz > 0 ? 0.5f + 0.5f * std::sin(kTau * v.syllableHz * t + syllPhase) : 1.0f;
    const float amp = v.gain * env * syll * (1 + 0.3f * level.Next());
    // The rise is complete after 0.3 s, while the fall spreads over the whole voice. Leaving out
    // vibrato and drift, 200 Hz with rise 0.1 and fall 0.3 over 2 s is about 210 Hz at 0.3 s and
    // 154 Hz at the end.
    const float hz = v.f0 * (1 + v.rise * std::min(1.0f, t / 0.3f)) * (1 - v.fall * t / total) *
                     (1 + v.vibratoDepth * std::sin(kTau * v.vibratoHz * t + vibPhase)) *
                     (1 + 0.015f * drift.Next());
    // Powers of independent noises add, but their amplitudes do not, so breath is summed as
    // amplitude squared and MixBuses takes the root. Two voices at amplitude 1 give 0.24, a noise
    // level of 0.49 rather than twice 0.35.
    const float dt = std::min(hz / rate, 0.5f), power = 0.12f * amp * amp;
    for (long k = i; k < std::min(n, i + kBlock); ++k, ++at) {
      if (at >= size) {
        if (!wrap) return;
        at = 0;
      }
      bus[static_cast<size_t>(at)] += amp * saw.Step(dt);
      breath[static_cast<size_t>(at)] += power;
    }
  }
}

// Mixes the voice buses through their vowels into `out`.
void MixBuses(CrowdBuses& buses, SoundBuffer& out, float gain, bool circular) {
  for (int vowel = 0; vowel < 4; ++vowel) {
    auto& bus = buses.bus[vowel];
    if (bus.empty()) continue;
    const auto& breath = buses.breath[vowel];
    // A fixed seed per vowel gives the buses different noise and leaves the recipe's generator
    // untouched.
    SynthRandom noise(static_cast<uint64_t>(vowel + 1));
    // The breath is added into the bus itself, so a set of buses can be mixed only once; a second
    // call would add it again.
    for (size_t i = 0; i < bus.size(); ++i) bus[i] += std::sqrt(breath[i]) * noise.Noise();
    Vowel filter(vowel, static_cast<float>(out.Rate()), 1.08f);
    // The extra pass leaves the filter in the state it has at the end of the loop, so the first
    // output sample follows on from the last.
    if (circular)
      for (float x : bus) filter.Process(x);
    for (size_t i = 0; i < out.Size(); ++i) out[i] += gain * filter.Process(bus[i]);
  }
}

// Clapping hands: short noise bursts at `perSecond(t)`, band-limited like palms.
template <class Density>
void AddApplause(SoundBuffer& out, SynthRandom& rng, float from, float to, Density perSecond,
                 float gain, bool wrap) {
  // The claps get a buffer of their own so that the filters below shape them without touching what
  // `out` already holds.
  SoundBuffer claps(out.Rate(), out.Seconds());
  const float rate = static_cast<float>(out.Rate());
  const long size = static_cast<long>(claps.Size());
  for (long i = static_cast<long>(from * rate); i < static_cast<long>(to * rate); ++i) {
    // A clap starts at a sample with probability density / rate: 40 claps a second at 20000
    // samples a second gives 0.002. One number is drawn per sample whether or not a clap starts.
    if (rng.Uniform() >= perSecond(i / rate) / rate) continue;
    float a = rng.Range(0.3f, 1.0f);
    // A burst lasts 12 ms with a 2.5 ms time constant, so it has fallen to about 0.8 percent when
    // it is cut.
    for (int k = 0; k < static_cast<int>(0.012f * rate); ++k) {
      long at = wrap ? (i + k) % size : i + k;
      if (at >= size) break;
      claps[static_cast<size_t>(at)] += a * rng.Noise() * std::exp(-k / (0.0025f * rate));
    }
  }
  Biquad band = Biquad::BandPass(rate, 1600, 0.6f);
  Biquad low = Biquad::HighPass(rate, 500);
  claps.Filter(band, wrap);
  claps.Filter(low, wrap);
  // A plain mix is enough even for a loop, because the wrapping was done while the bursts were
  // written and filtered.
  out.Mix(claps, 0, gain);
}

// A clip ends softly even when a recipe's tail was cut by its buffer.
void Finish(SoundBuffer& b, float fadeOut, float rms, float peak) {
  // The fade comes first because it lowers the signal's RMS and can lower its peak; the level is
  // then set on the faded signal.
  b.FadeOut(fadeOut);
  b.Normalize(rms, peak);
}

// ---- whistles ----

// One blast of a pea whistle: a ~3 kHz tone whose pea, spinning in the chamber, warbles the
// pitch and level tens of times a second; breath noise around the tone.
void WhistleBlast(SoundBuffer& out, SynthRandom& rng, float at, float seconds, float hz,
                  float trillHz) {
  const float rate = static_cast<float>(out.Rate());
  const size_t start = static_cast<size_t>(at * rate);
  const size_t n = static_cast<size_t>(seconds * rate);
  constexpr int kBlock = 16;
  // Both wanderers advance once per block, so they are given the block rate.
  Wander trillDrift(rng, 7.0f, rate / kBlock), breath(rng, 2.5f, rate / kBlock);
  Biquad air = Biquad::BandPass(rate, hz, 5);
  Biquad hiss = Biquad::HighPass(rate, 6000);
  float phase = 0, peaPhase = rng.Uniform(), peaStep = 0, swell = 1;
  for (size_t i = 0; i < n && start + i < out.Size(); ++i) {
    const float t = i / rate;
    // True at i = 0 as well, so `peaStep` and `swell` have values before their first use.
    if (i % kBlock == 0) {
      peaStep = trillHz * (1 + 0.18f * trillDrift.Next()) / rate;
      swell = 1 + 0.08f * breath.Next();
    }
    // Opens in 18 ms and closes over the last 45 ms, reaching 0 at `seconds`, so the blast neither
    // starts nor stops with a click.
    const float env = Smooth(t / 0.018f) * Smooth((seconds - t) / 0.045f) * swell;
    // The pitch starts 7 percent flat and recovers within a few multiples of 20 ms, then sags by
    // up to 4 percent in the last 50 ms. A 2950 Hz whistle starts near 2744 Hz and ends near 2832
    // Hz.
    const float scoop =
        1 - 0.07f * std::exp(-t / 0.02f) - 0.04f * (1 - Smooth((seconds - t) / 0.05f));
    peaPhase += peaStep;
    if (peaPhase >= 1) peaPhase -= 1;
    const float ps = std::sin(kTau * peaPhase), pc = std::cos(kTau * peaPhase);
    const float pea = ps + 0.6f * ps * pc;  // sin + 0.3 sin(2x)
    phase += hz * scoop * (1 + 0.03f * pea) / rate;
    if (phase >= 1) phase -= 1;
    const float s1 = std::sin(kTau * phase), c1 = std::cos(kTau * phase);
    // The second and third harmonics come from the double and triple angle identities, which saves
    // two more sine calls per sample.
    const float tone = s1 + 0.16f * (2 * s1 * c1) + 0.05f * s1 * (3 - 4 * s1 * s1);
    // The pea's pitch and level swings are opposed: a `pea` of 1 gives a level of 0.648 and -1
    // gives 0.952, so the tone is quieter when it is sharp.
    const float level = 1 - 0.4f * (0.5f + 0.38f * pea);
    const float noise = rng.Noise();
    out[start + i] +=
        env * (0.75f * level * tone + 0.5f * air.Process(noise) + 0.02f * hiss.Process(noise));
  }
}

// Variants alternate between two whistles, and TrillHz alternates in step. EndWhistle passes
// variant + 1 to both, so its first variant gets the whistle of StartWhistle's second.
float WhistleHz(int variant) {
  return variant % 2 == 0 ? 2950.0f : 3200.0f;
}
float TrillHz(int variant) {
  return variant % 2 == 0 ? 31.0f : 38.0f;
}

// Runs over the buffer once, from silence, so it suits one-shots and not loops. The tail is cut at
// the buffer's end, which is why recipes leave time after the last event and call Finish
// afterwards.
void StadiumAir(SoundBuffer& b, float wet) {
  Reverb room(b.Rate(), 1.6f, 0.78f, 0.35f, wet);
  b.Filter(room);
}

// ---- impacts ----

// A falling sine: the body of a thump.
void Thump(SoundBuffer& b, float at, float fromHz, float toHz, float sweep, float decay,
           float gain) {
  const float rate = static_cast<float>(b.Rate());
  const size_t start = static_cast<size_t>(at * rate);
  // Per-sample factors that avoid calling exp in the loop. After `decay` seconds the level is at
  // 37 percent, and after `sweep` seconds so is the remaining distance to `toHz`.
  const float fall = std::exp(-1.0f / (decay * rate)), glide = std::exp(-1.0f / (sweep * rate));
  float phase = 0, env = gain, bend = fromHz - toHz;
  // Stops once the level is 80 dB down, about 9.2 times `decay`: a decay of 0.1 s ends after 0.92
  // s unless the buffer ends first. `gain` must be positive for the loop to run.
  for (size_t i = start; i < b.Size() && env > 1e-4f * gain; ++i) {
    const size_t k = i - start;
    phase += (toHz + bend) / rate;
    if (phase >= 1) phase -= 1;
    // The first 90 samples are ramped up to avoid a click at the onset.
    b[i] += env * (k < 90 ? Smooth(k / 90.0f) : 1.0f) * std::sin(kTau * phase);
    env *= fall;
    bend *= glide;
  }
}

// Decaying filtered noise: impacts, slaps, clicks.
void Burst(SoundBuffer& b, SynthRandom& rng, float at, Biquad filter, float decay, float gain) {
  // `filter` is taken by value, so a burst works on its own copy and the caller's filter state is
  // not advanced.
  const float step = std::exp(-1.0f / (decay * b.Rate()));
  float env = gain;
  for (size_t i = static_cast<size_t>(at * b.Rate()); i < b.Size() && env > 1e-4f * gain; ++i) {
    b[i] += env * filter.Process(rng.Noise());
    env *= step;
  }
}

// A decaying sine partial.
// Rotates a phasor and shrinks it each sample instead of calling sin and exp.
void Partial(SoundBuffer& b, float at, float hz, float decay, float gain, float phase = 0) {
  // The rotation feeds its own result back thousands of times, so it is done in double to keep
  // rounding from drifting the pitch and level.
  const double rate = b.Rate();
  const size_t start = static_cast<size_t>(at * rate);
  const size_t attack = static_cast<size_t>(0.001 * rate) + 1;
  const double w = 2 * 3.14159265358979 * hz / rate, shrink = std::exp(-1.0 / (decay * rate));
  // One multiplication by this pair turns the phasor by one sample's angle and shrinks it at the
  // same time.
  const double c = std::cos(w) * shrink, s = std::sin(w) * shrink;
  double x = gain * std::cos(phase), y = gain * std::sin(phase);
  for (size_t i = start; i < b.Size(); ++i) {
    const size_t k = i - start;
    // Tests both components because `y` alone passes through zero twice per cycle, which would end
    // a loud partial early.
    if (k > attack && std::fabs(x) + std::fabs(y) < 1e-4 * gain) break;
    // The ramp of about 1 ms hides the jump that a nonzero start phase would make.
    b[i] += static_cast<float>(k < attack ? y * Smooth(static_cast<float>(k) / attack) : y);
    // `nx` is kept aside because the next line still needs the old `x`.
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
  }
}

}  // namespace

SoundBuffer SoundRecipes::StartWhistle(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 1.45f);
  // The blast ends by 1.06 s at the latest, which leaves at least 0.39 s of the buffer for the
  // reverb tail.
  WhistleBlast(b, rng, 0.01f, rng.Range(0.95f, 1.05f), WhistleHz(variant), TrillHz(variant));
  StadiumAir(b, 0.18f);
  Finish(b, 0.1f, 0.2f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::EndWhistle(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 2.3f);
  const float hz = WhistleHz(variant + 1), trill = TrillHz(variant + 1);
  WhistleBlast(b, rng, 0.01f, 0.27f, hz, trill);
  WhistleBlast(b, rng, 0.43f, 0.27f, hz, trill);
  WhistleBlast(b, rng, 0.86f, 1.05f, hz, trill);
  StadiumAir(b, 0.18f);
  Finish(b, 0.1f, 0.2f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::Kick(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.32f);
  // The variant moves the pitch by 4 percent either way, giving 0.96 or 1.04, and the random part
  // adds up to 3 percent more. Both thumps share the factor, so their interval stays fixed.
  const float j = 1 + 0.08f * (variant - 0.5f) + rng.Range(-0.03f, 0.03f);
  Thump(b, 0, 170 * j, 48 * j, 0.022f, 0.1f, 1.0f);
  Thump(b, 0, 260 * j, 210 * j, 0.01f, 0.028f, 0.35f);
  Burst(b, rng, 0, Biquad::BandPass(kRate, 2400, 0.9f), 0.0035f, 1.2f);
  Burst(b, rng, 0, Biquad::BandPass(kRate, 850, 1.5f), 0.014f, 0.5f);
  Finish(b, 0.05f, 0.16f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::BallKick(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.42f);
  const float hz = (variant == 0 ? 430.0f : 470.0f) * rng.Range(0.96f, 1.04f);
  Thump(b, 0, hz * 1.3f, hz, 0.008f, 0.035f, 1.0f);
  Partial(b, 0, hz * 2.63f, 0.018f, 0.35f);
  Burst(b, rng, 0, Biquad::HighPass(kRate, 3000), 0.0018f, 1.5f);
  // The air the ball pushes aside as it leaves: a swell of band noise falling in pitch.
  Biquad band = Biquad::BandPass(kRate, 1400, 0.8f);
  for (size_t i = 0; i < b.Size(); ++i) {
    float t = b.TimeAt(i);
    // Retuning every 32 samples saves work, and the steps are small: the centre glides from 1400
    // Hz to 490 Hz at 0.35 s.
    if (i % 32 == 0) band.SetBandPass(kRate, 1400 * std::pow(0.35f, t / 0.35f), 0.8f);
    float env = Smooth((t - 0.01f) / 0.05f) * std::exp(-std::max(0.0f, t - 0.06f) / 0.1f);
    b[i] += 0.35f * env * band.Process(rng.Noise());
  }
  Finish(b, 0.05f, 0.14f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::Bounce(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.26f);
  const float j = (variant == 0 ? 1.0f : 1.12f) * rng.Range(0.95f, 1.05f);
  Thump(b, 0, 120 * j, 55 * j, 0.018f, 0.065f, 1.0f);
  Partial(b, 0, 310 * j, 0.02f, 0.25f);
  Burst(b, rng, 0, Biquad::LowPass(kRate, 1800), 0.025f, 0.45f);
  Finish(b, 0.04f, 0.14f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::NetSwish(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.85f);
  const float top = variant == 0 ? 5500.0f : 6500.0f;
  Biquad sweep = Biquad::BandPass(kRate, top, 1.2f);
  Biquad knots = Biquad::BandPass(kRate, 3200, 3);
  Biquad rope = Biquad::BandPass(kRate, 700, 2);
  for (size_t i = 0; i < b.Size(); ++i) {
    float t = b.TimeAt(i);
    // The centre drops to 40 percent every 0.5 s, so the first variant goes from 5500 to 2200 Hz
    // in that time.
    if (i % 32 == 0) sweep.SetBandPass(kRate, top * std::pow(0.4f, t / 0.5f), 1.2f);
    float noise = rng.Noise();
    float swish = Smooth(t / 0.015f) * std::exp(-t / 0.17f);
    // The knots of the mesh tick as the ropes stretch: sparse clicks, thinning out.
    const float fade = std::exp(-t / 0.15f);
    // The chance and the loudness of a tick fall together, with about 135 ticks expected over the
    // whole sound. A second number is drawn only when a tick happens, so the count of draws
    // depends on the earlier ones.
    float tick = rng.Uniform() < 900.0f * fade / kRate ? rng.Noise() * 6 * fade : 0.0f;
    b[i] += 0.9f * swish * sweep.Process(noise) + 0.35f * knots.Process(tick) +
            0.25f * std::exp(-t / 0.25f) * rope.Process(noise);
  }
  Thump(b, 0, 140, 90, 0.02f, 0.06f, 0.2f);
  Finish(b, 0.1f, 0.12f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::PostClang(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 1.8f);
  // Bending modes of a free tube: overtones far from whole multiples give the metal.
  const float ratios[5] = {1.0f, 2.756f, 5.404f, 8.933f, 13.345f};
  const float gains[5] = {1.0f, 0.8f, 0.5f, 0.32f, 0.18f};
  const float decays[5] = {1.1f, 0.75f, 0.45f, 0.28f, 0.16f};
  const float f1 = (variant == 0 ? 610.0f : 680.0f) * rng.Range(0.97f, 1.03f);
  for (int k = 0; k < 5; ++k) {
    float hz = f1 * ratios[k];
    // Keeps partials below half the sample rate, where they would fold back as wrong pitches.
    // Leaving the loop is correct because the ratios rise.
    if (hz > 0.45f * kRate) break;
    // Two slightly different modes per partial (the tube is not perfectly round): beating.
    Partial(b, 0, hz * 0.9985f, decays[k], 0.5f * gains[k], rng.Range(0.0f, kTau));
    // The pair lies 0.3 percent apart, so higher modes beat faster: 610 Hz beats about 1.8 times a
    // second and the next mode about 5 times.
    Partial(b, 0, hz * 1.0015f, decays[k] * 0.9f, 0.5f * gains[k], rng.Range(0.0f, kTau));
  }
  Burst(b, rng, 0, Biquad::BandPass(kRate, 4000, 0.8f), 0.005f, 1.2f);
  Thump(b, 0, 200, 150, 0.01f, 0.05f, 0.4f);
  StadiumAir(b, 0.15f);
  Finish(b, 0.15f, 0.14f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::FrameKnock(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.5f);
  const float hz = (variant == 0 ? 150.0f : 170.0f) * rng.Range(0.97f, 1.03f);
  // The thump and both partials are multiples of `hz`, so a variant shifts the whole frame as one
  // object.
  Thump(b, 0, hz * 1.4f, hz, 0.01f, 0.17f, 1.0f);
  Partial(b, 0, hz * 2.73f, 0.09f, 0.45f);
  Partial(b, 0, hz * 6.5f, 0.04f, 0.2f);
  Burst(b, rng, 0, Biquad::LowPass(kRate, 1200), 0.015f, 0.6f);
  Finish(b, 0.08f, 0.16f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::KeeperThud(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.36f);
  const float j = (variant == 0 ? 1.0f : 0.9f) * rng.Range(0.95f, 1.05f);
  Thump(b, 0, 120 * j, 50 * j, 0.02f, 0.08f, 1.0f);
  Burst(b, rng, 0, Biquad::LowPass(kRate, 500, 0.7f), 0.04f, 1.6f);
  Burst(b, rng, 0.002f, Biquad::BandPass(kRate, 1400, 1.5f), 0.008f, 0.9f);  // the gloves
  Finish(b, 0.05f, 0.16f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::CrowdCheer(SynthRandom& rng, int variant) {
  const float seconds = 3.9f;
  SoundBuffer b(kCrowdRate, seconds);
  const float rate = static_cast<float>(kCrowdRate);
  CrowdBuses buses(b.Size());
  const int voices = 34;
  for (int v = 0; v < voices; ++v) {
    VoiceSpec s;
    bool high = rng.Uniform() < 0.35f;
    // About one voice in five joins late, by a further 0.3 to 1.2 s, so the cheer does not start
    // as a single block.
    s.onset = rng.Range(0.0f, 0.35f) + (rng.Uniform() < 0.2f ? rng.Range(0.3f, 1.2f) : 0.0f);
    s.attack = rng.Range(0.12f, 0.4f);
    s.hold = rng.Range(1.0f, 2.2f) + 0.3f * variant;
    s.release = rng.Range(0.6f, 1.2f);
    s.f0 = high ? rng.Range(300.0f, 470.0f) : rng.Range(165.0f, 290.0f);
    s.rise = rng.Range(0.1f, 0.3f);
    s.fall = rng.Range(0.05f, 0.2f);
    s.vibratoHz = rng.Range(4.5f, 7.0f);
    s.vibratoDepth = rng.Range(0.01f, 0.035f);
    s.gain = rng.Range(0.4f, 1.0f);
    float pick = rng.Uniform();
    // Roughly half the voices sing "ah", 30 percent "eh" and 20 percent "oh".
    int vowel = pick < 0.5f ? 0 : pick < 0.8f ? 1 : 2;
    RenderVoice(buses, vowel, rate, s, rng, false);
  }
  MixBuses(buses, b, 0.05f, false);
  // The roar: broadband noise of thousands further away, swelling with the voices.
  Pink pink;
  Biquad low = Biquad::BandPass(rate, 900, 0.6f), high = Biquad::BandPass(rate, 2500, 1.0f);
  // Next is called per sample here, so this wanderer gets the full sample rate.
  Wander swell(rng, 1.5f, rate);
  for (size_t i = 0; i < b.Size(); ++i) {
    float t = b.TimeAt(i);
    float env = Smooth(t / 0.35f) * (t < 2.2f ? 1.0f : std::exp(-(t - 2.2f) / 0.6f)) *
                (1 + 0.2f * swell.Next());
    float n = pink.Next(rng.Noise());
    b[i] += 0.5f * env * (low.Process(n) + 0.6f * high.Process(n));
  }
  // The clapping starts from nothing at 0.25 s, reaches about 193 claps a second at 0.75 s and has
  // thinned to about 55 by the end.
  AddApplause(
      b, rng, 0.25f, seconds,
      [](float t) { return 260.0f * Smooth((t - 0.25f) / 0.5f) * std::exp(-t / 2.5f); }, 0.35f,
      false);
  StadiumAir(b, 0.25f);
  // Late voices can last beyond the 3.9 s buffer and are cut there; the 0.4 s fade covers the cut.
  Finish(b, 0.4f, 0.2f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::CrowdGroan(SynthRandom& rng, int variant) {
  const float seconds = 2.9f;
  SoundBuffer b(kCrowdRate, seconds);
  const float rate = static_cast<float>(kCrowdRate);
  CrowdBuses buses(b.Size());
  for (int v = 0; v < 32; ++v) {
    VoiceSpec s;
    bool high = rng.Uniform() < 0.35f;
    s.onset = rng.Range(0.0f, 0.22f);
    s.attack = rng.Range(0.15f, 0.35f);
    s.hold = rng.Range(0.3f, 0.8f) + 0.15f * variant;
    s.release = rng.Range(1.0f, 1.6f);
    s.f0 = high ? rng.Range(240.0f, 360.0f) : rng.Range(125.0f, 215.0f);
    s.rise = rng.Range(0.03f, 0.1f);
    s.fall = rng.Range(0.2f, 0.35f);  // the disappointed fall of "ohhh"
    s.vibratoHz = rng.Range(4.0f, 6.0f);
    s.vibratoDepth = rng.Range(0.005f, 0.02f);
    s.gain = rng.Range(0.4f, 1.0f);
    float pick = rng.Uniform();
    // Darker than the cheer: 55 percent "oh", 25 percent "oo" and 20 percent "ah".
    int vowel = pick < 0.55f ? 2 : pick < 0.8f ? 3 : 0;
    RenderVoice(buses, vowel, rate, s, rng, false);
  }
  MixBuses(buses, b, 0.06f, false);
  Pink pink;
  Biquad body = Biquad::LowPass(rate, 1000, 0.7f);
  for (size_t i = 0; i < b.Size(); ++i) {
    float t = b.TimeAt(i);
    float env = Smooth(t / 0.3f) * std::exp(-std::max(0.0f, t - 0.6f) / 0.8f);
    b[i] += 0.35f * env * body.Process(pink.Next(rng.Noise()));
  }
  StadiumAir(b, 0.25f);
  Finish(b, 0.3f, 0.18f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::GoalFanfare(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 1.6f);
  const float rate = static_cast<float>(kRate);
  const float notes[4] = {67, 72, 76, 79};  // G4 C5 E5 G5
  const float shift = variant == 0 ? 0.0f : 2.0f;
  for (int k = 0; k < 4; ++k) {
    const float at = 0.11f * k;
    // The notes start 0.11 s apart, so the first three, held for 0.16 s, overlap their successor,
    // while the last one is held for 0.75 s.
    const float len = k == 3 ? 0.75f : 0.16f;
    const float hz = Midi(notes[k] + shift);
    Saw a, c;
    a.phase = rng.Uniform();
    c.phase = rng.Uniform();
    Biquad tone;
    for (size_t i = static_cast<size_t>(at * rate); i < b.Size(); ++i) {
      // Truncating the start sample can make `t` slightly negative at first; Smooth clamps that to
      // silence.
      float t = i / rate - at;
      float env = Smooth(t / 0.02f) * (t < len ? 1.0f : std::exp(-(t - len) / 0.08f));
      if (t > len + 0.5f) break;
      // The cut-off follows the envelope, from 600 Hz up towards 3800 Hz, so a note brightens as
      // it starts and dulls as it fades.
      if (i % 32 == 0) tone.SetLowPass(rate, 600 + 3200 * env * std::exp(-t / 0.6f), 0.9f);
      // Two saws 0.6 percent apart beat against each other, which thickens the note.
      float v = a.Next(hz * 1.003f, rate) + c.Next(hz * 0.997f, rate);
      b[i] += 0.3f * env * tone.Process(v);
    }
  }
  Burst(b, rng, 0.33f, Biquad::HighPass(rate, 5000), 0.5f, 0.12f);  // a cymbal under the top note
  StadiumAir(b, 0.2f);
  Finish(b, 0.15f, 0.17f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::MultiplierRise(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.55f);
  const float rate = static_cast<float>(kRate);
  const float from = variant == 0 ? 520.0f : 600.0f, to = from * 3.0f, glide = 0.33f;
  float phase = rng.Uniform();
  for (size_t i = 0; i < b.Size(); ++i) {
    float t = b.TimeAt(i);
    // An exponential glide covers equal musical intervals in equal times: from 520 to 1560 Hz, the
    // halfway point is about 901 Hz.
    float hz = t < glide ? from * std::pow(to / from, t / glide) : to;
    // The phase is accumulated instead of computed from `t`, so the changing pitch causes no
    // jumps. Wrapping at 1 leaves the second and third harmonics unbroken because they are whole
    // multiples.
    phase += hz / rate;
    if (phase >= 1) phase -= 1;
    float env = Smooth(t / 0.006f) * (t < glide ? 1.0f : std::exp(-(t - glide) / 0.06f));
    b[i] += 0.6f * env *
            (std::sin(kTau * phase) + 0.15f * std::sin(2 * kTau * phase) +
             0.08f * std::sin(3 * kTau * phase));
  }
  Partial(b, glide - 0.02f, to * 2, 0.09f, 0.25f);  // a sparkle on arrival
  Finish(b, 0.05f, 0.15f, 0.85f);
  return b;
}

SoundBuffer SoundRecipes::MatchAmbience(SynthRandom& rng, int variant) {
  // A seamless 8 s loop: everything is rendered on a ring (events wrap past the end) and
  // every filter runs circularly, so the last sample leads into the first.
  const float seconds = 8.0f;
  SoundBuffer b(kCrowdRate, seconds);
  const float rate = static_cast<float>(kCrowdRate);
  const size_t n = b.Size();

  // The murmur bed: pink noise shaped like distant talk, with slow swells that repeat a
  // whole number of times per loop.
  SoundBuffer bed(kCrowdRate, seconds);
  Pink pink;
  for (size_t i = 0; i < n; ++i) bed[i] = pink.Next(rng.Noise());
  Biquad talk = Biquad::BandPass(rate, 520, 0.5f), bright = Biquad::BandPass(rate, 1500, 0.9f);
  // Copied before the next line, because Filter works in place and both bands need the raw noise.
  SoundBuffer brightBed = bed;
  bed.Filter(talk, true);
  brightBed.Filter(bright, true);
  const float p1 = rng.Range(0.0f, kTau), p2 = rng.Range(0.0f, kTau), p3 = rng.Range(0.0f, kTau);
  for (size_t i = 0; i < n; ++i) {
    float x = static_cast<float>(i) / n;
    // The swells make 1, 3 and 7 whole turns per loop, so their value at the end equals that at
    // the start. A fractional count would make the level jump at the seam.
    float swell = 1 + 0.22f * std::sin(kTau * x + p1) + 0.14f * std::sin(kTau * 3 * x + p2) +
                  0.08f * std::sin(kTau * 7 * x + p3);
    b[i] += 0.35f * swell * (bed[i] + 0.5f * brightBed[i]);
  }

  // Babble: many short utterances, talking (syllables at 3-6 Hz).
  CrowdBuses buses(n);
  for (int v = 0; v < 60; ++v) {
    VoiceSpec s;
    bool high = rng.Uniform() < 0.4f;
    s.onset = rng.Range(0.0f, seconds);
    s.attack = rng.Range(0.05f, 0.15f);
    s.hold = rng.Range(0.8f, 2.0f);
    s.release = rng.Range(0.2f, 0.4f);
    s.f0 = high ? rng.Range(200.0f, 300.0f) : rng.Range(100.0f, 170.0f);
    s.rise = rng.Range(-0.05f, 0.1f);
    s.fall = rng.Range(-0.05f, 0.15f);
    s.vibratoDepth = 0.01f;
    s.syllableHz = rng.Range(3.0f, 6.0f);
    s.gain = rng.Range(0.3f, 1.0f);
    RenderVoice(buses, rng.Range(0, 4), rate, s, rng, true);
  }
  // Now and then a part of the stand calls out together.
  const int calls = 2 + variant;
  for (int c = 0; c < calls; ++c) {
    float at = rng.Range(0.0f, seconds);
    for (int v = 0; v < 10; ++v) {
      VoiceSpec s;
      bool high = rng.Uniform() < 0.35f;
      // The ten voices share `at` and spread over only 0.2 s, which makes them one call. An onset
      // past the end wraps: 8.1 s lands at 0.1 s.
      s.onset = at + rng.Range(0.0f, 0.2f);
      s.attack = rng.Range(0.2f, 0.4f);
      s.hold = rng.Range(0.4f, 0.8f);
      s.release = 0.6f;
      s.f0 = high ? rng.Range(280.0f, 400.0f) : rng.Range(160.0f, 250.0f);
      s.rise = 0.1f;
      s.fall = 0.1f;
      s.gain = rng.Range(0.3f, 0.7f);
      RenderVoice(buses, rng.Uniform() < 0.5f ? 0 : 2, rate, s, rng, true);
    }
  }
  MixBuses(buses, b, 0.2f, true);

  // Scattered clapping, in two waves around the loop.
  const float wave = rng.Range(0.0f, seconds);
  AddApplause(
      b, rng, 0, seconds,
      [wave, seconds](float t) {
        // Distance around the ring, so the density also matches at the seam. With the wave at 7.5
        // s, t = 0.5 s is 7 s away directly but 1 s through the seam, giving about 9.4 claps a
        // second against 44 at the centre.
        float d = std::fabs(t - wave);
        d = std::min(d, seconds - d);
        return 4.0f + 40.0f * std::exp(-d * d / 0.5f);
      },
      0.2f, true);

  // Far away and open air: soften the top, add the stadium's space.
  Biquad distance = Biquad::LowPass(rate, 3200, 0.7f);
  b.Filter(distance, true);
  Reverb space(kCrowdRate, 2.0f, 0.8f, 0.4f, 0.35f);
  // The settling pass puts the tail of the loop's end under its beginning.
  b.Filter(space, true);
  b.Normalize(0.12f, 0.7f);
  return b;
}

SoundBuffer SoundRecipes::MenuMusic(SynthRandom& rng, int variant) {
  // Four bars at 120 beats a minute, I-V-vi-IV, marimba arpeggios over a soft bass and pad,
  // light drums and a bell melody; rendered on a ring so the loop is seamless.
  const float beat = 0.5f, bar = 4 * beat, seconds = 4 * bar;
  SoundBuffer b(kMusicRate, seconds);
  const int rate = kMusicRate;
  const float root = variant == 0 ? 0.0f : 2.0f;  // C major, or D major
  const float chords[4][4] = {
      {72, 76, 79, 84}, {71, 74, 79, 83}, {69, 72, 76, 81}, {69, 72, 77, 81}};
  const float bass[4] = {48, 43, 45, 41};
  // Indexes into the bar's chord: the first bar plays 72, 76, 79, 84, 79, 76, 79, 76.
  const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  const float melody[4][2] = {{88, 91}, {86, 83}, {84, 88}, {81, 84}};

  auto note = [&](float at, float hz, float decay, float gain, float overtone, float otDecay) {
    // Seven time constants bring the note down to about 0.1 percent, so ending the buffer there is
    // not heard. Notes that outlast the loop wrap onto its start.
    SoundBuffer n(rate, decay * 7);
    Partial(n, 0, hz, decay, gain);
    if (hz * overtone < 0.45f * rate) Partial(n, 0, hz * overtone, otDecay, gain * 0.3f);
    b.Mix(n, at, 1.0f, true);
  };
  for (int k = 0; k < 4; ++k) {
    const float t0 = k * bar;
    for (int e = 0; e < 8; ++e)  // marimba: a bar has four partial-rich strokes per beat pair
      note(t0 + e * beat / 2, Midi(chords[k][arp[e]] + root), 0.32f, e % 2 ? 0.22f : 0.3f, 3.9f,
           0.05f);
    for (int h = 0; h < 2; ++h) {  // bass on beats one and three
      SoundBuffer n(rate, 1.2f);
      Partial(n, 0, Midi(bass[k] + root), 0.45f, 0.55f);
      Partial(n, 0, 2 * Midi(bass[k] + root), 0.25f, 0.18f);
      n.FadeIn(0.006f);
      b.Mix(n, t0 + h * 2 * beat, 1.0f, true);
    }
    // The pad: the chord held softly through the bar.
    SoundBuffer pad(rate, bar + 0.6f);
    // Only three notes are needed, as the fourth entry of each chord is the first one an octave
    // higher. The pad itself sits an octave below the arpeggio.
    for (int v = 0; v < 3; ++v) {
      const float hz = Midi(chords[k][v] + root - 12), hold = 1e4f;  // no decay
      Partial(pad, 0, hz, hold, 0.05f);
      Partial(pad, 0, hz * 1.004f, hold, 0.05f);  // a slow chorus
      Partial(pad, 0, hz * 3, hold, 0.005f);
    }
    // Partial was told not to decay, so the envelope is applied here. The 0.6 s beyond the bar
    // lets the pad fade to about 2 percent while the next one comes in.
    for (size_t i = 0; i < pad.Size(); ++i) {
      float t = pad.TimeAt(i);
      pad[i] *= Smooth(t / 0.3f) * (t < bar ? 1.0f : std::exp(-(t - bar) / 0.15f));
    }
    b.Mix(pad, t0, 1.0f, true);
    for (int m = 0; m < 2; ++m)  // bell melody on beats one and three
      note(t0 + m * 2 * beat, Midi(melody[k][m] + root), 0.5f, 0.16f, 2.76f, 0.12f);
    // Drums: soft kick on one and three, snap on two and four, hats on the off-beats.
    for (int q = 0; q < 4; ++q) {
      const float at = t0 + q * beat;
      SoundBuffer hit(rate, 0.4f);
      if (q % 2 == 0) {
        Thump(hit, 0, 130, 50, 0.02f, 0.1f, 0.4f);
      } else {
        Burst(hit, rng, 0, Biquad::BandPass(static_cast<float>(rate), 1900, 0.8f), 0.045f, 0.35f);
        Thump(hit, 0, 240, 180, 0.01f, 0.03f, 0.12f);
      }
      b.Mix(hit, at, 1.0f, true);
      SoundBuffer hat(rate, 0.1f);
      Burst(hat, rng, 0, Biquad::HighPass(static_cast<float>(rate), 7000), 0.018f, 0.18f);
      b.Mix(hat, at + beat / 2, 1.0f, true);
    }
  }
  Echo echo(rate, 0.75f * beat, 0.3f, 0.22f);  // a dotted-eighth echo
  // Filtering on the ring lets echoes of the last bar fall into the first, and the reverb after it
  // works the same way.
  b.Filter(echo, true);
  Reverb room(rate, 1.0f, 0.7f, 0.3f, 0.15f);
  b.Filter(room, true);
  b.Normalize(0.12f, 0.8f);
  return b;
}

SoundBuffer SoundRecipes::AirHorns(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 2.6f);
  const float rate = static_cast<float>(kRate);
  struct Blast {
    float at, len, hz;
  };
  // A lone horn's "toot, toot, tooot", or three horns a third apart joining in.
  const std::vector<Blast> blasts =
      variant == 0 ? std::vector<Blast>{{0.0f, 0.3f, 349}, {0.45f, 0.3f, 349}, {0.9f, 1.0f, 349}}
                   : std::vector<Blast>{{0.0f, 1.2f, 311}, {0.15f, 1.1f, 392}, {0.6f, 0.8f, 466}};
  SoundBuffer bus(kRate, b.Seconds());
  for (const Blast& h : blasts) {
    Saw saw;
    Square sq;
    saw.phase = rng.Uniform();
    sq.phase = rng.Uniform();
    const float hz = h.hz * rng.Range(0.99f, 1.01f);
    const float flutter = rng.Range(9.0f, 13.0f);
    for (size_t i = static_cast<size_t>(h.at * rate); i < bus.Size(); ++i) {
      float t = i / rate - h.at;
      // The envelope has already reached 0 at `len`, so leaving the loop here cuts nothing
      // audible.
      if (t > h.len + 0.1f) break;
      float env = Smooth(t / 0.03f) * Smooth((h.len - t) / 0.07f) *
                  (1 + 0.05f * std::sin(kTau * flutter * t));
      // The pitch starts 6 percent flat and settles with a 40 ms time constant; after that only a
      // slight 6 Hz vibrato remains.
      float f = hz * (1 - 0.06f * std::exp(-t / 0.04f)) * (1 + 0.004f * std::sin(kTau * 6 * t));
      bus[i] += 0.3f * env * (0.6f * saw.Next(f, rate) + 0.4f * sq.Next(f, rate));
    }
  }
  Biquad soften = Biquad::LowPass(rate, 3200, 0.8f);
  Biquad nasal = Biquad::Peaking(rate, 1200, 1.2f, 6);
  // The horns are summed on their own bus, so one pair of filters shapes them together before the
  // echo and reverb.
  bus.Filter(soften);
  bus.Filter(nasal);
  b.Mix(bus, 0);
  Echo slap(kRate, 0.14f, 0.25f, 0.3f);  // the stand opposite answers
  b.Filter(slap);
  StadiumAir(b, 0.3f);
  Finish(b, 0.2f, 0.2f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::FanDrums(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 2.6f);
  const float eighth = 0.25f;
  struct Hit {
    float at;  // in eighths
    float velocity;
    bool high;  // the smaller drum
  };
  // "Boom, boom, boom-boom-boom" or a double-stroke call with an answer.
  const std::vector<Hit> pattern =
      variant == 0 ? std::vector<Hit>{{0, 1, false},
                                      {2, 0.8f, false},
                                      {4, 1, false},
                                      {5, 0.8f, false},
                                      {6, 0.95f, false}}
                   : std::vector<Hit>{{0, 1, false},      {1, 0.75f, false}, {3, 0.9f, true},
                                      {4, 1, false},      {5, 0.75f, false}, {6, 0.85f, true},
                                      {6.5f, 0.7f, true}, {7, 0.9f, true}};
  for (const Hit& h : pattern) {
    const float at = 0.01f + h.at * eighth;
    const float hz = (h.high ? 135.0f : 78.0f) * rng.Range(0.98f, 1.02f);
    // The layers of a hit share a buffer so that the mix can scale them by one velocity. A hit at
    // 6.5 eighths starts at 1.635 s, and what reaches past the end of `b` is cut.
    SoundBuffer hit(kRate, 0.9f);
    Thump(hit, 0, hz * 1.6f, hz, 0.015f, h.high ? 0.14f : 0.22f, 1.0f);
    Burst(hit, rng, 0, Biquad::BandPass(kRate, hz * 2.3f, 1.0f), 0.03f, 0.8f);
    Burst(hit, rng, 0, Biquad::HighPass(kRate, 1500), 0.003f, 0.5f);  // the stick on the skin
    b.Mix(hit, at, h.velocity);
  }
  StadiumAir(b, 0.25f);
  Finish(b, 0.2f, 0.2f, 0.89f);
  return b;
}

SoundBuffer SoundRecipes::ButtonClick(SynthRandom& rng, int variant) {
  // Short on purpose: menu actions wait for the click's length before they run.
  SoundBuffer b(kRate, 0.075f);
  const float hz = variant == 0 ? 1700.0f : 1900.0f;
  Partial(b, 0, hz, 0.012f, 0.8f);
  Partial(b, 0, 600, 0.008f, 0.3f);
  Burst(b, rng, 0, Biquad::HighPass(kRate, 3000), 0.0015f, 0.6f);
  Finish(b, 0.01f, 0.15f, 0.85f);
  return b;
}

SoundBuffer SoundRecipes::Coins(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.9f);
  const float ratios[4] = {1.0f, 1.47f, 2.09f, 2.56f};
  const float gains[4] = {1.0f, 0.6f, 0.4f, 0.25f};
  const float times[5] = {0.0f, 0.07f, 0.15f, 0.21f, 0.3f};
  for (int c = 0; c < 5; ++c) {
    const float hz = rng.Range(2600.0f, 3800.0f);
    const float d = rng.Range(0.8f, 1.3f);
    for (int k = 0; k < 4; ++k) {
      float f = hz * ratios[k];
      if (f > 0.45f * kRate) continue;
      // Higher partials die sooner, from 0.12 s for the first down to 0.06 s for the fourth,
      // before the coin's own factor `d` is applied.
      Partial(b, times[c], f, (0.12f - 0.02f * k) * d, 0.3f * gains[k], rng.Range(0.0f, kTau));
    }
  }
  // The till's bright ding to finish.
  const float ding = variant == 0 ? 2093.0f : 2349.0f;
  Partial(b, 0.36f, ding, 0.3f, 0.35f);
  Partial(b, 0.36f, ding * 2, 0.15f, 0.15f);
  Finish(b, 0.05f, 0.12f, 0.85f);
  return b;
}

SoundBuffer SoundRecipes::Select(SynthRandom& rng, int variant) {
  SoundBuffer b(kRate, 0.36f);
  // Both variants rise by seven semitones, a fifth; the second is the same figure two semitones
  // lower.
  const float low = Midi(variant == 0 ? 88 : 86), high = Midi(variant == 0 ? 95 : 93);
  const float ph = rng.Range(0.0f, kTau);
  Partial(b, 0, low, 0.08f, 0.5f, ph);
  Partial(b, 0, low * 2.76f, 0.03f, 0.12f);
  // The upper note enters after 75 ms, while the lower one is still ringing, so the two overlap.
  Partial(b, 0.075f, high, 0.12f, 0.5f, ph);
  Partial(b, 0.075f, high * 2.76f, 0.04f, 0.1f);
  Finish(b, 0.05f, 0.12f, 0.85f);
  return b;
}

}  // namespace zentoro
