#pragma once
#include "engine/platform/ObscuredInt.h"

namespace zen {

// A bool kept masked in memory like ObscuredInt; otherwise it behaves as a bool.
class ObscuredBool {
 public:
  ObscuredBool() : ObscuredBool(false) {}
  ObscuredBool(bool value) : value_(value ? 1 : 0) {}  // NOLINT: converts like a bool
  ObscuredBool& operator=(bool value) {
    value_ = value ? 1 : 0;
    return *this;
  }
  operator bool() const { return Get(); }  // NOLINT: reads like a bool
  bool Get() const { return value_.Get() != 0; }

 private:
  ObscuredInt value_;
};

}  // namespace zen
