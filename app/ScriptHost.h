#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace zentoro {

// What a play script needs from the running game, beyond the pointer and keys.
// Each operation returns false (or nothing) with a reason when it cannot be done.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Screen position (device pixels, origin bottom-left) of the current ball.
  virtual std::optional<glm::vec2> BallScreenPosition(std::string& error) = 0;
  // Screen position of the centre of a named button or scene object.
  virtual std::optional<glm::vec2> ScreenPositionOf(const std::string& name,
                                                    std::string& error) = 0;
  virtual bool WriteDump(const std::string& path, std::string& error) = 0;
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  virtual bool Ad(bool complete, std::string& error) = 0;
  virtual bool Challenge(int mode, std::string& error) = 0;
  virtual bool Reward(const std::string& key, const std::string& value, std::string& error) = 0;
};

}  // namespace zentoro
