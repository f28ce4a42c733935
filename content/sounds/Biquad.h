#pragma once

namespace zentoro {

// A second-order filter section (the usual audio-cookbook responses), transposed direct
// form II. Frequencies above 0.45 of the sample rate are held there.
class Biquad {
 public:
  Biquad() = default;
  static Biquad LowPass(float rate, float hz, float q = 0.7071f);
  static Biquad HighPass(float rate, float hz, float q = 0.7071f);
  // Unity gain at the centre.
  static Biquad BandPass(float rate, float hz, float q);
  static Biquad Peaking(float rate, float hz, float q, float gainDb);

  // Retunes a band-pass without clearing its state (for sweeps).
  void SetBandPass(float rate, float hz, float q);
  void SetLowPass(float rate, float hz, float q = 0.7071f);

  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace zentoro
