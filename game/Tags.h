#pragma once
#include <string_view>

#include "engine/core/SceneTag.h"

// The tags the match scene, the menu and the ball agree on, and the other fixed names the game
// passes between its parts. Written once here: a misspelt tag does not compile.
namespace zentoro {

namespace tags {
using zen::tags::MainCamera;
using zen::tags::Untagged;

// The pitch and what stands on it.
inline constexpr zen::SceneTag Ball{"Ball"};
inline constexpr zen::SceneTag Ground{"Ground"};
inline constexpr zen::SceneTag GatePost{"GatePost"};
inline constexpr zen::SceneTag GateNet{"GateNet"};
inline constexpr zen::SceneTag Tribunes{"Tribunes"};
inline constexpr zen::SceneTag Goalkeeper{"Goalkeeper"};
inline constexpr zen::SceneTag FootballUnit{"FootballUnit"};
// Triggers: the goal mouth, the zones past which a ball is out, the bonus targets.
inline constexpr zen::SceneTag GoalTrigger{"GoalTrigger"};
inline constexpr zen::SceneTag OutTrigger{"OutTrigger"};
inline constexpr zen::SceneTag BonusTime{"BonusTime"};
inline constexpr zen::SceneTag BonusBall{"BonusBall"};

// The process-wide controllers the main menu makes once and finds again by tag.
inline constexpr zen::SceneTag USocial{"USocial"};
inline constexpr zen::SceneTag FBController{"FBController"};
inline constexpr zen::SceneTag AdsController{"AdsController"};
inline constexpr zen::SceneTag GameServices{"GameServices"};
inline constexpr zen::SceneTag SoundController{"SoundController"};
}  // namespace tags

// The kinds of bonus a target gives (`GameLogic::Bonus`).
namespace bonuses {
inline constexpr const char* Time = "Time";
inline constexpr const char* Ball = "Ball";
}  // namespace bonuses

// Scene names of the build list, and the two the match asks for by name.
namespace scene_names {
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view MainMenuAlias = "mainMenu";
// The running match scene: a restart replays the stadium being played.
inline constexpr std::string_view RunningMatch = "main";
}  // namespace scene_names

}  // namespace zentoro
