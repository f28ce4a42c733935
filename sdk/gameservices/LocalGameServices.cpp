/*
 * Keeps the player's name, achievement progress and best scores in one JSON file, and draws the
 * achievements and leaderboards overlays from them. Calls that need stored data begin with
 * LoadData, which reads the file once. Authenticate sets the signed-in flag; until then reports
 * are refused and the screens show a sign-in row. A report that is accepted changes the data in
 * memory, then SaveData writes all of it back. Both Show methods turn the data into text rows for
 * ShowOverlay, which keeps a handle to the single open overlay for Close, Showing and the
 * destructor. Callbacks run before the call returns.
 */
#include "sdk/gameservices/LocalGameServices.h"

#include <cstdlib>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace zensdk {

namespace {

// Above the game's screens, below the ads.
constexpr int kServicesOverlayOrder = 900;

zen::SceneObject& ServicesBox(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                              glm::vec2 position, glm::vec2 size) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.transform.SetLocalPosition(glm::vec3(position, 0.0f));
  o.AddComponent<zen::UiRect>(size);
  return o;
}

zen::Text& ServicesLabel(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                         glm::vec2 position, glm::vec2 size, const std::string& text,
                         float fontSize, zen::TextAlign align = zen::TextAlign::Center,
                         glm::vec4 color = glm::vec4(1.0f)) {
  auto& label =
      ServicesBox(scene, name, parent, position, size).AddComponent<zen::Text>(text, fontSize);
  label.alignment = align;
  label.color = color;
  return label;
}

std::string SystemUser() {
  const char* user = std::getenv("USER");
  // getenv gives null for an unset variable, so the pointer is tested before its first character;
  // unset and empty both end as "Player".
  return user && *user ? user : "Player";
}

}  // namespace

LocalGameServices::LocalGameServices(Options options) : options_(std::move(options)) {}

// The overlay survives scene changes and its close button holds `this`, so it must not outlive
// this object. With no scene manager left there is no scene to remove it from, and the handle is
// not followed.
LocalGameServices::~LocalGameServices() {
  if (overlay_ && zen::Current<zen::SceneManager>::Find())
    overlay_->GetScene()->Destroy(overlay_.Get());
}

void LocalGameServices::LoadData() {
  if (loaded_) return;
  // Set before reading, so a failed read is not repeated, and a later call cannot replace newer
  // data in memory with the file's.
  loaded_ = true;
  std::string error;
  std::optional<std::string> text;
  try {
    text = zen::AtomicFile::Read(zen::DataFolder::Path() / LocalGameData::kFileName, error);
  } catch (const std::filesystem::filesystem_error& e) {
    error = e.what();
  }
  // Text that does not parse leaves the empty data Parse gives and is logged. No text with an
  // error is logged too; no text and no error passes silently with the defaults.
  if (text) {
    std::string why;
    data_ = LocalGameData::Parse(*text, why);
    if (!why.empty())
      zen::Log::Line("Game services: " + std::string(LocalGameData::kFileName) + " not read (" +
                     why + "); starting afresh");
  } else if (!error.empty()) {
    zen::Log::Line("Game services: " + error);
  }
}

// A failed write, whether returned or thrown, ends in one log line. The data stays in memory, so
// the next save writes it whole again.
void LocalGameServices::SaveData() {
  std::string error;
  try {
    if (zen::AtomicFile::Write(zen::DataFolder::Path() / LocalGameData::kFileName, data_.ToJson(),
                               error))
      return;
  } catch (const std::filesystem::filesystem_error& e) {
    error = e.what();
  }
  zen::Log::Line("Game services: progress not saved (" + error + ")");
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  LoadData();
  signedIn_ = options_.signInSucceeds;
  if (signedIn_) {
    // The configured name wins, then the stored one, then the system user's. With no configured
    // name and "Ann" in the file, the player stays "Ann".
    const std::string name = !options_.player.empty() ? options_.player
                             : !data_.player.empty()  ? data_.player
                                                      : SystemUser();
    // Signing in again under the same name writes nothing; a new name replaces only the name and
    // keeps progress and scores.
    if (data_.player != name) {
      data_.player = name;
      SaveData();
    }
    zen::Log::Line("Game services: signed in as " + name);
  }
  if (done) done(signedIn_);
}

bool LocalGameServices::Known(const std::string& id) const {
  for (const auto& a : options_.achievements)
    if (a.id == id) return true;
  for (const auto& b : options_.leaderboards)
    if (b.id == id) return true;
  return false;
}

void LocalGameServices::ReportProgress(const std::string& id, double progress,
                                       std::function<void(bool)> done) {
  LoadData();
  // `progress == progress` is false only for NaN, which clamp and max could not order and which
  // must not reach the file.
  const bool ok = signedIn_ && Known(id) && progress == progress;
  if (ok) {
    // A first report creates the entry at 0. Progress is held to 0 to 100 and never falls: with 40
    // kept, a report of 25 leaves 40 and one of 130 gives 100.
    double& kept = data_.achievements[id];
    kept = std::max(kept, std::clamp(progress, 0.0, 100.0));
    SaveData();
  }
  if (done) done(ok);
}

void LocalGameServices::IncrementAchievement(const std::string& id, int steps,
                                             std::function<void(bool)> done) {
  // Incremental achievements count one percent a step.
  LoadData();
  // Looks before indexing, because operator[] would add an entry even for an unknown id or a
  // player who is not signed in.
  const double now = data_.achievements.count(id) ? data_.achievements[id] : 0.0;
  // ReportProgress does the sign-in and id checks and applies the limit: 95 kept plus 10 steps is
  // 105, stored as 100. Negative steps change nothing, as progress never falls.
  ReportProgress(id, now + steps, std::move(done));
}

