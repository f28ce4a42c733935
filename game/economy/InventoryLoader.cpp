/*
 * Builds the wall by borrowing players from the match's obstacle sets and standing them on the
 * placement points. Start finds the points under the first child and calls UpdatePlayers, which
 * picks the set of the obstacle in use and fills the points in order. Handles of the borrowed
 * players are kept in m_UsedObjects, so that OnDestroy can return them to the pool.
 */
#include "game/economy/InventoryLoader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"
#include "game/field/Footballer.h"
#include "game/match/GameLogic.h"

namespace zentoro {

void InventoryLoader::Start() {
  zen::Transform* points = GetTransform().GetChild(0);
  m_PlayerPoints = points ? points->Object().Handle() : zen::ObjectRef();
  UpdatePlayers();
}

void InventoryLoader::UpdatePlayers() {
  GameLogic* match = GameLogic::instance;
  if (!match || !m_PlayerPoints) {
    zen::Log::Line("InventoryLoader on \"" + Object().Name() +
                   "\": no match controller or no placement points; no wall is placed");
    return;
  }
  int k = InventoryController::GetCurrentItem(ShopProdType::Obstacle);
  const int kinds = static_cast<int>(match->m_AllObstacles.size());
  // Catches both -1, when no obstacle is in use, and an item beyond the sets. With no sets at all
  // even 0 is out of range, hence the test for zero kinds before indexing.
  if (k < 0 || k >= kinds) {
    zen::Log::Line("InventoryLoader: no wall-player set for item " + std::to_string(k) +
                   "; placing the first set");
    k = 0;
  }
  if (kinds == 0) return;
  const GameLogic::ObstacleSet& set = match->m_AllObstacles[k];
  // Copy: the walk parents wall players under the points, not under the points' parent.
  const std::vector<zen::Transform*> points = m_PlayerPoints->transform.Children();
  for (zen::Transform* point : points) {
    // m_ChildInt is not reset here, so a second call goes on with the next player of the set.
    if (m_ChildInt >= static_cast<int>(set.size()) || !set[m_ChildInt]) {
      zen::Log::Line("InventoryLoader: wall-player set " + std::to_string(k) + " has no player " +
                     std::to_string(m_ChildInt) + " for \"" + point->Object().Name() +
                     "\"; the rest of the wall stays empty");
      return;
    }
    zen::SceneObject& player = *set[m_ChildInt];
    player.transform.SetParent(point, true);
    // Set after the parenting, so the player ends in the point's own pose.
    player.transform.SetPosition(point->Position());
    player.transform.SetRotation(point->Rotation());
    player.SetActive(true);
    if (auto* walker = point->Object().GetComponent<Footballer>())
      walker->m_Child = player.Handle();
    m_UsedObjects.push_back(player.Handle());
    ++m_ChildInt;
  }
}

void InventoryLoader::OnDestroy() {
  GameLogic* match = GameLogic::instance;
  // A scene being torn down takes the pool with it: nothing to give back.
  if (!match || !match->m_ObstaclesParent || match->m_ObstaclesParent->IsPendingRemoval()) return;
  zen::Transform& pool = match->m_ObstaclesParent->transform;
  for (const zen::ObjectRef& used : m_UsedObjects) {
    // A player removed in the meantime leaves an empty handle, which is skipped.
    if (!used || !GameLogic::instance) continue;
    used->transform.SetParent(&pool, true);
    used->SetActive(false);
    // Reset after the move, so that the zero pose is relative to the pool.
    used->transform.SetLocalPosition(glm::vec3(0.0f));
    used->transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace zentoro
