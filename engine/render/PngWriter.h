#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// Writes 8-bit RGBA images as PNG files (zlib-compressed, no filtering).
class PngWriter {
 public:
  // `rgba` holds width * height * 4 bytes, rows from the top. The file is written to a
  // temporary name and renamed, so a failed write leaves no partial file. On failure
  // returns false and says why in `error`.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, std::string* error = nullptr);
  // The PNG file contents.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace zen
