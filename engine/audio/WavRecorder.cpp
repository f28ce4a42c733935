#include "engine/audio/WavRecorder.h"

#include <bit>
#include <limits>
#include <utility>

#include "engine/audio/WavFile.h"

namespace zen {

namespace {
// Samples go to the file as they are in memory, which is the file's little-endian order.
static_assert(std::endian::native == std::endian::little);
}  // namespace

std::unique_ptr<WavRecorder> WavRecorder::Create(const std::string& path, int sampleRate,
                                                 int channels, std::string* error) {
  if (sampleRate <= 0 || channels <= 0) {
    if (error) *error = "a recording needs a sample rate and channels";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot create " + path;
    return nullptr;
  }
  std::unique_ptr<WavRecorder> recorder(new WavRecorder(file, path, sampleRate, channels));
  if (!recorder->WriteHeader()) {
    if (error) *error = "cannot write " + path;
    return nullptr;
  }
  return recorder;
}

WavRecorder::WavRecorder(std::FILE* file, std::string path, int sampleRate, int channels)
    : file_(file), path_(std::move(path)), sampleRate_(sampleRate), channels_(channels) {}

WavRecorder::~WavRecorder() {
  std::fclose(file_);
}

bool WavRecorder::WriteHeader() {
  const std::string header =
      WavFile::Header(true, channels_, sampleRate_, static_cast<uint32_t>(frames_));
  return std::fseek(file_, 0, SEEK_SET) == 0 &&
         std::fwrite(header.data(), 1, header.size(), file_) == header.size() &&
         std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
}

bool WavRecorder::Append(const float* interleaved, size_t frames) {
  if (failed_) return false;
  if (frames == 0) return true;
  // The sizes in the header are 32-bit: a recording stops short of four gigabytes.
  const uint64_t frameBytes = sizeof(float) * static_cast<uint64_t>(channels_);
  const uint64_t limit = (std::numeric_limits<uint32_t>::max() - 64) / frameBytes;
  const size_t samples = frames * static_cast<size_t>(channels_);
  failed_ = frames_ + frames > limit ||
            std::fwrite(interleaved, sizeof(float), samples, file_) != samples;
  if (!failed_) frames_ += frames;
  // What was written stays readable: on a failed write the header still counts only the
  // frames before it.
  if (!WriteHeader()) failed_ = true;
  return !failed_;
}

}  // namespace zen
