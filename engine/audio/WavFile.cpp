/*
 * Decodes WAV bytes into float samples and builds WAV bytes from clips. Read loads the whole file
 * and passes it to Parse, which walks the chunks up to the sample data and then decodes by the
 * format it found. Header serves both Write and WavRecorder, which calls it again as its frame
 * count grows. Fields are assembled byte by byte in little-endian order, so chunks need no
 * alignment.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"

namespace zen {

namespace {

// Reads four bytes without a bounds check; the caller makes sure they exist. Widening before the
// shift keeps the top byte out of a signed int's sign bit.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}

// Returns false so that a caller can report and leave in one statement.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

float WavFile::Rms() const {
  if (samples.empty()) return 0;
  double sum = 0;
  // Summed in double, so small squares are not lost in a long total. Samples 1 and 0 give sqrt(1 /
  // 2), about 0.707.
  for (float s : samples) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

float WavFile::Peak() const {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

bool WavFile::Read(const std::string& path, WavFile& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  return Parse(bytes, out, error, path);
}

bool WavFile::Parse(const std::vector<unsigned char>& bytes, WavFile& out, std::string* error,
                    const std::string& path) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, path + " is not a RIFF/WAVE file");

  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // The condition guarantees a full chunk header, so avail below cannot wrap around.
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + pos;
    size_t size = U32(chunk + 4);
    size_t avail = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // An extensible header keeps the actual format code at the start of its sub-format field, 24
      // bytes into the chunk body.
      if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(chunk + 8 + 24);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      // A writer that was not closed leaves the size unset; take what is there.
      dataSize = std::min(size, avail);
      // The walk ends at the samples, so a format chunk placed after them is not seen and the file
      // is refused.
      break;
    }
    // Chunks are padded to an even length: a body of 5 bytes takes 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (!data || channels <= 0 || rate <= 0) return Fail(error, path + " has no audio data");
  if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
        (format == 3 && bits == 32)))
    return Fail(error, path + ": unsupported sample format");

  const size_t width = bits / 8;
  // An incomplete last sample is dropped: 7 bytes of 16-bit data give 3 samples.
  const size_t count = dataSize / width;
  // `out` is first touched here, so a refused file leaves it as it was.
  out.sampleRate = rate;
  out.channels = channels;
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * width;
    float v = 0;
    if (format == 3) {
      uint32_t raw = U32(p);
      std::memcpy(&v, &raw, 4);
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      v = (int(p[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(p)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go to the top of the word so that the sign bit lands in place: 0x800000
      // becomes 0x80000000, which is -1.
      int32_t s = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
      v = static_cast<float>(s / 2147483648.0);
    } else {
      v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
    out.samples[i] = v;
  }
  return true;
}

std::string WavFile::Header(bool floatSamples, int channels, int sampleRate, uint32_t frames) {
  const uint16_t bytesPerSample = floatSamples ? 4 : 2;
  const uint16_t blockAlign = static_cast<uint16_t>(bytesPerSample * channels);
  // Has to fit in 32 bits; WavRecorder stops appending before it would not.
  const uint32_t dataBytes = frames * blockAlign;
  // Formats other than integer PCM carry the extension size (none) and a fact chunk.
  const uint32_t fmtBytes = floatSamples ? 18 : 16;
  const uint32_t factBytes = floatSamples ? 12 : 0;
  std::string s;
  s += "RIFF";
  // Counts everything after this field, so the file length less 8. For 100 float stereo frames
  // that is 4 + 8 + 18 + 12 + 8 + 800 = 850, in a file of 858 bytes.
  Put32(s, 4 + 8 + fmtBytes + factBytes + 8 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, fmtBytes);
  Put16(s, floatSamples ? 3 : 1);
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(sampleRate));
  Put32(s, static_cast<uint32_t>(sampleRate) * blockAlign);
  Put16(s, blockAlign);
  Put16(s, static_cast<uint16_t>(bytesPerSample * 8));
  if (floatSamples) {
    Put16(s, 0);
    s += "fact";
    Put32(s, 4);
    // The fact chunk counts frames, not the samples of all channels.
    Put32(s, frames);
  }
  s += "data";
  Put32(s, dataBytes);
  return s;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string* error) {
  std::vector<int16_t> pcm = clip.ToPcm16();
  // The clip is written as one channel, so samples and frames are the same number.
  std::string s = Header(false, 1, clip.SampleRate(), static_cast<uint32_t>(pcm.size()));
  for (int16_t v : pcm) Put16(s, static_cast<uint16_t>(v));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(s.data(), static_cast<std::streamsize>(s.size()));
  // Closed before the test, so a failure to flush counts as well as a failed open or write.
  file.close();
  if (!file) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace zen
