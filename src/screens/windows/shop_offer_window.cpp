/*
 * Builds the offer panel in code and fills it from a ShopOfferArgs and the player's profile. The
 * arguments name the fight set-up and the picture; the set-up's costs give the required count and
 * the profile gives the owned one. RefreshContent turns these into texts and decides whether the
 * use button works, while RefreshOwnedCount repeats just the part that depends on the owned count.
 * Clicks on close and use end in CloseWithResult, which also strips the listeners from the
 * window's three buttons.
 */
#include "screens/windows/shop_offer_window.h"

#include "content/config/cost_modifiers.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace wp = window_prefab;
using engine::GameObject;
using engine::Ref;

const engine::Color kUseColour(0.12f, 0.42f, 0.20f, 1.0f);
const engine::Color kBuyColour(0.42f, 0.28f, 0.05f, 1.0f);
const engine::Color kCloseColour(0.45f, 0.22f, 0.24f, 1.0f);
const engine::Color kShopOfferWindowPictureFrame(0.20f, 0.24f, 0.38f, 1.0f);

// Our panel is 900 wide: the picture stands in its left half, the texts in its right.
constexpr float kPictureX = -230.0f;
// Positions count from the panel's centre: the texts span 190 ± 210, so -20 to 400, clear of the
// picture frame, which spans -380 to -80.
constexpr float kTextX = 190.0f;
constexpr float kTextWidth = 420.0f;

// A text-only string may be an alias: translated when the dictionary knows it.
std::string ShopOfferWindowShown(const std::string& text) {
  // A text the dictionary does not know, such as a plain id, is shown as it stands.
  return !text.empty() && Localization::Contains(text) ? Localization::Get(text) : text;
}

// The caption box is 10 units smaller than the button both ways. `caption` may be null when the
// caller has no need of the label; the picture is tinted, so the given colour shows even where the
// art has a button sprite.
Ref<engine::Button> ShopOfferWindowMakeButton(GameObject& root, const char* name,
                                              engine::Vector2 size, engine::Vector2 at,
                                              const engine::Color& colour, Ref<LabelAlias>* caption,
                                              int fontSize) {
  auto go = wp::Child(name, root, size, at);
  auto image = wp::Picture(*go, wp::kButtonSprite, colour, true);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  auto label = wp::Label(*wp::Child("Caption", *go, {size.x - 10.0f, size.y - 10.0f}, {0.0f, 0.0f}), fontSize);
  if (caption) *caption = label;
  return button;
}

// wp::Build has to run before the lookup of "BodyText", because it creates the body and the label
// inside it.
void ShopOfferWindowBuildWindow(GameObject& root) {
  auto window = root.AddComponent<ShopOfferWindow>();
  wp::Build(root, *window);
  // The body text is not used: the name and count stand beside the picture.
  // The template being built is an asset: its own part goes only when asked for as one.
  if (auto text = window->body->transform()->Find("BodyText")) engine::Object::DestroyImmediate(text->gameObject().get(), true);
  auto frame = wp::Child("PictureFrame", root, {300.0f, 300.0f}, {kPictureX, 10.0f});
  frame->AddComponent<engine::Image>()->set_color(kShopOfferWindowPictureFrame);
  // The picture is 120 wide and ShowPicture scales it by 1.8 to 216, which still fits the 300
  // frame behind it.
  auto picture = wp::Child("Picture", root, {120.0f, 120.0f}, {kPictureX, 10.0f});
  window->picture = picture->AddComponent<ResolutionImage>();
  window->picture->SetPrefix(ShopOfferWindow::kPictureFolder);
  window->picture->set_preserveAspect(true);
  window->nameLabel = wp::Label(*wp::Child("Name", root, {kTextWidth, 120.0f}, {kTextX, 110.0f}), 32);
  window->nameLabel->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  auto ownedCaption = wp::Label(*wp::Child("OwnedCaption", root, {kTextWidth, 50.0f}, {kTextX, 10.0f}), 24);
  ownedCaption->SetAlias(ShopOfferWindow::kOwnedCaption);
  window->ownedLabel = wp::Label(*wp::Child("Owned", root, {kTextWidth, 80.0f}, {kTextX, -50.0f}), 48);
  window->ownedLabel->set_color(engine::Color(0.96f, 0.80f, 0.35f, 1.0f));
  // With a height of 800 this is -340, the row wp::Build uses for its own two buttons. Buy spans
  // -355 to -25 and use spans 25 to 355, leaving a gap of 50 between them.
  const float buttonY = -wp::kHeight / 2.0f + 60.0f;
  window->buyButton = ShopOfferWindowMakeButton(
      root, "BuyButton", {330.0f, 70.0f}, {-190.0f, buttonY}, kBuyColour, &window->buyCaption, 24);
  window->useButton = ShopOfferWindowMakeButton(
      root, "UseButton", {330.0f, 70.0f}, {190.0f, buttonY}, kUseColour, &window->useCaption, 24);
  Ref<LabelAlias> closeCaption;
  // The centre lies at (395, 345), so the 70-unit square keeps 20 units from the panel's right and
  // top edges.
  window->closeButton = ShopOfferWindowMakeButton(
      root, "CloseButton", {70.0f, 70.0f}, {wp::kWidth / 2.0f - 55.0f, wp::kHeight / 2.0f - 55.0f},
      kCloseColour, &closeCaption, 30);
  closeCaption->SetAlias(ShopOfferWindow::kCloseCaption);
}

}  // namespace

