#pragma once

namespace zen {

// The loop the app runs in: where the system's request to quit and the app's moves to the
// background and back go. The running engine is it (found as Current<ApplicationLoop>).
class ApplicationLoop {
 public:
  // The app went to the background (true) or came back (false).
  virtual void SetApplicationPaused(bool paused) = 0;
  virtual void RequestQuit() = 0;
  virtual bool QuitRequested() const = 0;

 protected:
  ~ApplicationLoop() = default;
};

}  // namespace zen
