/*
 * Keeps the player's record in memory and carries it to and from one JSON text in the obscured
 * store. The live coins, high scores and sound switch sit in statics of their own: AdoptRecord
 * copies them out of a record, and Write copies them back just before it serialises. SetPrices has
 * to come before Load, since both a fresh record and a rebuilt list are made from the catalogue.
 * Save refuses until Load has finished, and a write that goes ahead is announced to the save
 * listeners before and after.
 */
#include "game/economy/InventoryController.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "game/economy/PlayerDataJson.h"
#include "game/economy/RecordRepair.h"

namespace zentoro {

PlayerData InventoryController::m_PlayerData;
bool InventoryController::m_IsInventoryLoaded = false;
std::vector<int> InventoryController::m_BallsPrice;
std::vector<int> InventoryController::m_StadiumsPrice;
std::vector<int> InventoryController::m_ObstaclesPrice;
zen::ObscuredInt InventoryController::m_ObsCoins{0};
zen::ObscuredInt InventoryController::m_ObsTourHighScore{0};
zen::ObscuredInt InventoryController::m_ObsTimeHighScore{0};
bool InventoryController::m_SoundOption = true;
bool InventoryController::m_SaveFailed = false;

// A function-local static is built on first use, so a listener can be added even while other
// statics are still being initialised. The map is ordered by id, so listeners are told in the
// order they were added.
std::map<int, InventoryController::SaveListener>& InventoryController::SaveListeners() {
  static std::map<int, SaveListener> listeners;
  return listeners;
}

// Ids start at 1 and are not reused, even after ResetForTests empties the map, so a stale id
// cannot remove a later listener.
int InventoryController::AddSaveListener(SaveListener listener) {
  static int next = 0;
  SaveListeners()[++next] = std::move(listener);
  return next;
}

// Erasing an id that is not in the map does nothing, so removing twice is harmless.
void InventoryController::RemoveSaveListener(int id) {
  SaveListeners().erase(id);
}

void InventoryController::SetPrices(const std::vector<int>& _BallsPrice,
                                    const std::vector<int>& _StadiumsPrice,
                                    const std::vector<int>& _ObstaclesPrice) {
  m_BallsPrice = _BallsPrice;
  m_StadiumsPrice = _StadiumsPrice;
  m_ObstaclesPrice = _ObstaclesPrice;
}

// Replaces the record and the live values together. Setting m_PlayerData alone would let the next
// Write put the old coins and scores back over it.
void InventoryController::AdoptRecord(PlayerData record) {
  m_PlayerData = std::move(record);
  m_ObsCoins = m_PlayerData.m_Coins;
  m_ObsTourHighScore = m_PlayerData.m_TourHighScore;
  m_ObsTimeHighScore = m_PlayerData.m_TimeAttackHighScore;
  m_SoundOption = m_PlayerData.m_SoundOption;
}

void InventoryController::KeepUnreadable(const std::string& text) {
  std::string key = kUnreadableKey;
  // Looks for the first free key. With the plain key and ".2" already holding other texts, this
  // one goes to ".3".
  for (int n = 2; zen::ObscuredPrefs::Get().HasKey(key); ++n) {
    if (zen::ObscuredPrefs::Get().GetString(key) == text) return;  // already kept
    key = std::string(kUnreadableKey) + "." + std::to_string(n);
  }
  zen::ObscuredPrefs::Get().SetString(key, text);
}

void InventoryController::Load() {
  // A usable record leaves by the return inside. Any other text has its key deleted, so the
  // condition fails the next time and control falls through to the fresh record.
  while (zen::ObscuredPrefs::Get().HasKey(kRecordKey)) {
    std::string text = zen::ObscuredPrefs::Get().GetString(kRecordKey);
    PlayerDataJson::ReadResult read = PlayerDataJson::Read(text);
    using Status = PlayerDataJson::Status;
    if (read.status == Status::Record) {
      // A record that lost an item list gets it back from the catalogue; its coins,
      // scores, sound switch and other lists are kept. An empty list is rebuilt too: it
      // holds nothing to keep, and with no item to put in use the game cannot play.
      bool rebuilt = false;
      auto rebuild = [&](bool had, const char* name, const std::vector<int>& prices,
                         std::vector<Item>& list) {
        if (had && !list.empty()) return;
        // PriceInit appends, and the list is empty here in both cases, because a missing list was
        // read as empty.
        PriceInit(prices, list);
        zen::Log::Line(std::string("PlayerData: the stored record had ") +
                       (had ? "an empty " : "no ") + name + " list; rebuilt it from the catalogue");
        rebuilt = true;
      };
      // Rebuilding runs before the repair, so a lost list reaches RecordRepair with its first item
      // already owned and in use.
      rebuild(read.hasBalls, "m_Balls", m_BallsPrice, read.record.m_Balls);
      rebuild(read.hasStadiums, "m_Stadiums", m_StadiumsPrice, read.record.m_Stadiums);
      rebuild(read.hasObstacles, "m_Obstacles", m_ObstaclesPrice, read.record.m_Obstacles);
      // A record the reader takes may still be one the game cannot play.
      std::vector<std::string> changes =
          RecordRepair::Apply(read.record, {m_BallsPrice, m_StadiumsPrice, m_ObstaclesPrice});
      if (!changes.empty()) {
        std::string line = "PlayerData: repaired the stored record:";
        for (size_t i = 0; i < changes.size(); ++i) line += (i ? "; " : " ") + changes[i];
        zen::Log::Line(line);
      }
      AdoptRecord(std::move(read.record));
      // A record that needed no change is not written back, so listeners hear nothing. This calls
      // Write because Save would still refuse: m_IsInventoryLoaded is set one line later.
      if (rebuilt || !changes.empty()) Write();
      m_IsInventoryLoaded = true;
      return;
    }
    if (read.status == Status::NotJson || read.status == Status::BadShape) {
      // Not ours to guess at: the text is kept aside for a person to look at.
      KeepUnreadable(text);
      zen::Log::Line("PlayerData: the stored record cannot be read (" + read.problem +
                     "); kept it under " + kUnreadableKey + " and started a fresh record");
    }
    // Must follow KeepUnreadable, or the text would be lost. A stored JSON null has nothing to
    // keep and comes straight here.
    zen::ObscuredPrefs::Get().DeleteKey(kRecordKey);
  }

  PlayerData fresh;
  PriceInit(m_BallsPrice, fresh.m_Balls);
  PriceInit(m_StadiumsPrice, fresh.m_Stadiums);
  PriceInit(m_ObstaclesPrice, fresh.m_Obstacles);
  fresh.m_Coins = 0;
  // PlayerData starts with this false, so without the line a new player would begin with the sound
  // off.
  fresh.m_SoundOption = true;
  AdoptRecord(std::move(fresh));
  Write();
  m_IsInventoryLoaded = true;
}

bool InventoryController::Save() {
  if (!m_IsInventoryLoaded) {
    // The record in memory is not the player's yet; writing it would replace the stored one.
    zen::Log::Line("PlayerData: not saved, the record has not been loaded yet");
    return false;
  }
  return Write();
}

// Does not test m_IsInventoryLoaded, because Load itself stores through it; outside callers go
// through Save.
bool InventoryController::Write() {
  m_PlayerData.m_Coins = m_ObsCoins;
  m_PlayerData.m_TourHighScore = m_ObsTourHighScore;
  m_PlayerData.m_TimeAttackHighScore = m_ObsTimeHighScore;
  m_PlayerData.m_SoundOption = m_SoundOption;
  zen::ObscuredPrefs& store = zen::ObscuredPrefs::Get();
  Tell(SaveEvent::Started);
  // The store logs a failed write itself (one line); a store that could not be read at start
  // refuses in silence, having said so then.
  store.SetString(kRecordKey, PlayerDataJson::Write(m_PlayerData));
  const bool saved = store.LastSaveSucceeded();
  // Set before the listeners are told, so one that reads m_SaveFailed sees the result of this
  // write.
  m_SaveFailed = !saved;
  Tell(saved ? SaveEvent::Saved : SaveEvent::Failed);
  return saved;
}

void InventoryController::Tell(SaveEvent event) {
  // A copy: a listener may remove itself (or another) while being told.
  const auto listeners = SaveListeners();
  // A listener removed during this round may still get the current event from the copy; one added
  // now waits for the next event.
  for (const auto& [id, listener] : listeners) listener(event);
}

int InventoryController::GetCurrentItem(ShopProdType _ProductType) {
  const std::vector<Item>* list = nullptr;
  switch (_ProductType) {
    case ShopProdType::Ball:
      list = &m_PlayerData.m_Balls;
      break;
    case ShopProdType::Obstacle:
      list = &m_PlayerData.m_Obstacles;
      break;
    case ShopProdType::Stadium:
      list = &m_PlayerData.m_Stadiums;
      break;
    default:
      return 0;
  }
  // The first equipped item wins: flags false, true, true give 1. Callers have to test for -1
  // before indexing.
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].m_IsEquiped) return static_cast<int>(i);
  return -1;
}