// For "a/b/hero.png|x" the part before the bar is "a/b/hero.png", the slash cut leaves "hero.png"
// and the dot cut "hero", with mirrored set. Without a bar, slash or dot that cut changes nothing,
// since a failed find makes substr take the whole text.
ShopOfferWindow::PictureName ShopOfferWindow::ParsePicture(const std::string& text) {
  PictureName out;
  out.mirrored = text.find('|') != std::string::npos;
  std::string first = text.substr(0, text.find('|'));
  if (const std::size_t slash = first.rfind('/'); slash != std::string::npos) first = first.substr(slash + 1);
  out.name = first.substr(0, first.find('.'));
  return out;
}

// An empty key is not looked up. Costs of 3 and 4 in the offer resource and one in another
// currency give 7; the sum is kept in 64 bits so that adding several large costs cannot wrap
// before the clamp.
std::int32_t ShopOfferWindow::RequiredCount(const std::string& recordKey) {
  const FightSetupPtr setup = recordKey.empty() ? nullptr : GameData::FindByKeyText(recordKey);
  if (!setup) return 0;
  std::int64_t sum = 0;
  for (const CurrencyCostPtr& cost : setup->GetCosts()) {
    if (cost && cost->GetCurrency() == kOfferResource) sum += cost->GetAmount();
  }
  // Amounts are never negative; a sum past the 32-bit range stays at its top.
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

// Falls back to the set-up's id when it has no title, so an empty result means that there is no
// set-up.
std::string ShopOfferWindow::RecordName(const std::string& recordKey) {
  const FightSetupPtr setup = recordKey.empty() ? nullptr : GameData::FindByKeyText(recordKey);
  if (!setup) return {};
  const std::string title = setup->GetTitle();
  return title.empty() ? setup->id : title;
}

void ShopOfferWindow::OpenFromArgs(const std::any& record) {
  // The pointer form of any_cast gives null for another type instead of throwing; the window then
  // keeps the arguments it already holds.
  if (const auto* a = std::any_cast<ShopOfferArgs>(&record)) args = *a;
  backDisabled = args.flag;
  // The scripts' closing of windows stops here.
  scriptOpened = true;
  Open(args.text, kConfirmCaption, kCancelCaption, 0);
  // The required count is fixed here for this opening; RefreshOwnedCount compares against it
  // without reading the costs again.
  required = RequiredCount(args.itemKey);
  const auto& profile = GameData::Profile();
  owned = profile ? profile->GetStoredCount(kOfferResource) : 0;
}

// Each part is checked for null before it is filled. Without a set-up name the label is blanked
// rather than showing the format with a gap in it.
void ShopOfferWindow::RefreshContent() {
  if (nameLabel) {
    const std::string name = RecordName(args.itemKey);
    nameLabel->SetText(name.empty() ? std::string()
                                    : Localization::Get(kNameFormat, {ShopOfferWindowShown(name)}));
  }
  if (ownedLabel) ownedLabel->SetText(engine::FormatInt(owned));
  ShowPicture();
  if (useCaption) useCaption->SetText(Localization::Get(kUseFormat, {engine::FormatInt(required)}));
  // Equality is enough: 3 owned of 3 required turns the button on. A required count of 0 leaves it
  // on for any player.
  if (useButton) useButton->set_interactable(owned >= required);
  if (buyCaption) {
    // When the catalogue lacks the product, the caption shows 0 units at price 0.
    const ShopItemPtr product = ShopCatalog::Instance().FindById(kOfferProduct);
    const std::int64_t units = product ? product->ExtraAmount : 0;
    const std::int64_t price = product ? product->GemPrice : 0;
    buyCaption->SetText(Localization::Get(kPriceFormat, {engine::FormatInt(units), engine::FormatInt(price)}));
  }
  WireOwnButtons();
}

void ShopOfferWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  // The prefab makes the title at size 34; setting 40 here applies it with each title this window
  // is given.
  if (titleLabel) titleLabel->SetBaseFontSize(40);
}

