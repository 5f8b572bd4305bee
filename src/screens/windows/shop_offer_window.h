#pragma once
// Window 18: the shop offer a scripted step shows for a fight set-up that costs offer tokens.
// A picture, the set-up's name, how many tokens the player owns, a use button that works only
// with enough of them and a buy button captioned with the token product's price. The window's
// own buttons close it; the step adds its handlers to all three and decides what buying and
// using do. Opened by WindowHelpers::ShowWindow18 with a ShopOfferArgs; pinned while open.
#include <any>
#include <cstdint>
#include <string>

#include "platform/ui/button.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/shop_offer_controls.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ShopOfferWindow : public WindowBase, public ShopOfferControls {
 public:
  static constexpr const char* kTypeName = "ShopOfferWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ShopOfferWindow";
  // The counted resource the offer sells: the token product's counter.
  static constexpr const char* kOfferResource = kOfferProduct;
  static constexpr const char* kPictureFolder = "pictures/";
  static constexpr const char* kNameFormat = "shop_offer_name";
  static constexpr const char* kOwnedCaption = "shop_offer_owned";
  static constexpr const char* kUseFormat = "shop_offer_use";
  static constexpr const char* kPriceFormat = "shop_offer_price";
  static constexpr const char* kCloseCaption = "shop_offer_close";
  static constexpr float kPictureScale = 1.8f;

  engine::Ref<ResolutionImage> picture;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> ownedLabel;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> useButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<LabelAlias> useCaption;
  engine::Ref<LabelAlias> buyCaption;
  std::int32_t required = 0;
  std::int32_t owned = 0;
  ShopOfferArgs args;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void SetTitle(const std::string& text) override;
  void CloseWithResult(const WindowResult& result) override;
  std::string DumpState() const override;

  engine::Ref<engine::Button> CloseButton() override { return closeButton; }
  engine::Ref<engine::Button> UseButton() override { return useButton; }
  engine::Ref<engine::Button> BuyButton() override { return buyButton; }
  void RefreshOwnedCount() override;

  // The picture a text names: the first '|' part after its last '/', cut before the first '.';
  // a '|' in the text mirrors the picture.
  struct PictureName {
    std::string name;
    bool mirrored = false;
  };
  static PictureName ParsePicture(const std::string& text);
  // What the set-up of the key costs in the offer resource (the sum of its costs of that name),
  // and its name; 0 and empty without a set-up.
  static std::int32_t RequiredCount(const std::string& recordKey);
  static std::string RecordName(const std::string& recordKey);

  static void RegisterPrefab();

 private:
  void ShowPicture();
  void WireOwnButtons();
  bool wired_ = false;
};

}  // namespace riposte
