#pragma once
#include <cstdint>

namespace zen {

// A 32-bit signed integer that never sits in memory as its plain value: it is kept XOR-ed
// with a random mask of its own, so a memory scanner looking for the score or the coin
// balance finds nothing. Otherwise it behaves as an int, except at the ends of its range:
// arithmetic stops at the largest or smallest value instead of wrapping, so a balance of
// 2147483647 plus one coin stays 2147483647 and never turns negative.
class ObscuredInt {
 public:
  ObscuredInt() : ObscuredInt(0) {}
  ObscuredInt(int value) : mask_(NewMask()) { Set(value); }  // NOLINT: converts like an int
  // A copy gets its own mask.
  ObscuredInt(const ObscuredInt& other) : ObscuredInt(other.Get()) {}
  ObscuredInt& operator=(const ObscuredInt& other) {
    Set(other.Get());
    return *this;
  }
  ObscuredInt& operator=(int value) {
    Set(value);
    return *this;
  }

  operator int() const { return Get(); }  // NOLINT: reads like an int
  int Get() const { return static_cast<int>(hidden_ ^ mask_); }
  void Set(int value) { hidden_ = static_cast<std::uint32_t>(value) ^ mask_; }

  ObscuredInt& operator+=(int d) { return *this = Saturate(std::int64_t(Get()) + d); }
  ObscuredInt& operator-=(int d) { return *this = Saturate(std::int64_t(Get()) - d); }
  ObscuredInt& operator*=(int f) { return *this = Saturate(std::int64_t(Get()) * f); }
  ObscuredInt& operator/=(int d) { return *this = Saturate(std::int64_t(Get()) / d); }
  ObscuredInt& operator%=(int d) { return *this = static_cast<int>(std::int64_t(Get()) % d); }
  ObscuredInt& operator++() { return *this += 1; }
  ObscuredInt& operator--() { return *this -= 1; }
  int operator++(int) {
    int old = Get();
    ++*this;
    return old;
  }
  int operator--(int) {
    int old = Get();
    --*this;
    return old;
  }

  // A fresh random non-zero mask (a small fast generator seeded once from the system, so it
  // never draws on the game's seeded random numbers).
  static std::uint32_t NewMask();

 private:
  static int Saturate(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
  }
  std::uint32_t mask_;
  std::uint32_t hidden_ = 0;
};

}  // namespace zen