// A negative x scale flips the picture: a mirrored one gets (-1.8, 1.8, 1). An empty name hides
// the object.
void ShopOfferWindow::ShowPicture() {
  if (!picture) return;
  const PictureName shown = ParsePicture(args.details);
  picture->SetPath(shown.name);
  picture->transform()->set_localScale({shown.mirrored ? -kPictureScale : kPictureScale, kPictureScale, 1.0f});
  picture->gameObject()->SetActive(!shown.name.empty());
}

void ShopOfferWindow::WireOwnButtons() {
  // RefreshContent can run many times; without this flag each run would add one more listener to
  // both buttons.
  if (wired_) return;
  wired_ = true;
  engine::Ref<ShopOfferWindow> self(this);
  // Close and use both close with result 0; the step's own handlers decide what follows.
  for (const auto& button : {closeButton, useButton}) {
    if (!button) continue;
    button->onClick().AddListener([self] {
      // The check keeps a click that arrives after closing from closing the window a second time.
      if (self && !self->get_IsClosed()) self->CloseWithResult(0);
    });
  }
}

// Lets the count and the use button follow a change in the profile while the window stays open,
// leaving the picture, name and prices alone.
void ShopOfferWindow::RefreshOwnedCount() {
  const auto& profile = GameData::Profile();
  owned = profile ? profile->GetStoredCount(kOfferResource) : 0;
  if (ownedLabel) ownedLabel->SetText(engine::FormatInt(owned));
  if (useButton) useButton->set_interactable(owned >= required);
}

// The listeners go after the base class has closed the window. This takes away the handlers added
// from outside as well as the window's own, and with them the Ref to this window that its lambdas
// hold.
void ShopOfferWindow::CloseWithResult(const WindowResult& result) {
  WindowBase::CloseWithResult(result);
  for (const auto& button : {closeButton, useButton, buyButton}) {
    if (button) button->onClick().RemoveAllListeners();
  }
}

// Adds, for example, " required=3 owned=5 use=on picture=hero mirrored" to the base text; the
// picture part is left out when no name can be parsed.
std::string ShopOfferWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " required=" + std::to_string(required) + " owned=" + std::to_string(owned);
  if (useButton) out += useButton->interactable() ? " use=on" : " use=off";
  const PictureName shown = ParsePicture(args.details);
  if (!shown.name.empty()) out += " picture=" + shown.name + (shown.mirrored ? " mirrored" : "");
  return out;
}

// The prefab and the window type are kept in two registries and checked separately, so a repeated
// call adds nothing and a half-done registration is completed.
void ShopOfferWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, ShopOfferWindowBuildWindow);
  if (UiRoot::TypeNameOf(typeid(ShopOfferWindow)).empty()) UiRoot::RegisterWindowPrefab<ShopOfferWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
