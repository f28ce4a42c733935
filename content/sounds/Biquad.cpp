/*
 * Turns a cutoff or centre frequency, a Q and, for the peak, a gain in decibels into the
 * normalised coefficients that Process runs on. The static makers return a filter with zero state,
 * while SetLowPass and SetBandPass retune one in place and leave its state alone.
 */
#include "content/sounds/Biquad.h"

#include <algorithm>
#include <cmath>

namespace zentoro {

namespace {
struct Terms {
  float cosw, alpha;
};
Terms TermsFor(float rate, float hz, float q) {
  // Keeps w at or below 0.9 pi, where sin(w) is still positive; the floor on q keeps the division
  // below finite.
  hz = std::clamp(hz, 1.0f, 0.45f * rate);
  float w = 2.0f * 3.14159265f * hz / rate;
  return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
}  // namespace

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

Biquad Biquad::LowPass(float rate, float hz, float q) {
  Biquad f;
  f.SetLowPass(rate, hz, q);
  return f;
}

void Biquad::SetLowPass(float rate, float hz, float q) {
  Terms t = TermsFor(rate, hz, q);
  Set((1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

Biquad Biquad::HighPass(float rate, float hz, float q) {
  Terms t = TermsFor(rate, hz, q);
  Biquad f;
  f.Set((1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
  return f;
}

Biquad Biquad::BandPass(float rate, float hz, float q) {
  Biquad f;
  f.SetBandPass(rate, hz, q);
  return f;
}

void Biquad::SetBandPass(float rate, float hz, float q) {
  Terms t = TermsFor(rate, hz, q);
  Set(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

Biquad Biquad::Peaking(float rate, float hz, float q, float gainDb) {
  Terms t = TermsFor(rate, hz, q);
  // The root of the linear gain: 6 dB gives about 1.41, and the centre response is its square,
  // about 2.
  float a = std::pow(10.0f, gainDb / 40.0f);
  Biquad f;
  f.Set(1 + t.alpha * a, -2 * t.cosw, 1 - t.alpha * a, 1 + t.alpha / a, -2 * t.cosw,
        1 - t.alpha / a);
  return f;
}

}  // namespace zentoro
