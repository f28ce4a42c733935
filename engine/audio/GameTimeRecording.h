#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zen {

class WavRecorder;

// A recording that keeps to the game's clock: told how much game time has passed, it has the
// mixer make exactly the frames that time calls for and appends them to the file. However
// fast or slow the frames run on the wall clock, a sound started t seconds into the game is
// t seconds into the recording.
class GameTimeRecording {
 public:
  // Fills `frames` interleaved frames of the recorder's channel count.
  using Mix = std::function<void(float* out, size_t frames)>;

  GameTimeRecording(Mix mix, std::unique_ptr<WavRecorder> recorder);
  ~GameTimeRecording();

  // Records the sound of the `seconds` that just passed; fractions of a frame carry over.
  void Advance(double seconds);

  const WavRecorder& Recorder() const { return *recorder_; }

 private:
  Mix mix_;
  std::unique_ptr<WavRecorder> recorder_;
  double seconds_ = 0;  // game time so far
  uint64_t mixed_ = 0;  // frames made for it
  std::vector<float> block_;
};

}  // namespace zen
