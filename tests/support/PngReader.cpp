/*
 * Checks the signature, walks the chunks while gathering size and compressed data, then inflates
 * everything at once and strips the filter byte from each row. ReadPng loads a file and passes its
 * bytes to DecodePng.
 */
#include "PngReader.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zentest {

bool DecodePng(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba) {
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return false;
  auto be32 = [&](size_t at) {
    return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
           (uint32_t(png[at + 2]) << 8) | uint32_t(png[at + 3]);
  };
  w = h = 0;
  std::vector<uint8_t> idat;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = be32(at);
    // A chunk is 12 bytes plus its data: length, type and checksum take 4 each.
    if (at + 12 + len > png.size()) return false;
    std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The checksum covers type and data but not the length, hence len + 4.
    uLong crc = crc32(0, png.data() + at + 4, len + 4);
    if (crc != be32(at + 8 + len)) return false;
    if (type == "IHDR") {
      w = static_cast<int>(be32(at + 8));
      h = static_cast<int>(be32(at + 12));
    }
    if (type == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
    at += 12 + len;
  }
  if (w <= 0 || h <= 0) return false;
  // Each row is a filter byte and 4 bytes a pixel, so 2 by 3 pixels need 9 * 3 = 27 bytes; any
  // other inflated size is refused.
  std::vector<uint8_t> raw(static_cast<size_t>(w * 4 + 1) * h);
  uLongf n = raw.size();
  if (uncompress(raw.data(), &n, idat.data(), idat.size()) != Z_OK || n != raw.size()) return false;
  rgba.clear();
  for (int y = 0; y < h; ++y) {
    if (raw[y * (w * 4 + 1)] != 0) return false;
    auto row = raw.begin() + y * (w * 4 + 1) + 1;
    rgba.insert(rgba.end(), row, row + w * 4);
  }
  return true;
}

bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return DecodePng(bytes, w, h, rgba);
}

}  // namespace zentest
