#pragma once
#include <string_view>

namespace zen {

// A scene object's tag. It is made only from a declared name (the engine's below, the game's in
// its own header of tags), so a misspelt tag fails to compile instead of tagging an object that
// no lookup ever finds.
class SceneTag {
 public:
  explicit constexpr SceneTag(std::string_view name) : name_(name) {}
  constexpr std::string_view Name() const { return name_; }
  friend constexpr bool operator==(SceneTag, SceneTag) = default;

 private:
  std::string_view name_;
};

namespace tags {
inline constexpr SceneTag Untagged{"Untagged"};
// The camera the frame is drawn from.
inline constexpr SceneTag MainCamera{"MainCamera"};
}  // namespace tags

}  // namespace zen
