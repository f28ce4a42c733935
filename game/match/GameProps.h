#pragma once
#include <string>

#include "game/match/GameType.h"

namespace zentoro {

// Process-wide match state that outlives scene changes: the mode chosen for the next match,
// the flags several components test, the outside links and this build's version. Never
// instantiated.
class GameProps {
 public:
  GameProps() = delete;

  static inline GameType m_GameType = GameType::Tournament;
  static inline bool m_IsChallengeMatch = false;
  static inline bool m_IsPaused = false;
  static inline bool m_GameOver = false;
  static inline bool m_IsBannerActive = false;
  static inline std::string m_MoreGamesLink_IOS;
  static inline std::string m_MoreGamesLink_Android;
  static inline std::string m_StoreGamesLink_IOS;
  static inline std::string m_StoreGamesLink_Android;
  static inline std::string m_iOS_Server_Link;
  static inline std::string m_And_Server_Link;
  // A well-known page that only tells whether the network is reachable: the update check's
  // first step. Empty: no update check.
  static inline std::string m_ReachabilityLink;
  // The links above come from the settings file (GameSettings).
  static inline float m_Version = 2.1f;

  // Prepares the match controller and the in-game display for the chosen mode. Run once per
  // match scene by the match controller, after it has read its scene objects.
  static void Init();

  // Links of the running platform (the desktop build counts as Android).
  static std::string GetServerLink();
  static std::string GetStoreLink();
  static std::string GetMoreLink();

  // Notch-screen phones, by their exact model strings (one is stored with a trailing blank).
  static bool IsX();
  static bool IsXModel(const std::string& model);
};

}  // namespace zentoro
