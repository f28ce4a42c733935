#pragma once
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/Item.h"
#include "game/economy/ShopProdType.h"

namespace zen {
class Button;
class Text;
}  // namespace zen

namespace zentoro {

// The item shop: three sections (balls, stadiums, guards) with a tab, a view holding a
// product carousel and the title each, and the action buttons for the product in focus:
// buy (with its price), equip, or the in-use marker. It buys and equips on the player's
// record and saves. The same shop sits in the main menu and on the game-over screen.
class ShopController : public zen::Component {
 public:
  // The most recently created shop; the carousels report to it.
  static inline ShopController* instance = nullptr;

  // Section index to item category: balls, stadiums, guards.
  static constexpr ShopProdType kSectionCategory[3] = {ShopProdType::Ball, ShopProdType::Stadium,
                                                       ShopProdType::Obstacle};

  zen::ObjectRef m_ShopMenu;
  // [0] buy (a text among its children shows the price), [1] equip, [2] the in-use marker.
  // The last element is never made interactable or non-interactable.
  std::vector<zen::ObjectRef> m_ShopBtns;
  std::vector<zen::Ref<zen::Button>> m_ShopButtons;  // section tabs
  std::vector<zen::ObjectRef> m_ShopViews;           // section views
  zen::Ref<zen::Text> m_TitleTxt;
  std::vector<zen::ObjectRef> m_BallProductsGO;
  std::vector<zen::ObjectRef> m_StadiumProductsGO;
  std::vector<zen::ObjectRef> m_ObstaclesProductsGO;
  int CurrentProduct = 0;
  int CurrentSection = 0;
  ShopProdType CurrentProductType = ShopProdType::Ball;
  glm::vec3 m_SmallScale{0.8f, 0.8f, 8.0f};
  glm::vec3 m_BigScale{1.2f, 1.2f, 1.2f};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateSection(int _ID);
  void PurchaseButtonClicked();
  void PurchaseButtonClicked_Invoke();
  void EquipButtonClicked();
  void EquipButtonClicked_Invoke();
  void ButtonClicked(std::string_view _Function);
  void UpdateButton(ShopProdType _Product, int _ID);
  void UpdateButton(const Item& _Item);
  void ProcessPurchase(Item* _Old, Item& _New);
  void ProcessEquip(Item* _Old, Item& _New);
  void DisableBtns();
  void HideShopBtns(bool _Option);
  void VisualButtonUpdates(int _ID, ShopProdType _Type);
  void VisualButtonUpdates(const Item& _Item);
  void UpdateLists();

  // The record's list of a category, or null for a value outside the three.
  static std::vector<Item>* ItemsOf(ShopProdType _Type);
  // The action button shown now (0 buy, 1 equip, 2 in use), or -1.
  int ShownAction() const;

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "ShopController"; }

 private:
  void ShowActionFor(bool owned, bool inUse, int price);
};

}  // namespace zentoro
