/*
 * Holds the masked int and bool to two promises: they compute like the plain types, and their
 * bytes do not show the value. Arithmetic is checked from a table of operations, with results past
 * either end of the int range held at that end instead of wrapping. The memory tests copy an
 * object's raw bytes and search them for the value, for the int also after a change, and compare
 * two holders of one value byte by byte.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/platform/ObscuredBool.h"
#include "engine/platform/ObscuredInt.h"

namespace {

using zen::ObscuredBool;
using zen::ObscuredInt;

// True when the object's bytes hold the 4-byte pattern of `value` at any offset.
template <class T>
bool HoldsPlain(const T& object, int value) {
  unsigned char raw[sizeof(T)];
  std::memcpy(raw, &object, sizeof(T));
  // Steps one byte at a time, so an unaligned copy is found too; with a 4-byte int, an 8-byte
  // object is searched at offsets 0 to 4.
  for (size_t at = 0; at + sizeof(int) <= sizeof(T); ++at) {
    if (std::memcmp(raw + at, &value, sizeof(int)) == 0) return true;
  }
  return false;
}

// One expression on a fresh variable. The two expectations differ for the postfix forms: post ++
// from 1 yields 1 and leaves 2.
struct Op {
  const char* name;
  int start;
  std::function<int(ObscuredInt&)> apply;  // returns the expression's own value
  int expectedResult;
  int expectedAfter;
};

TEST(ObscuredIntTest, BehavesAsAnInt) {
  // The limits are chosen to overflow a plain int: (1 << 20) * (1 << 12) is 2^32, and INT_MIN / -1
  // would be 2^31, one past INT_MAX. The plain arithmetic row gives 30 + 1 - 2 = 29 and leaves the
  // variable at 10.
  const Op ops[] = {
      {"assign", 5, [](ObscuredInt& v) { return int(v = 9); }, 9, 9},
      {"+=", 5, [](ObscuredInt& v) { return int(v += 3); }, 8, 8},
      {"-= below zero", 5, [](ObscuredInt& v) { return int(v -= 7); }, -2, -2},
      {"*=", 6, [](ObscuredInt& v) { return int(v *= -4); }, -24, -24},
      {"/= truncates", -7, [](ObscuredInt& v) { return int(v /= 2); }, -3, -3},
      {"%=", -7, [](ObscuredInt& v) { return int(v %= 2); }, -1, -1},
      {"pre ++", 1, [](ObscuredInt& v) { return int(++v); }, 2, 2},
      {"post ++", 1, [](ObscuredInt& v) { return v++; }, 1, 2},
      {"pre --", 0, [](ObscuredInt& v) { return int(--v); }, -1, -1},
      {"post --", 0, [](ObscuredInt& v) { return v--; }, 0, -1},
      {"+= stops at the top", INT_MAX, [](ObscuredInt& v) { return int(v += 1); }, INT_MAX,
       INT_MAX},
      {"+= of a large amount stops at the top", 5, [](ObscuredInt& v) { return int(v += INT_MAX); },
       INT_MAX, INT_MAX},
      {"pre ++ stops at the top", INT_MAX, [](ObscuredInt& v) { return int(++v); }, INT_MAX,
       INT_MAX},
      {"-= stops at the bottom", INT_MIN, [](ObscuredInt& v) { return int(v -= 1); }, INT_MIN,
       INT_MIN},
      {"-= of the smallest stops at the top", 0,
       [](ObscuredInt& v) { return int(v -= INT_MIN); }, INT_MAX, INT_MAX},
      {"*= stops at the top", 1 << 20, [](ObscuredInt& v) { return int(v *= 1 << 12); }, INT_MAX,
       INT_MAX},
      {"*= stops at the bottom", 1 << 20, [](ObscuredInt& v) { return int(v *= -(1 << 12)); },
       INT_MIN, INT_MIN},
      {"/= of the smallest by -1", INT_MIN, [](ObscuredInt& v) { return int(v /= -1); }, INT_MAX,
       INT_MAX},
      {"%= of the smallest by -1", INT_MIN, [](ObscuredInt& v) { return int(v %= -1); }, 0, 0},
      {"plain arithmetic", 10, [](ObscuredInt& v) { return v * 3 + 1 - v / 4; }, 29, 10},
      {"assign from another", 3,
       [](ObscuredInt& v) {
         ObscuredInt other = 77;
         v = other;
         return int(v);
       },
       77, 77},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.name);
    ObscuredInt v = op.start;
    EXPECT_EQ(op.apply(v), op.expectedResult);
    EXPECT_EQ(static_cast<int>(v), op.expectedAfter);
  }
}

TEST(ObscuredIntTest, ComparesAsAnInt) {
  ObscuredInt a = 3, b = 5;
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a <= 3);
  EXPECT_TRUE(a == 3);
  EXPECT_TRUE(3 == a);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  ObscuredInt c = b;
  EXPECT_TRUE(c == b);
  EXPECT_TRUE(c >= 5);
}

TEST(ObscuredIntTest, MemoryNeverHoldsThePlainValue) {
  for (int value : {0, 1, 5, 1234, -1, INT_MAX, INT_MIN}) {
    // Many holders of one value, since a single one could pass by the luck of its mask.
    std::vector<ObscuredInt> many(200, ObscuredInt(value));
    for (auto& v : many) {
      ASSERT_EQ(static_cast<int>(v), value);
      EXPECT_FALSE(HoldsPlain(v, value)) << value;
      v += 1;  // and still after a change (which stops at the top)
      // INT_MAX stays put under += 1, and adding 1 to it here would overflow the test's own int.
      EXPECT_FALSE(HoldsPlain(v, value == INT_MAX ? value : value + 1)) << value;
    }
  }
}

TEST(ObscuredIntTest, EachHolderHasItsOwnMask) {
  ObscuredInt a = 42;
  ObscuredInt b = a;  // a copy gets a new mask
  EXPECT_EQ(static_cast<int>(b), 42);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(ObscuredBoolTest, BehavesAsABoolAndIsMasked) {
  ObscuredBool flag;
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_TRUE(flag);
  EXPECT_FALSE(!flag);
  ObscuredBool copy = flag;
  EXPECT_TRUE(copy);
  // Changing the copy must leave the original true.
  copy = false;
  EXPECT_FALSE(copy);
  EXPECT_TRUE(flag);
  for (bool value : {false, true}) {
    ObscuredBool b = value;
    EXPECT_EQ(static_cast<bool>(b), value);
    EXPECT_FALSE(HoldsPlain(b, value ? 1 : 0));
  }
}

}  // namespace
