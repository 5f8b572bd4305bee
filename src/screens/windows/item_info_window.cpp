/*
 * Builds a five-slot item set window in code and runs it while it is open. The builder fills the
 * component's references; OpenFromArgs then stores the record that supplies the title and
 * everything RefreshContent shows. FillSlot resolves each slot's item to a piece: a found piece
 * gets a picture and perhaps a mark, an empty slot gets a tap listener that leads to ShowHint.
 * ShowHint and Update share hintLeft, the seconds the hint has left. Buttons given a hint listener
 * are kept in hintButtons so that CloseWithResult can detach them before the base class closes the
 * window.
 */
#include "screens/windows/item_info_window.h"

#include <utility>

#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace wp = window_prefab;
using engine::GameObject;
using engine::Ref;

// Laid out at the window framework's scale.
constexpr float kItemInfoWindowPanelWidth = 1800.0f;
constexpr float kItemInfoWindowPanelHeight = 1300.0f;
constexpr float kSlotSize = 240.0f;
constexpr float kSlotStep = 300.0f;
constexpr float kSlotY = 130.0f;
constexpr float kTextY = -200.0f;
constexpr float kButtonY = -470.0f;
const engine::Color kSlotColour(0.20f, 0.24f, 0.38f, 1.0f);
const engine::Color kMarkColour(0.30f, 0.80f, 0.40f, 1.0f);
const engine::Color kHintColour(0.08f, 0.10f, 0.18f, 0.95f);

