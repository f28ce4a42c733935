/*
 * Keeps one product in focus, as a category and an index, and turns the player's button presses
 * into changes of the record held by InventoryController. UpdateButton stores the focus; the
 * purchase and equip handlers later look the item up again from those two fields through ItemsOf,
 * and pass it on with the item in use. A successful change is saved first and then redrawn. Every
 * redraw follows the same order: DisableBtns switches all action buttons off, then
 * VisualButtonUpdates switches on at most one.
 */
#include "game/economy/ShopController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallVariator.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"

namespace zentoro {

namespace {

// Taking the slot as a pointer to member lets the bank be checked before the slot is read; with no
// bank or an empty slot nothing plays.
void PlayShopSlot(SoundProperties* SoundController::*slot) {
  if (SoundController* bank = SoundController::instance)
    if (SoundProperties* s = bank->*slot) s->PlayThis();
}

// Depth first: a child's own text wins over those below it, and a whole branch is searched before
// the next sibling. A text on the object itself is not considered.
zen::Text* FirstText(zen::SceneObject& object) {
  for (zen::Transform* child : object.transform.Children()) {
    if (auto* t = child->Object().GetComponent<zen::Text>()) return t;
    if (zen::Text* deeper = FirstText(child->Object())) return deeper;
  }
  return nullptr;
}

// The ball variant among a card's children (at any depth), or null.
BallVariator* PreviewOn(const zen::ObjectRef& card) {
  if (!card) return nullptr;
  // Holds the transforms still to be visited. The card itself is left out, and since the search
  // takes from the back, later siblings are looked at first.
  std::vector<zen::Transform*> open(card->transform.Children().begin(),
                                    card->transform.Children().end());
  while (!open.empty()) {
    zen::Transform* t = open.back();
    open.pop_back();
    if (auto* v = t->Object().GetComponent<BallVariator>()) return v;
    open.insert(open.end(), t->Children().begin(), t->Children().end());
  }
  return nullptr;
}

void MoveLocalY(const zen::ObjectRef& parent, int child, float dy) {
  if (!parent) return;
  if (zen::Transform* t = parent->transform.GetChild(child))
    t->SetLocalPosition(t->LocalPosition() + glm::vec3(0, dy, 0));
}

}  // namespace

// The result points into the player's record itself, so flags set through it change what the
// player owns and uses.
std::vector<Item>* ShopController::ItemsOf(ShopProdType _Type) {
  PlayerData& data = InventoryController::m_PlayerData;
  switch (_Type) {
    case ShopProdType::Ball:
      return &data.m_Balls;
    case ShopProdType::Obstacle:
      return &data.m_Obstacles;
    case ShopProdType::Stadium:
      return &data.m_Stadiums;
  }
  return nullptr;
}

void ShopController::Awake() {
  instance = this;
  UpdateLists();
}

void ShopController::OnDestroy() {
  // A newer shop may already have taken over `instance`; clearing it regardless would cut the
  // carousels off from that one.
  if (instance == this) instance = nullptr;
}

void ShopController::Start() {
  const int p = InventoryController::GetCurrentItem(ShopProdType::Ball);
  DisableBtns();
  CurrentProduct = p;
  CurrentProductType = ShopProdType::Ball;
  VisualButtonUpdates(p, ShopProdType::Ball);
  if (GameProps::IsX()) {
    // Clear of a screen notch: the top of the panel comes down, the bottom part goes up.
    if (zen::Scene::Active().Name() == scene_names::MainMenu) {
      // The shift goes by child position, which differs between the main menu (0 and 2) and other
      // scenes (2 and 4), so reordering the panel's children moves the wrong parts.
      MoveLocalY(m_ShopMenu, 0, -100);
      MoveLocalY(m_ShopMenu, 2, 150);
    } else {
      MoveLocalY(m_ShopMenu, 2, -100);
      MoveLocalY(m_ShopMenu, 4, 150);
    }
  }
}

void ShopController::UpdateLists() {
  // Each ball card previews its own ball: the scene leaves every preview at ball 0.
  for (size_t i = 0; i < m_BallProductsGO.size(); ++i)
    if (BallVariator* preview = PreviewOn(m_BallProductsGO[i]))
      preview->m_ID += static_cast<int>(i);
}

void ShopController::UpdateSection(int _ID) {
  ButtonClick::Play();
  // The click has already sounded here, so pressing the open tab is heard but changes nothing.
  if (_ID == CurrentSection) return;
  for (size_t i = 0; i < m_ShopButtons.size(); ++i) {
    if (zen::Button* tab = m_ShopButtons[i].Get()) tab->GetTransform().SetLocalScale(m_SmallScale);
    if (i < m_ShopViews.size()) SetActive(m_ShopViews[i], false);
  }
  if (_ID >= 0 && static_cast<size_t>(_ID) < m_ShopButtons.size())
    if (zen::Button* tab = m_ShopButtons[_ID].Get()) tab->GetTransform().SetLocalScale(m_BigScale);
  if (_ID >= 0 && static_cast<size_t>(_ID) < m_ShopViews.size()) SetActive(m_ShopViews[_ID], true);
  CurrentSection = _ID;
  if (!m_TitleTxt) return;
  // These are section numbers, not ShopProdType values: guards are section 2, while Obstacle is 1.
  if (_ID == 2) m_TitleTxt->SetText("GUARDS");
  if (_ID == 1) m_TitleTxt->SetText("STADIUMS");
  if (_ID == 0) m_TitleTxt->SetText("BALLS");
}

void ShopController::PurchaseButtonClicked() {
  PurchaseButtonClicked_Invoke();
}

void ShopController::PurchaseButtonClicked_Invoke() {
  std::vector<Item>* items = ItemsOf(CurrentProductType);
  if (!items || CurrentProduct < 0 || CurrentProduct >= static_cast<int>(items->size())) return;
  const int current = InventoryController::GetCurrentItem(CurrentProductType);
  // Null when the index in use lies outside the list; there is then nothing to unequip.
  Item* old =
      current >= 0 && current < static_cast<int>(items->size()) ? &(*items)[current] : nullptr;
  ProcessPurchase(old, (*items)[CurrentProduct]);
}

void ShopController::EquipButtonClicked() {
  EquipButtonClicked_Invoke();
}

void ShopController::EquipButtonClicked_Invoke() {
  std::vector<Item>* items = ItemsOf(CurrentProductType);
  if (items && CurrentProduct >= 0 && CurrentProduct < static_cast<int>(items->size())) {
    const int current = InventoryController::GetCurrentItem(CurrentProductType);
    Item* old =
        current >= 0 && current < static_cast<int>(items->size()) ? &(*items)[current] : nullptr;
    ProcessEquip(old, (*items)[CurrentProduct]);
  }
  PlayShopSlot(&SoundController::m_ObjectSelect);
}

// The click's length is the delay before the named method runs, so the name has to be one listed
// in NamedMethods.
void ShopController::ButtonClicked(std::string_view _Function) {
  Invoke(_Function, ButtonClick::Play());
}

void ShopController::ProcessPurchase(Item* _Old, Item& _New) {
  const int balance = InventoryController::m_ObsCoins;
  // A balance equal to the price is enough: 300 coins buy an item costing 300 and leave 0. Buying
  // also equips.
  if (balance >= _New.m_Price && !_New.m_IsPurchased) {
    InventoryController::m_ObsCoins = balance - _New.m_Price;
    if (_Old) _Old->m_IsEquiped = false;
    _New.m_IsPurchased = true;
    _New.m_IsEquiped = true;
    InventoryController::Save();
    DisableBtns();
    VisualButtonUpdates(_New);
    MenuController::UpdateCoins();
    PlayShopSlot(&SoundController::m_BuySound);
  } else if (balance < _New.m_Price) {
    ButtonClick::Play();
  }
}

void ShopController::ProcessEquip(Item* _Old, Item& _New) {
  if (!_New.m_IsPurchased) return;
  // Clearing the old flag before setting the new one matters when both are the same item: it ends
  // up equipped.
  if (_Old) _Old->m_IsEquiped = false;
  _New.m_IsEquiped = true;
  InventoryController::Save();
  DisableBtns();
  VisualButtonUpdates(_New);
}

void ShopController::UpdateButton(ShopProdType _Product, int _ID) {
  DisableBtns();
  CurrentProduct = _ID;
  CurrentProductType = _Product;
  VisualButtonUpdates(_ID, _Product);
}

// Redraws for the given item without moving the focus, so the buy and equip buttons still act on
// CurrentProduct.
void ShopController::UpdateButton(const Item& _Item) {
  DisableBtns();
  VisualButtonUpdates(_Item);
}

void ShopController::DisableBtns() {
  for (const zen::ObjectRef& b : m_ShopBtns) SetActive(b, false);
}

void ShopController::HideShopBtns(bool _Option) {
  // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty list.
  for (size_t i = 0; i + 1 < m_ShopBtns.size(); ++i)
    if (m_ShopBtns[i])
      if (auto* button = m_ShopBtns[i]->GetComponent<zen::Button>())
        button->interactable = !_Option;
}

void ShopController::ShowActionFor(bool owned, bool inUse, int price) {
  // Ownership decides first: an item flagged in use but not owned still gets the buy button (0);
  // owned gives 1, owned and in use 2.
  const size_t shown = owned ? (inUse ? 2 : 1) : 0;
  if (shown >= m_ShopBtns.size() || !m_ShopBtns[shown]) return;
  m_ShopBtns[shown]->SetActive(true);
  if (shown == 0)
    if (zen::Text* label = FirstText(*m_ShopBtns[0])) label->SetText(std::to_string(price));
}

void ShopController::VisualButtonUpdates(int _ID, ShopProdType _Type) {
  HideShopBtns(false);
  std::vector<Item>* items = ItemsOf(_Type);
  if (!items) {
    ShowActionFor(false, false, 0);
    return;
  }
  // An index the record does not hold (a list made before the catalogue grew) sells nothing.
  if (_ID < 0 || _ID >= static_cast<int>(items->size())) return;
  const Item& item = (*items)[_ID];
  ShowActionFor(item.m_IsPurchased, item.m_IsEquiped, item.m_Price);
}

void ShopController::VisualButtonUpdates(const Item& _Item) {
  HideShopBtns(false);
  ShowActionFor(_Item.m_IsPurchased, _Item.m_IsEquiped, _Item.m_Price);
}

// Read from the objects' own active state, not from a stored value; the lowest active index wins.
int ShopController::ShownAction() const {
  for (size_t i = 0; i < m_ShopBtns.size() && i < 3; ++i)
    if (m_ShopBtns[i] && m_ShopBtns[i]->ActiveSelf()) return static_cast<int>(i);
  return -1;
}

std::span<const zen::Component::NamedMethod> ShopController::NamedMethods() const {
  // Static because the returned span only refers to the table, which has to outlive the call.
  static const NamedMethod table[] = {
      zen::Method<ShopController, &ShopController::PurchaseButtonClicked>("PurchaseButtonClicked"),
      zen::Method<ShopController, &ShopController::PurchaseButtonClicked_Invoke>(
          "PurchaseButtonClicked_Invoke"),
      zen::Method<ShopController, &ShopController::EquipButtonClicked>("EquipButtonClicked"),
      zen::Method<ShopController, &ShopController::EquipButtonClicked_Invoke>(
          "EquipButtonClicked_Invoke"),
      zen::Method<ShopController, &ShopController::DisableBtns>("DisableBtns"),
  };
  return table;
}

}  // namespace zentoro