// Prices 0 and 50 give item 0 owned and in use and item 1 neither. On a list that already has
// items, this would add a second equipped one.
void InventoryController::PriceInit(const std::vector<int>& _Price, std::vector<Item>& _ItemName) {
  for (size_t i = 0; i < _Price.size(); ++i) {
    Item item;
    item.m_Price = _Price[i];
    item.m_IsPurchased = i == 0;
    item.m_IsEquiped = i == 0;
    _ItemName.push_back(item);
  }
}

void InventoryController::GetPrices(const std::string& _skinData, std::vector<int>& _PriceName) {
  size_t start = 0;
  // The start may equal the size, which looks at the empty piece after a final line break; the
  // step to end + 1 then ends the loop. "0\r\n50\n" gives the pieces "0", "50" and "", and appends
  // 0 and 50.
  while (start <= _skinData.size()) {
    size_t end = _skinData.find('\n', start);
    if (end == std::string::npos) end = _skinData.size();
    std::string_view piece(_skinData.data() + start, end - start);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars accepts no leading space or plus sign and reports overflow, and the whole piece
    // must be used, so "12a", " 5" and "99999999999" are skipped. A skipped line leaves no gap:
    // later prices move up one index.
    if (ec == std::errc() && ptr == piece.data() + piece.size() && !piece.empty())
      _PriceName.push_back(value);
    start = end + 1;
  }
}

void InventoryController::DeleteAll() {
  zen::ObscuredPrefs::Get().DeleteAll();
  zen::PlainPrefs::Get().DeleteAll();
}

// Leaves both stores as they are. The catalogue goes too, so a test calls SetPrices again before
// Load.
void InventoryController::ResetForTests() {
  m_PlayerData = PlayerData();
  m_IsInventoryLoaded = false;
  m_BallsPrice.clear();
  m_StadiumsPrice.clear();
  m_ObstaclesPrice.clear();
  m_ObsCoins = 0;
  m_ObsTourHighScore = 0;
  m_ObsTimeHighScore = 0;
  m_SoundOption = true;
  m_SaveFailed = false;
  SaveListeners().clear();
}

}  // namespace zentoro
