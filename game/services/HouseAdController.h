#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HouseAdBucket.h"
#include "game/services/HouseAdItem.h"

namespace zen {
class Button;
class Image;
class Text;
class VideoPlayer;
}  // namespace zen

namespace zentoro {

// The house ad: a full-screen panel that plays a short clip of one of the maker's other
// games, with its title, a play button that opens the game's store page and a close
// button. The game is drawn from weighted offers in the offer content. The game is muted
// while the panel is open.
class HouseAdController : public zen::Component {
 public:
  using Event = std::vector<std::function<void()>>;

  zen::ObjectRef OfferWall;
  zen::Ref<zen::Image> VideoView;
  zen::Ref<zen::Text> LabelTitle;
  zen::Ref<zen::Button> CloseButton;
  zen::Ref<zen::Button> PlayButton;
  zen::Ref<zen::VideoPlayer> Video;
  std::optional<HouseAdItem> Offer;
  std::optional<HouseAdBucket> bucket;
  std::optional<std::string> offerContent;
  Event OnOpen;
  Event OnClose;
  Event OnConnectionProblem;

  const std::optional<std::string>& OfferContent() const { return offerContent; }
  // Stores the text and reads it (Refresh).
  void SetOfferContent(std::string text);

  void Refresh();
  void PrepareView();
  void Show();
  void ShowFromButton();
  void Hide();
  void ActionClose();
  void ActionPlay();
  void AppstoreClosed();

  void Start() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "HouseAdController"; }

  // The draw of PrepareView, uniform in [0, 1]; tests put fixed draws here.
  std::function<float()> draw;
};

}  // namespace zentoro
