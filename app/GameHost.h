#pragma once
#include "app/ScriptHost.h"

#include <nlohmann/json.hpp>

namespace zentoro {

// The running game as scripts see it: positions to aim at, the state dump, screenshots.
class GameHost : public ScriptHost {
 public:
  std::optional<glm::vec2> BallScreenPosition(std::string& error) override;
  std::optional<glm::vec2> ScreenPositionOf(const std::string& name, std::string& error) override;
  bool WriteDump(const std::string& path, std::string& error) override;
  bool Screenshot(const std::string& path, std::string& error) override;
  bool Ad(bool complete, std::string& error) override;
  bool Challenge(int mode, std::string& error) override;
  bool Reward(const std::string& key, const std::string& value, std::string& error) override;

  // The state as the dump writes it.
  static nlohmann::ordered_json State();
};

}  // namespace zentoro