void LocalGameServices::ReportScore(long score, const std::string& board,
                                    std::function<void(bool)> done) {
  LoadData();
  std::string id = board;
  // An empty board name means the first configured leaderboard.
  if (id.empty() && !options_.leaderboards.empty()) id = options_.leaderboards.front().id;
  const bool ok = signedIn_ && Known(id);
  // A first score is kept whatever its value, even zero or below; after that only a higher one
  // replaces it. With 120 kept, a score of 90 saves nothing, yet `done` still gets true.
  if (ok && (!data_.scores.count(id) || score > data_.scores[id])) {
    data_.scores[id] = score;
    SaveData();
  }
  if (done) done(ok);
}

std::vector<AchievementDescription> LocalGameServices::Achievements() const {
  return options_.achievements;
}

void LocalGameServices::ShowAchievements() {
  LoadData();
  std::vector<std::pair<std::string, std::string>> rows;
  if (!signedIn_) {
    rows.emplace_back("Sign in to see your achievements", "");
  } else {
    for (const auto& a : options_.achievements) {
      auto it = data_.achievements.find(a.id);
      const double p = it == data_.achievements.end() ? 0.0 : it->second;
      // The cast drops the fraction, so 99.9 reads "99%" and an achievement short of the full 100
      // never shows as complete.
      rows.emplace_back(a.title,
                        p >= 100.0 ? "UNLOCKED" : std::to_string(static_cast<int>(p)) + "%");
    }
  }
  ShowOverlay("GameServicesAchievements", "ACHIEVEMENTS", rows);
}

void LocalGameServices::ShowLeaderboards() {
  LoadData();
  std::vector<std::pair<std::string, std::string>> rows;
  if (!signedIn_) {
    rows.emplace_back("Sign in to see the leaderboards", "");
  } else {
    // Each leaderboard takes two rows: its title with an empty value, then the player's own line.
    for (const auto& b : options_.leaderboards) {
      rows.emplace_back(b.title, "");
      auto it = data_.scores.find(b.id);
      rows.emplace_back("   1. " + data_.player,
                        it == data_.scores.end() ? "no score yet" : std::to_string(it->second));
    }
  }
  ShowOverlay("GameServicesLeaderboards", "LEADERBOARDS", rows);
}

std::string LocalGameServices::Showing() const {
  if (!overlay_) return "";
  // Relies on the root's name, so this string must stay the same as the one ShowAchievements
  // passes.
  return overlay_->Name() == "GameServicesAchievements" ? "achievements" : "leaderboards";
}

void LocalGameServices::Close() {
  if (overlay_) overlay_->GetScene()->Destroy(overlay_.Get());
  overlay_.Reset();
}

void LocalGameServices::ShowOverlay(const std::string& name, const std::string& title,
                                    const std::vector<std::pair<std::string, std::string>>& rows) {
  if (!zen::Current<zen::SceneManager>::Find()) return;
  // One handle is kept, so the previous overlay has to go before a new one replaces it.
  Close();
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject& root = scene.CreateObject(name);
  root.SetSurvivesSceneChange(true);
  root.AddComponent<zen::Canvas>().sortOrder = kServicesOverlayOrder;
  root.AddComponent<zen::UiRect>().stretch = true;
  root.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));  // takes every press
  auto rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  zen::SceneObject& sheet = ServicesBox(scene, "Sheet", &root.transform, {0, 0}, {560, 800});
  sheet.AddComponent<zen::Image>(glm::vec4(0.1f, 0.14f, 0.22f, 0.98f),
                                 zen::TextureFactory::RoundedRect(140, 200, 6));
  ServicesLabel(scene, "Title", &sheet.transform, {0, 340}, {520, 70}, title, 48.0f,
                zen::TextAlign::Center, glm::vec4(0.55f, 0.85f, 1.0f, 1.0f));
  ServicesLabel(scene, "Player", &sheet.transform, {0, 285}, {520, 40},
                signedIn_ ? "Signed in as " + data_.player : "Not signed in", 24.0f);
  // Rows step down 58 from 220: 220, 162, 104. The ninth, at -244, is the last above the close
  // button's top edge at -300 (centre -340, 80 high).
  float y = 220.0f;
  for (const auto& [left, right] : rows) {
    ServicesLabel(scene, "Row", &sheet.transform, {-40, y}, {440, 44}, left, 28.0f,
                  zen::TextAlign::Left);
    ServicesLabel(scene, "Value", &sheet.transform, {185, y}, {150, 44}, right, 28.0f,
                  zen::TextAlign::Right, glm::vec4(1.0f, 0.82f, 0.2f, 1.0f));
    y -= 58.0f;
  }
  zen::SceneObject& close =
      ServicesBox(scene, "Btn_CloseGameServices", &sheet.transform, {0, -340}, {240, 80});
  close.AddComponent<zen::Image>(glm::vec4(0.25f, 0.5f, 0.85f, 1.0f), rounded);
  close.AddComponent<zen::Button>().AddListener([this] { Close(); });
  ServicesLabel(scene, "Caption", &close.transform, {0, 0}, {220, 70}, "CLOSE", 36.0f);
  overlay_ = root.Handle();
}

}  // namespace zensdk
