#pragma once

namespace zen {

class Scene;

// A subsystem that the engine calls at fixed moments of the frame (physics, audio, web
// requests, rendering). Every hook is optional.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  virtual void BeginFrame() {}
  // One fixed step of simulation after the fixed updates (physics).
  virtual void FixedStep(Scene&, float) {}
  // After the late updates.
  virtual void EndFrame(Scene&) {}
};

}  // namespace zen
