/*
 * Keeps one shared clock that holds the frame's own time beside the delta and now that callers
 * read. BeginFrame sets both, EnterFixedStep overrides the values callers read, and LeaveFixedStep
 * puts the frame's back, so a fixed step has to be closed before frame code reads the time.
 */
#include "engine/core/Time.h"

namespace zen {

Time::State& Time::S() {
  static State state;
  return state;
}

float Time::DeltaTime() {
  return S().delta;
}
float Time::UnscaledDeltaTime() {
  return S().unscaledDelta;
}
double Time::Now() {
  return S().now;
}
double Time::UnscaledNow() {
  return S().unscaledNow;
}
float Time::FixedDeltaTime() {
  return S().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) S().fixedDelta = seconds;
}
float Time::TimeScale() {
  return S().scale;
}
void Time::SetTimeScale(float scale) {
  S().scale = scale < 0 ? 0 : scale;
}
long Time::FrameCount() {
  return S().frames;
}

// The fixed step length survives a reset, while the scale returns to 1.
void Time::Reset() {
  float fixed = S().fixedDelta;
  S() = State{};
  S().fixedDelta = fixed;
}

void Time::BeginFrame(float unscaledDelta) {
  State& s = S();
  s.unscaledDelta = unscaledDelta;
  // At scale 0.5, a 0.02 s frame advances now by 0.01 s and unscaledNow by 0.02 s.
  s.frameDelta = unscaledDelta * s.scale;
  s.delta = s.frameDelta;
  s.unscaledNow += unscaledDelta;
  s.frameNow += s.frameDelta;
  s.now = s.frameNow;
  ++s.frames;
}

void Time::EnterFixedStep(double fixedTime) {
  State& s = S();
  s.inFixed = true;
  s.delta = s.fixedDelta;
  s.now = fixedTime;
}

void Time::LeaveFixedStep() {
  State& s = S();
  s.inFixed = false;
  s.delta = s.frameDelta;
  s.now = s.frameNow;
}

}  // namespace zen
