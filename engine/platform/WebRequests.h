#pragma once
#include <memory>

#include "engine/core/FrameHooks.h"

namespace zen {

class WebRequest;

// Drives every pending WebRequest. The app registers one with Engine::AddHooks so requests
// advance at the start of each frame; tests without an engine call PollAll themselves.
class WebRequests : public FrameHooks {
 public:
  void BeginFrame() override { PollAll(); }

  // Moves all pending transfers on without blocking and completes the finished ones.
  static void PollAll();
  // Waits up to `maxMilliseconds` for network activity, then polls (headless loops and
  // tests that have nothing else to do between polls).
  static void WaitAndPoll(int maxMilliseconds);
  // Requests started and not yet done.
  static int Pending();
  // Ends every pending request with the error "Cancelled" (shutdown, tests).
  static void CancelAll();

 private:
  friend class WebRequest;
  // Takes `request` on; its transfer starts at the next poll. False when it cannot be taken.
  static bool Add(const std::shared_ptr<WebRequest>& request);
#ifndef __EMSCRIPTEN__
  // Starts the transfers of the requests taken on since the last poll (loading libcurl with
  // the first); a request whose transfer cannot start fails with the reason.
  static void StartQueued();
  // Starts the transfer of `request`; false when curl refused to take it.
  static bool Begin(const std::shared_ptr<WebRequest>& request);
#endif
};

}  // namespace zen