void ItemInfoWindowBuildWindow(GameObject& root) {
  auto window = root.AddComponent<ItemInfoWindow>();
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(
      {kItemInfoWindowPanelWidth, kItemInfoWindowPanelHeight});
  root.transform()->set_localScale({WindowBase::kLayoutScale, WindowBase::kLayoutScale, 1.0f});
  window->scale = WindowBase::kLayoutScale;
  // The root is scaled by kLayoutScale, so the dim plate's size is divided by it to come out at
  // 1280 by 720 again.
  auto dim = wp::Child(WindowBase::kBackgroundName, root,
                       {1280.0f / WindowBase::kLayoutScale, 720.0f / WindowBase::kLayoutScale}, {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window->background = dim;
  wp::Picture(*wp::Child("Panel", root, {kItemInfoWindowPanelWidth, kItemInfoWindowPanelHeight},
                         {0.0f, 0.0f}),
              wp::kPanelSprite, wp::kPanel);
  window->titleLabel = wp::Label(
      *wp::Child("Title", root, {kItemInfoWindowPanelWidth - 100.0f, 200.0f}, {0.0f, 470.0f}), 120);
  auto body = wp::Child("Body", root, {kItemInfoWindowPanelWidth - 100.0f, 800.0f}, {0.0f, 0.0f});
  window->body = body;
  for (std::size_t i = 0; i < ItemInfoWindow::kSlots; ++i) {
    // Slot 2 sits in the middle: indexes 0 to 4 give x of -600, -300, 0, 300 and 600, which leaves
    // 60 between frames 240 wide.
    const float x = (static_cast<float>(i) - 2.0f) * kSlotStep;
    auto frame = wp::Child(("Slot" + engine::FormatInt(static_cast<int>(i))).c_str(), *body, {kSlotSize, kSlotSize},
                           {x, kSlotY});
    auto back = frame->AddComponent<engine::Image>();
    back->set_color(kSlotColour);
    auto& slot = window->slots[i];
    slot.button = frame->AddComponent<engine::Button>();
    slot.button->set_targetGraphic(back);
    auto picture = wp::Child("Picture", *frame, {kSlotSize - 40.0f, kSlotSize - 40.0f}, {0.0f, 0.0f});
    slot.picture = picture->AddComponent<ResolutionImage>();
    slot.picture->set_preserveAspect(true);
    // The picture takes no raycasts, so it does not stand between a tap and the frame whose button
    // listens.
    slot.picture->set_raycastTarget(false);
    picture->SetActive(false);
    // The mark is the picture's first child: a tick plate in its corner.
    auto mark = wp::Child("Mark", *picture, {60.0f, 60.0f}, {80.0f, -80.0f});
    // With centred pivots the mark, 60 wide and 80 off the centre, spans 50 to 110: past the
    // picture's edge at 100 but inside the frame's at 120.
    mark->AddComponent<engine::Image>()->set_color(kMarkColour);
    mark->SetActive(false);
    slot.mark = mark;
  }
  window->textLabel = wp::Label(
      *wp::Child("SetText", *body, {kItemInfoWindowPanelWidth - 200.0f, 200.0f}, {0.0f, kTextY}),
      72);
  window->textLabel->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  auto hint = wp::Child("Hint", root, {ItemInfoWindow::kHintWidth, ItemInfoWindow::kHintHeight}, {0.0f, 0.0f});
  hint->AddComponent<engine::Image>()->set_color(kHintColour);
  window->hintPanel = hint->GetComponent<engine::RectTransform>();
  window->hintTitle = wp::Label(*wp::Child("HintTitle", *hint, {ItemInfoWindow::kHintWidth - 20.0f, 70.0f}, {0.0f, 55.0f}), 70);
  window->hintText = wp::Label(*wp::Child("HintText", *hint, {ItemInfoWindow::kHintWidth - 20.0f, 120.0f}, {0.0f, -25.0f}), 60);
  hint->SetActive(false);
  // The loop runs over the addresses of the two fields, so the assignment through slot stores each
  // new button in the window itself.
  for (auto* slot : {&window->firstButton, &window->secondButton}) {
    const bool first = slot == &window->firstButton;
    auto go = wp::Child(first ? "FirstButton" : "SecondButton", root, {460.0f, 140.0f}, {0.0f, kButtonY});
    auto image = wp::Picture(*go, wp::kButtonSprite, first ? wp::kFirst : wp::kSecond, true);
    *slot = go->AddComponent<WindowButton>();
    (*slot)->set_targetGraphic(image);
    (*slot)->caption = wp::Label(*wp::Child("Caption", *go, {440.0f, 120.0f}, {0.0f, 0.0f}), 80);
  }
}

}  // namespace

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so an empty any
// or one holding another type falls through to null. A null record gives null too. FillSlot takes
// null to mean an empty slot.
ShopItemPtr ItemInfoWindow::PieceOf(const std::any& item) {
  if (const auto* piece = std::any_cast<ShopItemPtr>(&item)) return *piece;
  if (const auto* record = std::any_cast<ItemRecordPtr>(&item)) return *record ? (*record)->GetDefinition() : nullptr;
  return nullptr;
}

// A null piece, a missing profile and a piece absent from the inventory all count as unmarked.
bool ItemInfoWindow::Marked(const ShopItemPtr& piece) {
  const auto& profile = GameData::Profile();
  if (!piece || !profile) return false;
  const ItemRecordPtr owned = profile->GetInventory().FindById(piece.get());
  return owned && owned->IsEquipped();
}

// A record of another type leaves args as it was, and the window still opens. args is stored
// before Open because the title passed on comes from it.
void ItemInfoWindow::OpenFromArgs(const std::any& record) {
  if (const auto* a = std::any_cast<ItemInfoArgs>(&record)) args = *a;
  Open(args.title, kConfirmCaption, kCancelCaption, 0);
}

void ItemInfoWindow::SetTitle(const std::string& text) {
  if (titleLabel) {
    titleLabel->SetBaseFontSize(120);
    titleLabel->SetAlias(text.empty() ? std::string(kDefaultTitle) : text);
  }
}

void ItemInfoWindow::RefreshContent() {
  for (std::size_t i = 0; i < kSlots; ++i) FillSlot(i, args.slots[i]);
  if (textLabel) {
    // The price goes in as the first value and the name as the second; the localized text has to
    // use them in that order.
    textLabel->SetText(Localization::Get(kTextFormat, {engine::FormatInt(args.price), args.displayName}));
  }
  if (hintPanel) hintPanel->set_sizeDelta({kHintWidth, kHintHeight});
}

void ItemInfoWindow::FillSlot(std::size_t index, const ItemInfoArgs::Slot& pair) {
  Slot& slot = slots[index];
  const ShopItemPtr piece = PieceOf(pair.item);
  if (piece) {
    if (slot.picture) {
      slot.picture->gameObject()->SetActive(true);
      slot.picture->SetPath(std::string(ItemInfoWindow::kIconFolder) + piece->Id);
      // A piece without art leaves its slot plain rather than a white plate; the mark still shows.
      slot.picture->set_color(slot.picture->sprite() ? engine::Color::white() : engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
      // The factor scales the picture's transform, so the mark, being its child, grows or shrinks
      // with it.
      slot.picture->transform()->set_localScale({pair.factor, pair.factor, 1.0f});
    }
    if (slot.mark) slot.mark->SetActive(Marked(piece));
    return;
  }
  if (slot.picture) slot.picture->gameObject()->SetActive(false);
  if (!slot.button) return;
  // A refresh comes through here again for a slot that is still empty. Clearing first keeps one
  // hint listener on the button; without it, three refreshes would leave three.
  slot.button->onClick().RemoveAllListeners();
  const Ref<ItemInfoWindow> self(this);
  const Ref<engine::Transform> target = slot.button->transform();
  slot.button->onClick().AddListener([self, target] {
    if (self && !self->get_IsClosed()) self->ShowHint(target);
  });
  hintButtons.push_back(slot.button);
}

// The base class handles the mode first and the first button is set up afterwards, so its look,
// caption and place here are the same for every mode.
void ItemInfoWindow::SetButtonMode(int mode) {
  WindowBase::SetButtonMode(mode);
  // The set's window keeps its first button under mode 0: it is the way out besides back.
  if (!firstButton) return;
  // Captioned only: its one listener below closes with 0.
  firstButton->gameObject()->SetActive(true);
  firstButton->SetStyle(1);
  firstButton->SetCaption(firstCaption, firstCaptionIsAlias);
  firstButton->transform()->set_localPosition({0.0f, kButtonY, 0.0f});
  // The mode may be set repeatedly, but the flag lets the closing listener be added only once.
  if (!firstWired_) {
    firstWired_ = true;
    const Ref<ItemInfoWindow> self(this);
    firstButton->onClick().AddListener([self] {
      if (self && !self->get_IsClosed()) self->CloseWithResult(0);
    });
  }
}

void ItemInfoWindow::ShowHint(const Ref<engine::Transform>& target) {
  if (!hintPanel || !target) return;
  if (hintTitle) hintTitle->SetText("");
  if (hintText) {
    hintText->SetAlias(kHintAlias);
    hintText->SetBaseFontSize(60);
    hintText->set_alignment(engine::TextAnchor::MiddleCenter);
  }
  if (hintTitle) hintTitle->SetBaseFontSize(70);
  // The target's world position places the panel, whatever parent the target has. The offset is
  // then added in local units, so kHintAbove is scaled along with the rest of the layout.
  const engine::Vector3 at = target->position();
  hintPanel->set_position({at.x, at.y, at.z});
  hintPanel->set_localPosition(hintPanel->localPosition() + engine::Vector3(0.0f, kHintAbove, 0.0f));
  hintPanel->gameObject()->SetActive(true);
  // A second tap starts the period again.
  hintLeft = hintTime;
}

bool ItemInfoWindow::HintShown() const { return hintPanel && hintPanel->gameObject()->activeSelf(); }

// A hintLeft at or below zero means no countdown runs. With 0.01 left and a frame of 0.02 it drops
// to -0.01, the hint is hidden, and later frames return at once. hintTime must be above zero, or a
// shown hint would not be hidden here.
void ItemInfoWindow::Update() {
  if (hintLeft <= 0.0f) return;
  hintLeft -= engine::Time::deltaTime();
  if (hintLeft <= 0.0f && hintPanel) hintPanel->gameObject()->SetActive(false);
}

// Several refreshes can put the same button in the list more than once; that only repeats the
// removal.
void ItemInfoWindow::ClearHintButtons() {
  for (const auto& button : hintButtons) {
    if (button) button->onClick().RemoveAllListeners();
  }
  hintButtons.clear();
}

// A repeated close returns at once and does not reach the base class again. The listeners are
// removed before the base call, so the buttons no longer react once closing starts.
void ItemInfoWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  ClearHintButtons();
  if (firstButton) firstButton->onClick().RemoveAllListeners();
  WindowBase::CloseWithResult(result);
}

// Three filled slots with one worn piece add " pieces=3 marked=1". Both counts read an object's
// own active flag, not whether its parents are active.
std::string ItemInfoWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  int filled = 0;
  int marked = 0;
  for (const Slot& slot : slots) {
    if (slot.picture && slot.picture->gameObject()->activeSelf()) ++filled;
    if (slot.mark && slot.mark->activeSelf()) ++marked;
  }
  out += " pieces=" + engine::FormatInt(filled) + " marked=" + engine::FormatInt(marked);
  if (HintShown()) out += " hint";
  return out;
}

// The prefab and the window class are checked separately, so a repeated call registers neither
// twice and one being present does not hold back the other.
void ItemInfoWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, ItemInfoWindowBuildWindow);
  if (UiRoot::TypeNameOf(typeid(ItemInfoWindow)).empty()) UiRoot::RegisterWindowPrefab<ItemInfoWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
