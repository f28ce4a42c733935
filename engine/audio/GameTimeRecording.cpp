#include "engine/audio/GameTimeRecording.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/WavRecorder.h"
#include "engine/core/Log.h"

namespace zen {

namespace {
// Frames mixed at a time: a long frame (a hitch, a load) is made in pieces of this size.
constexpr size_t kBlockFrames = 4096;
}  // namespace

GameTimeRecording::GameTimeRecording(Mix mix, std::unique_ptr<WavRecorder> recorder)
    : mix_(std::move(mix)), recorder_(std::move(recorder)) {}

GameTimeRecording::~GameTimeRecording() = default;

void GameTimeRecording::Advance(double seconds) {
  if (!(seconds > 0) || recorder_->Failed()) return;
  seconds_ += seconds;
  // Counted from the start, so rounding never drifts however many frames there are.
  const auto due = static_cast<uint64_t>(std::llround(seconds_ * recorder_->SampleRate()));
  const size_t channels = static_cast<size_t>(recorder_->Channels());
  while (mixed_ < due) {
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(due - mixed_, kBlockFrames));
    block_.resize(frames * channels);
    mix_(block_.data(), frames);
    if (!recorder_->Append(block_.data(), frames)) {
      Log::Line("Audio: the recording to " + recorder_->Path() + " stopped: cannot write");
      return;
    }
    mixed_ += frames;
  }
}

}  // namespace zen
