#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace zen {

// A timed sequence: a coroutine that runs in steps across frames on the main thread.
//   co_await Wait(0.25f);          resume once 0.25 s of game time have passed
//   co_await NextFrame();          resume on the next frame
//   co_await Until(operation);     resume once the condition holds (checked each frame)
// A sequence is started through its component (Component::StartSequence) and ends with it.
class Sequence {
 public:
  struct promise_type {
    // Resume condition; empty means "resume at the next check".
    std::function<bool()> ready;
    long notBeforeFrame = 0;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the next step if its condition holds. Returns true while the sequence goes on.
  bool Step();

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable: wait a number of seconds of game time.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Awaitable: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Awaitable: resume once the condition holds.
struct Until {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  template <class Operation>
  requires requires(const Operation& op) { op.IsDone(); }
  explicit Until(const Operation& op) : condition([&op] { return op.IsDone(); }) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace zen
