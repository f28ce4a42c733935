#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

class AudioClip;

// RIFF/WAVE files: written as mono 16-bit PCM from a clip (for listening to and measuring
// the game's sounds), read from 8/16/24/32-bit integer or 32-bit float PCM, plain or
// extensible (what OpenAL Soft's wave writer records).
class WavFile {
 public:
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, in [-1, 1]

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  // Root mean square over every sample of every channel.
  float Rms() const;
  float Peak() const;

  // False, with the reason in `error`, when the file cannot be read or is not such a WAV.
  static bool Read(const std::string& path, WavFile& out, std::string* error = nullptr);
  // The same from the file's bytes; `path` only names it in the reason.
  static bool Parse(const std::vector<unsigned char>& bytes, WavFile& out,
                    std::string* error = nullptr, const std::string& path = "the WAV data");
  static bool Write(const std::string& path, const AudioClip& clip, std::string* error = nullptr);

  // The bytes before the samples of a file of `frames` frames: integer PCM (`floatSamples`
  // false, 16-bit) or 32-bit float PCM (with the fact chunk float files carry). Its length
  // depends only on the sample format.
  static std::string Header(bool floatSamples, int channels, int sampleRate, uint32_t frames);
};

}  // namespace zen
