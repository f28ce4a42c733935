#pragma once

namespace zen {

// Game time as the components see it. The engine advances it once a frame; during
// fixed steps DeltaTime() reports the fixed step length.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double Now();          // game seconds since start, scaled
  static double UnscaledNow();  // real seconds of frames since start
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  static long FrameCount();

  // Engine side.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void EnterFixedStep(double fixedTime);
  static void LeaveFixedStep();

 private:
  struct State {
    float delta = 0, unscaledDelta = 0, frameDelta = 0, fixedDelta = 0.02f, scale = 1;
    double now = 0, unscaledNow = 0, frameNow = 0;
    long frames = 0;
    bool inFixed = false;
  };
  static State& S();
};

}  // namespace zen
