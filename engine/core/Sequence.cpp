/*
 * Suspended coroutines are resumed by polling: each awaitable leaves a condition and an earliest
 * frame in the promise, and Step resumes the coroutine once both allow it.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zen {

// Returning normally takes the coroutine to its final suspend point, so Step then reports it as
// finished.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Line(std::string("A timed sequence stopped on an error: ") + e.what());
  } catch (...) {
    Log::Line("A timed sequence stopped on an unknown error");
  }
}

bool Sequence::Step() {
  if (Done()) return false;
  promise_type& p = handle_.promise();
  if (Time::FrameCount() < p.notBeforeFrame) return true;
  if (p.ready && !p.ready()) return true;
  // Cleared before resuming, because the next co_await writes its own values here during resume().
  p.ready = nullptr;
  p.notBeforeFrame = 0;
  handle_.resume();
  return !handle_.done();
}

void Wait::await_suspend(Sequence::Handle h) const {
  double due = Time::Now() + static_cast<double>(seconds);
  h.promise().ready = [due] { return Time::Now() >= due; };
  // Even Wait(0) therefore lasts until the next frame.
  h.promise().notBeforeFrame = Time::FrameCount() + 1;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().ready = nullptr;
  h.promise().notBeforeFrame = Time::FrameCount() + 1;
}

void Until::await_suspend(Sequence::Handle h) const {
  h.promise().ready = condition;
  h.promise().notBeforeFrame = 0;
}

}  // namespace zen
