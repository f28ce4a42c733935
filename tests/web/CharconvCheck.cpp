// Prints what std::to_chars and std::from_chars make of a table of floating-point values and
// texts. Built for the desktop and for the web (where cmake/web/include fills these in), the
// two must print the same (scripts/web test compares them).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// Prints the shortest text that reads back as the same value, then tries again with room for 3
// characters: 100 fits, 123456 does not.
template <typename T>
void Write(T value) {
  char text[64];
  // to_chars adds no terminating zero, so one is written at end before printing.
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) {
    std::printf("to_chars error\n");
    return;
  }
  *end = '\0';
  char tiny[3];
  bool fits = std::to_chars(tiny, tiny + sizeof tiny, value).ec == std::errc();
  std::printf("%s%s\n", text, fits ? "" : " (too large for 3)");
}

// Prints the value with %a, whose hexadecimal digits show a difference in the last bit, and how
// many characters were used: "12abc" gives 12 with 2 read.
template <typename T>
void Read(const char* text, std::chars_format format = std::chars_format::general) {
  T value = -1;
  auto [end, error] = std::from_chars(text, text + std::strlen(text), value, format);
  std::printf("\"%s\" (%d): ", text, static_cast<int>(format));
  if (error == std::errc::invalid_argument)
    std::printf("invalid\n");
  else if (error == std::errc::result_out_of_range)
    std::printf("out of range, %d read\n", static_cast<int>(end - text));
  else
    std::printf("%a, %d read\n", static_cast<double>(value), static_cast<int>(end - text));
}

}  // namespace

int main() {
  // Includes negative zero, the smallest and largest doubles, and values near the switch between
  // plain and exponent notation.
  const double doubles[] = {0.1,      100,  1e20,   123456789012345680000.0, 0.000001, 1.5,
                            -2.25,    0,    -0.0,   1e-7,                    12345.678, 1e16,
                            123456,   1e15, 0.3,    2.0 / 3,                 5e-324,    1.7976931348623157e308,
                            60,       0.5,  1e21,   299792.458};
  for (double v : doubles) Write(v);
  const float floats[] = {0.1f, 3.4028235e38f, 1.0f / 3, 1e-45f, 16.0f, 2.5e-5f};
  for (float v : floats) Write(v);
  // "+1" and " 1" are invalid, as from_chars takes no leading plus or space. "1e" reads just the
  // 1, and "3.5e38" fits a double but is out of range for a float.
  const char* texts[] = {"0.25", "1e3",  "-7.5", "12abc", "+1",  " 1",  "",     "abc",
                         ".5",   "5.",   "1e",   "1e999", "inf", "nan", "-0",   "0x1p3",
                         "3.4028235e38", "3.5e38", "1e-50", "2.0000001", "2.5e3", "-1.5E-2",
                         "1p3", "-a.8", "ff"};
  for (const char* t : texts) Read<double>(t);
  for (const char* t : texts) Read<float>(t);
  // The format changes the outcome: "1e3" is 1 with one character read as fixed, "0.25" is invalid
  // as scientific for lack of an exponent, and "ff" is 255 as hex.
  for (auto format : {std::chars_format::fixed, std::chars_format::scientific,
                      std::chars_format::hex})
    for (const char* t : texts) {
      Read<double>(t, format);
      Read<float>(t, format);
    }
  return 0;
}
