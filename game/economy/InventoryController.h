#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ObscuredInt.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ShopProdType.h"

namespace zentoro {

// The player's lasting state: the saved record, the live coin balance and high
// scores, the sound switch, and the price catalogue a fresh record is made
// from. Everything is class-wide; no instance is ever made. Main thread only.
class InventoryController {
 public:
  InventoryController() = delete;

  // Key of the record in the obscured store.
  static constexpr const char* kRecordKey = "PlayerData";
  // Where a stored text that cannot be read as a record is kept, so nothing is
  // thrown away. Further unreadable texts go to "PlayerData.unreadable.2",
  // ".3", ...
  static constexpr const char* kUnreadableKey = "PlayerData.unreadable";

  // The record. Empty lists and zero numbers until Load has run.
  static PlayerData m_PlayerData;
  static bool m_IsInventoryLoaded;
  static std::vector<int> m_BallsPrice;
  static std::vector<int> m_StadiumsPrice;
  static std::vector<int> m_ObstaclesPrice;
  // The live balance and high scores; the record's numbers are a snapshot taken
  // by Save.
  static zen::ObscuredInt m_ObsCoins;
  static zen::ObscuredInt m_ObsTourHighScore;
  static zen::ObscuredInt m_ObsTimeHighScore;
  static bool m_SoundOption;
  // Whether the last Save failed (a full disk, a read-only folder, a store that could not be
  // read at start): the record on disk is the one before. Screens read it so they never
  // claim what was not saved.
  static bool m_SaveFailed;
  // Told when a write of the record starts (the record already holds the live numbers) and
  // whether it reached the disk: the on-screen notice of a failed save, and tests that
  // follow the saves. Add returns the id to remove by.
  enum class SaveEvent { Started, Saved, Failed };
  using SaveListener = std::function<void(SaveEvent)>;
  static int AddSaveListener(SaveListener listener);
  static void RemoveSaveListener(int id);

  // Takes copies of the catalogue: the scene object that hands them over is
  // removed right after.
  static void SetPrices(const std::vector<int>& _BallsPrice, const std::vector<int>& _StadiumsPrice,
                        const std::vector<int>& _ObstaclesPrice);
  // Reads the stored record or, when there is none, makes and stores a fresh
  // one. A stored record is repaired where the game could not play it (see RecordRepair),
  // with one log line.
  static void Load();
  // Stores the whole record, with the live numbers copied in first; true when it reached the
  // disk. Before Load it writes nothing (one log line): the empty record in memory would
  // replace the player's. A failed write leaves the previous record on disk.
  static bool Save();
  // Index of the item in use in a category, -1 when none is; 0 for a value
  // outside 0..2.
  static int GetCurrentItem(ShopProdType _ProductType);
  // Appends one item per price; the first is owned and in use.
  static void PriceInit(const std::vector<int>& _Price, std::vector<Item>& _ItemName);
  // Appends the decimal integers of the lines of `_skinData`; lines that are
  // not one (such as the empty piece after a trailing line break) are skipped.
  static void GetPrices(const std::string& _skinData, std::vector<int>& _PriceName);
  // Clears the obscured and the plain store. The record in memory stays.
  static void DeleteAll();

  // Back to the values of program start (tests run many starts in one process).
  static void ResetForTests();

 private:
  static void AdoptRecord(PlayerData record);
  static std::map<int, SaveListener>& SaveListeners();
  static void Tell(SaveEvent event);
  static bool Write();
  static void KeepUnreadable(const std::string& text);
};

}  // namespace zentoro
