#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace zen {

// Writes a recording to a WAV file as it is made: 32-bit float PCM, interleaved. The header
// is brought up to date after every append, so whatever stops the recording (the game quits,
// a test reads it half way) leaves a valid file of what was recorded so far.
class WavRecorder {
 public:
  // Null, with the reason in `error`, when the file cannot be created.
  static std::unique_ptr<WavRecorder> Create(const std::string& path, int sampleRate, int channels,
                                             std::string* error);
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // Appends `frames` frames of `Channels()` samples each. False once a write has failed (a
  // full disk): the file then holds what was written before.
  bool Append(const float* interleaved, size_t frames);

  const std::string& Path() const { return path_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  uint64_t Frames() const { return frames_; }
  bool Failed() const { return failed_; }

 private:
  WavRecorder(std::FILE* file, std::string path, int sampleRate, int channels);
  bool WriteHeader();

  std::FILE* file_;
  std::string path_;
  int sampleRate_;
  int channels_;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace zen
