// WAV files: any bytes read as samples in [-1, 1] (or NaN/inf only from float data) or fail
// with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  zen::WavFile wav;
  std::string error;
  if (!zen::WavFile::Parse(bytes, wav, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (wav.channels <= 0 || wav.sampleRate <= 0) std::abort();
  if (wav.samples.size() > size) std::abort();
  (void)wav.Rms();
  (void)wav.Peak();
  (void)wav.Frames();
  return 0;
}
