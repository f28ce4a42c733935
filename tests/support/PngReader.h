#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zentest {

// Reads back the PNGs the game writes (8-bit RGBA, no row filters): width, height and RGBA
// rows as stored (the first row is the top of the picture). False for anything else.
bool DecodePng(const std::vector<uint8_t>& png, int& width, int& height,
               std::vector<uint8_t>& rgba);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace zentest
