/*
 * Builds and runs a window in which the player spins a looping list of prizes and is granted the
 * one it snaps to, paying gems for each roll after the free one. OpenFromArgs stores the prize
 * table, and OpenRoutine waits for the hub, borrows it and fills the list. Roll takes the price
 * and starts SpinRoutine; OnSnapped then either claims the prize or hands over to Refund, and
 * OnWinShown frees the buttons. state_, busy_ and charged_ tie these steps together: they say
 * whether a snap counts, whether input is accepted, and how much is still owed back. Both ways
 * out, TearDown and DestroyWindow, return an open charge and the hub.
 */
#include "screens/prize_roll_window.h"

#include <algorithm>
#include <iterator>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "content/items/item_definition.h"
#include "core/util/transform_extensions.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/random.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "profile/prize_draw.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "screens/hub/hub_screen.h"
#include "screens/main_menu_screen.h"
#include "screens/internal/windows/window_prefab.h"
#include "services/progress_sync.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_animation_settings.h"

namespace riposte {
namespace {

namespace wp = window_prefab;

// Positions below are offsets from the middle of the content. With a height of 880 the list covers
// y -260 to 300, the reveal line -320 to -270, and the buttons -415 to -341, so a change to one of
// these numbers can make the rows overlap.
constexpr float kWidth = 900.0f;
constexpr float kHeight = 880.0f;
constexpr float kListY = 20.0f;

engine::Ref<engine::GameObject> MakeRect(const char* name, engine::GameObject& parent, float w, float h, float y) {
  return wp::Child(name, parent, engine::Vector2(w, h), engine::Vector2(0.0f, y));
}

engine::Ref<WindowButton> PrizeRollWindowMakeButton(const char* name, engine::GameObject& parent,
                                                    float x, const engine::Color& colour) {
  // The height works out as -440 + 62 = -378. The callers pass x as 180 and -180, so two buttons
  // 300 wide leave a gap of 60 between them.
  auto go = wp::Child(name, parent, engine::Vector2(300.0f, 74.0f), engine::Vector2(x, -kHeight / 2.0f + 62.0f));
  auto image = wp::Picture(*go, wp::kButtonSprite, colour, true);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  // Waiting for a spin, the buttons darken and stay opaque: their captions stay readable.
  engine::ColorBlock colours = button->colors();
  colours.disabledColor = engine::Color(0.45f, 0.45f, 0.45f, 1.0f);
  button->set_colors(colours);
  button->caption = wp::Label(*wp::Child("Caption", *go, engine::Vector2(290.0f, 64.0f), engine::Vector2()), 26);
  return button;
}

engine::Ref<ResolutionImage> Decoration(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                        float y) {
  // The picture takes no raycasts, so a frame or pointer drawn over the list or the buttons does
  // not swallow their clicks.
  auto image = wp::Child(name, parent, size, engine::Vector2(0.0f, y))->AddComponent<ResolutionImage>();
  image->SetPrefix("ui/");
  image->set_raycastTarget(false);
  return image;
}

// A cell of the list: the scroller copies it from its own prefab.
void BuildCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(800.0f, PrizeRollWindow::kCellSize));
  auto view = root.AddComponent<PrizeCellView>();
  // The identifier belongs to the scroller's cell base and names this kind of cell.
  view->cellIdentifier = "prize";
  // OnWinShown fades the whole cell through this group, and ResetLook brings it back to full
  // alpha.
  view->group = root.AddComponent<engine::CanvasGroup>();
  wp::Picture(*MakeRect("Plate", root, 760.0f, PrizeRollWindow::kCellSize - 30.0f, 0.0f), "ui/prize_roll/cell",
              engine::Color(0.2f, 0.24f, 0.36f, 1.0f));
  view->icon = MakeRect("Icon", root, 100.0f, 100.0f, 0.0f)->AddComponent<ResolutionImage>();
  view->icon->SetPrefix("ui/");
  view->icon->set_raycastTarget(false);
  // The sub-item row and the amount below share one place. RefreshCellView shows the row for an
  // item prize and the amount for a counted one, and hides the other.
  view->itemContainer = MakeRect("Items", root, 600.0f, 80.0f, -100.0f);
  view->amountLabel = wp::Label(*MakeRect("Amount", root, 600.0f, 80.0f, -100.0f), 44);
  view->label = wp::Label(*MakeRect("Label", root, 700.0f, 50.0f, -165.0f), 24);
}

void BuildWindow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kWidth, kHeight));
  root.transform()->set_localScale(engine::Vector3(wp::kScale, wp::kScale, 1.0f));
  auto window = root.AddComponent<PrizeRollWindow>();
  window->scale = wp::kScale;
  // The root is scaled by kScale, so the size is divided by it first: on screen the dimming comes
  // out at 1280 by 720 again.
  auto dim = wp::Child(WindowBase::kBackgroundName, root, {1280.0f / wp::kScale, 720.0f / wp::kScale}, {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window->background = dim;
  // The borrowed hub goes here: over the dimmed screen at the screen's own scale, under the
  // window's content, so its header shows and its blocker keeps its buttons quiet.
  auto hubHost = wp::Child("HubHost", root, {1280.0f, 720.0f}, {0.0f, 0.0f});
  hubHost->transform()->set_localScale(engine::Vector3(1.0f / wp::kScale, 1.0f / wp::kScale, 1.0f));
  window->hubHost = hubHost->GetComponent<engine::RectTransform>();
  // The content shakes at a win; the window's own rectangle stays where the manager put it.
  auto content = MakeRect("Content", root, kWidth, kHeight, 0.0f);
  window->shaker = content->AddComponent<engine::camera_shake::CameraShaker>();
  // The order of the three decorations matters: ApplyLook pairs index 0, 1 and 2 with the same
  // column of kDecorations, and moves index 2 as the pointer.
  window->decorations[0] = Decoration("Frame", *content, engine::Vector2(kWidth, kHeight), 0.0f);
  window->decorations[1] = Decoration("Ribbon", *content, engine::Vector2(kWidth - 40.0f, 110.0f), kHeight / 2.0f - 60.0f);
  window->titleLabel = wp::Label(*MakeRect("Title", *content, kWidth - 80.0f, 90.0f, kHeight / 2.0f - 60.0f), 34);
  auto list = MakeRect("PrizeList", *content, 800.0f, 560.0f, kListY);
  // Only the cells inside the list show.
  list->AddComponent<engine::RectMask2D>();
  window->scroller = list->AddComponent<engine::ListScroller>();
  window->scroller->snapping = true;
  window->scroller->loop = true;
  // The cells' template comes from the prefab registry, so the cell prefab must be registered
  // before a window is built.
  if (auto cell = engine::Prefabs::Template(PrizeRollWindow::kCellPrefabPath)) {
    window->cellPrefab = cell->GetComponent<PrizeCellView>();
  }
  // The pointer frames the cell the list snaps to; the table's look sets its height in the
  // marks' frame, which sits under the list's middle.
  auto marks = MakeRect("Marks", *content, kWidth, 10.0f, kListY - 195.0f);
  window->decorations[2] = Decoration("Pointer", *marks, engine::Vector2(820.0f, 440.0f), PrizeRollWindow::kPointerY[0]);
  auto win = MakeRect("WinAnimation", *content, 560.0f, 560.0f, kListY);
  window->winAnimation = win->AddComponent<FrameAnimator>();
  // Hidden until OnSnapped grants a prize; OnWinShown hides it again.
  win->SetActive(false);
  window->reveal = MakeRect("Reveal", *content, kWidth - 80.0f, 50.0f, -kHeight / 2.0f + 145.0f);
  wp::Label(*window->reveal, 30)->SetAlias("prize_roll_won");
  window->reveal->SetActive(false);
  window->rollButton = PrizeRollWindowMakeButton("RollButton", *content, 180.0f, wp::kFirst);
  window->leaveButton = PrizeRollWindowMakeButton("LeaveButton", *content, -180.0f, wp::kSecond);
}

// Plates and frames keep their corners at any size.
void SliceIfBordered(ResolutionImage& image) {
  // Slicing is chosen from the sprite itself, so this has to run after the path is set. Without a
  // sprite, or with a border of zero on all four sides, the image type stays as it was.
  const auto sprite = image.sprite();
  if (!sprite) return;
  const auto border = sprite->border();
  if (border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f) {
    image.set_type(engine::Image::Type::Sliced);
  }
}

// The prize's content at the level, without drawing anything: what the cell shows.
RewardBundle ContentAt(const PrizeEntry& entry, int level) {
  // An entry without a reward gives an empty bundle, so callers can test the piece lists without
  // checking the pointer first.
  return entry.reward ? entry.reward->Get(level) : RewardBundle();
}

// The item's own name, without the variant after '@'.
std::string BaseItemName(const std::string& itemId) { return itemId.substr(0, itemId.find('@')); }

// A prize whose further lists (currencies, counters) hold the key entry.
bool HoldsKeyEntry(const RewardBundle& content) {
  // The lists may hold null pieces; these never match.
  const auto named = [](const std::shared_ptr<NamedAmountPiece>& piece) {
    return piece && piece->name == PrizeRollWindow::kKeyEntry;
  };
  return std::any_of(content.currencyPieces.begin(), content.currencyPieces.end(), named) ||
         std::any_of(content.counterPieces.begin(), content.counterPieces.end(), named);
}

// Item icons of these slot kinds are drawn upright and shown turned.
bool IsTurnedSlotKind(const std::string& itemName) {
  // An item the catalogue does not know counts as not turned.
  const ShopItemPtr item = ShopCatalog::Instance().FindById(itemName);
  if (!item) return false;
  return std::any_of(std::begin(PrizeCellView::kTurnedSlotKinds), std::end(PrizeCellView::kTurnedSlotKinds),
                     [&](const char* kind) { return item->GetSlotKey() == kind; });
}

int PlayerLevel() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetLevel() : 0;
}

// A missing picture can show up in two ways, as no sprite at all or as one named "fallback". Both
// count as having no icon of its own.
bool HasOwnSprite(const ResolutionImage& image) { return image.sprite() && image.sprite()->name() != "fallback"; }

// One icon per sub-item of the item, side by side in the container; the old ones go first.
void FillSubItems(engine::GameObject& container, const std::string& itemName) {
  // Cells are filled again for other prizes, so the icons of the previous one have to go or the
  // rows would pile up.
  TransformExtensions::DestroyChildren(*container.transform());
  const ShopItemPtr product = ShopCatalog::Instance().FindById(itemName);
  const std::vector<ItemDefinitionPtr> subItems = GameData::GetItemList(product.get(), false);
  const float step = PrizeCellView::kSubItemSize * PrizeCellView::kSubItemScale + 10.0f;
  // Centres the row on the container. Three icons start at -step and sit at -step, 0 and step; one
  // icon sits at 0. The test for an empty list keeps the unsigned size from wrapping round at 0 -
  // 1.
  const float first = -step * static_cast<float>(subItems.size() - (subItems.empty() ? 0 : 1)) / 2.0f;
  int index = 0;
  for (const ItemDefinitionPtr& definition : subItems) {
    if (!definition) continue;
    auto go = wp::Child("SubItem", container, engine::Vector2(PrizeCellView::kSubItemSize, PrizeCellView::kSubItemSize),
                        engine::Vector2(first + step * static_cast<float>(index++), 0.0f));
    auto image = go->AddComponent<ResolutionImage>();
    image->set_raycastTarget(false);
    image->SetPath(std::string(PrizeCellView::kSubItemIconFolder) + definition->GetIconName());
    // The path has to be set before this test, since it looks at the sprite that came of it. A
    // miss is logged with both ids and the fallback icon takes the place.
    if (!HasOwnSprite(*image)) {
      Log::ErrorFormat("Prize cell: no icon for the sub-item {0} of {1}", definition->GetId(), itemName);
      image->SetPath(PrizeCellView::kFallbackIcon);
    }
    // The rectangle keeps its full size and only the scale shrinks it, which is why step
    // multiplies the size by the same scale.
    go->transform()->set_localScale(
        engine::Vector3(PrizeCellView::kSubItemScale, PrizeCellView::kSubItemScale, 1.0f));
  }
}

}  // namespace

// Reads the icons from the container's children at the time of the call, in child order. Children
// without a ResolutionImage are skipped, and a cell without a container gives an empty list.
std::vector<engine::Ref<ResolutionImage>> PrizeCellView::GetSubItemIcons() const {
  std::vector<engine::Ref<ResolutionImage>> icons;
  if (!itemContainer) return icons;
  const auto container = itemContainer->transform();
  for (int i = 0; i < container->childCount(); ++i) {
    if (auto image = container->GetChild(i)->gameObject()->GetComponent<ResolutionImage>()) icons.push_back(image);
  }
  return icons;
}

// Draws entry at level, both of which must be set beforehand. A first item piece makes it an item
// prize whatever amountKind says; otherwise amountKind picks the list of pieces to add up. filled
// turns true only at the end of either branch, so DumpState can tell a cell that gave up halfway.
void PrizeCellView::RefreshCellView() {
  filled = false;
  itemMode = false;
  amount = 0;
  if (label) label->SetText(entry.id);
  RewardBundle content = ContentAt(entry, level);
  // Only the first item piece gives the cell its icon and sub-items; further ones are not drawn.
  if (!content.itemPieces.empty() && content.itemPieces.front()) {
    itemMode = true;
    // The part from '@' on is cut off, so "sword@2" looks up the icon "sword". A name without '@'
    // stays whole, because substr then runs to the end.
    const std::string name = BaseItemName(content.itemPieces.front()->itemId);
    if (icon) {
      icon->SetPath(std::string(kItemIconFolder) + name);
      if (!HasOwnSprite(*icon)) {
        Log::ErrorFormat("Prize cell: no icon for the item {0}", name);
        icon->SetPath(kFallbackIcon);
      }
      icon->rectTransform()->set_anchoredPosition(engine::Vector2(0.0f, 60.0f));
      // The icon's rectangle is 100 units wide, so an item shows at 65 units here and an amount
      // icon, at scale 2, at 200.
      icon->transform()->set_localScale(engine::Vector3(0.65f, 0.65f, 1.0f));
      const float turn = IsTurnedSlotKind(name) ? kTurnDegrees : 0.0f;
      icon->transform()->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, turn));
    }
    if (amountLabel) amountLabel->gameObject()->SetActive(false);
    if (itemContainer) {
      FillSubItems(*itemContainer, name);
      itemContainer->SetActive(true);
    }
    filled = true;
    return;
  }
  // Kind 0 means there is no amount to add up. OnSnapped refuses such a prize by the same test, so
  // it is neither shown with a number nor granted.
  if (entry.amountKind == 0) {
    Log::ErrorFormat("Prize cell: the prize {0} has no amount to show", entry.id);
    return;
  }
  // Kind 2 adds up the currency pieces. The other kinds add up the money pieces and round the sum
  // to a whole number, since the label prints an integer.
  if (entry.amountKind == 2) {
    for (const auto& piece : content.currencyPieces) {
      if (piece) amount += piece->amount;
    }
  } else {
    for (const auto& piece : content.moneyPieces) {
      if (piece) amount += piece->GetAmount();
    }
    amount = RuleState::RoundToPrecision(amount, 0);
  }
  if (icon) {
    // The entry's id serves as the icon name when the table gives no icon of its own.
    icon->SetPath(std::string(kAmountIconFolder) + (entry.icon.empty() ? entry.id : entry.icon));
    icon->rectTransform()->set_anchoredPosition(engine::Vector2(0.0f, 80.0f));
    icon->transform()->set_localScale(engine::Vector3(2.0f, 2.0f, 1.0f));
    // The cell may have shown a turned item before, so the rotation is put back to zero here.
    icon->transform()->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
  }
  if (amountLabel) {
    amountLabel->SetText(engine::FormatInt(amount));
    amountLabel->gameObject()->SetActive(true);
  }
  if (itemContainer) itemContainer->SetActive(false);
  filled = true;
}

// Undoes what OnWinShown did to the won cell. RefreshCellView leaves the cell's own scale and the
// group's alpha alone, so a cell used again without this would stay enlarged and invisible.
void PrizeCellView::ResetLook() {
  transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  if (group) group->set_alpha(1.0f);
}

std::string PrizeCellView::DumpState() const {
  std::string out = "prize=" + entry.id + (itemMode ? " item" : " amount=" + engine::FormatInt(amount));
  if (!filled) out += " unfilled";
  return out;
}

// May be called repeatedly: each registration is skipped when it is already there. The cell goes
// first because BuildWindow asks for its template.
void PrizeRollWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kCellPrefabPath)) {
    engine::Prefabs::Register(kCellPrefabPath, "PrizeCell", [](engine::GameObject& root) { BuildCell(root); });
  }
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) { BuildWindow(root); });
  }
  if (UiRoot::TypeNameOf(typeid(PrizeRollWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<PrizeRollWindow>(kTypeName, kPrefabPath);
  }
}

void PrizeRollWindow::OpenFromArgs(const std::any& args) {
  // The pointer form of any_cast gives null for another type instead of throwing, so foreign
  // arguments leave args_ and table_ as they were. The table has to be in place before
  // RefreshContent first runs, because ApplyLook reads its kind only that once.
  if (const auto* record = std::any_cast<PrizeRollArgs>(&args)) {
    args_ = *record;
    if (const auto* table = std::any_cast<PrizeTablePtr>(&args_.prizeTable)) table_ = *table;
  }
  if (!table_) Log::Error("PrizeRollWindow: opened without a prize table");
  state_ = kOpen;
  busy_ = false;
  price_ = 0;
  entries_.clear();
  Open("", kConfirmCaption, kCancelCaption, 0);
  // The scripts' closing of windows stops here.
  scriptOpened = true;
  // Marks the window as open for the scripts. Finish clears the slot when the player leaves for
  // good and keeps it when called with keep.
  GameServices::Current().SetScriptSlot(kOpenSlot, "1");
  // On the window itself: it ends when the window goes.
  StartCoroutine(OpenRoutine());
}

// Checks once a frame until both screens exist. holds_hub_ is set only after the hub is attached,
// so a window that goes while still waiting has nothing to return.
engine::Routine PrizeRollWindow::OpenRoutine() {
  while (!MainMenuScreen::Instance()) co_yield nullptr;
  while (!HubScreen::Instance()) co_yield nullptr;
  const engine::Ref<HubScreen> hub = HubScreen::Instance();
  hub->AttachToHost(engine::Ref<engine::Object>(gameObject().get()),
                    hubHost ? engine::Ref<engine::Transform>(hubHost.get()) : transform()->parent());
  holds_hub_ = true;
  if (hub->currencyPanel) {
    hub->currencyPanel->Clicked.Add(engine::Delegate<void()>(this, [this] { OnCurrencyPanelClicked(); }));
  }
  UpdatePrice();
  UpdateButtons();
  hub->SetInteractive(false);
  FillList();
}

void PrizeRollWindow::RefreshContent() {
  // The handlers, the data source and the look are set up once; a second pass would add the click
  // handlers again. The price and the buttons below are brought up to date on each call.
  if (!wired_) {
    wired_ = true;
    if (scroller) {
      scroller->set_dataSource(this);
      scroller->scrollerSnapped = [this](engine::ListScroller&, int cellIndex, int dataIndex,
                                         const engine::Ref<engine::ListScrollerCell>& cell) {
        OnSnapped(cellIndex, dataIndex, cell);
      };
    }
    const auto roll = EventMap<int>::Callback::Of(this, &PrizeRollWindow::OnRollClicked);
    const auto leave = EventMap<int>::Callback::Of(this, &PrizeRollWindow::OnLeaveClicked);
    if (rollButton) rollButton->handlers().AddHandler(WindowButton::kClicked, roll);
    if (leaveButton) {
      leaveButton->SetCaption(kLeaveCaption, true);
      leaveButton->handlers().AddHandler(WindowButton::kClicked, leave);
    }
    ApplyLook();
    LoadWinAnimation();
    // A list filled before the scroller took this window as its source reloads now: it opens
    // where it was meant to.
    if (filled_) JumpToOpeningPrize();
  }
  UpdatePrice();
  UpdateButtons();
}

void PrizeRollWindow::ApplyLook() {
  // The look indexes kDecorations, kPointerY and kListPadding, so the table's kind is kept within
  // 0 to 2: kind 7 would use look 2. Without a table look 0 is used.
  look_ = table_ ? std::clamp(table_->kind, 0, 2) : 0;
  for (std::size_t i = 0; i < decorations.size(); ++i) {
    if (!decorations[i]) continue;
    decorations[i]->SetPath(std::string(kDecorationFolder) + kDecorations[look_][i]);
    SliceIfBordered(*decorations[i]);
  }
  if (decorations[2]) {
    decorations[2]->rectTransform()->set_anchoredPosition(engine::Vector2(0.0f, kPointerY[look_]));
  }
  if (scroller) {
    const int* pad = kListPadding[look_];
    scroller->padding = engine::RectOffset(pad[0], pad[1], pad[2], pad[3]);
  }
}

void PrizeRollWindow::LoadWinAnimation() {
  // OnSnapped reads this flag: without a loaded animation a roll is refunded, not granted.
  animation_ready_ = winAnimation && winAnimation->Init(kWinSheet, 0);
  if (!animation_ready_) {
    Log::ErrorFormat("PrizeRollWindow: the win animation {0} did not load", kWinSheet);
    return;
  }
  // The burst covers the list, whatever the sheet's frame size.
  winAnimation->SetResizeToFrame(false);
  winAnimation->SetSize(520.0f, 520.0f);
  winAnimation->SetRange(0, -1);
  winAnimation->SetFrameDuration(kWinFrameSeconds);
  winAnimation->SetRepeatCount(1);
  winAnimation->SetAutoUpdate(true);
  // This callback carries a granted roll on to its end; OnWinShown is where the buttons are freed.
  winAnimation->OnComplete.AddListener(this, &PrizeRollWindow::OnWinShown);
}

int64_t PrizeRollWindow::RollPrice(int rollCount) {
  const std::vector<int32_t>& prices = GameRules::RollPrices();
  if (rollCount <= 0 || prices.empty()) return 0;
  // The first roll, at count 0, is free. Count 1 takes the first price, and counts past the end
  // keep the last one: with three prices, count 5 gives min(5, 3) - 1 = 2, the third price.
  const std::size_t at = std::min(static_cast<std::size_t>(rollCount), prices.size()) - 1;
  return prices[at];
}

void PrizeRollWindow::UpdatePrice() {
  // Follows the roll count, so it has to be called again once OnSnapped has raised it. The script
  // slot is written even when there is no button to caption.
  price_ = RollPrice(args_.rollCount);
  GameServices::Current().SetScriptSlot(kRollCountSlot, engine::FormatInt(args_.rollCount));
  if (!rollButton) return;
  if (args_.rollCount <= 0) {
    rollButton->SetCaption(kFreeRollCaption, true);
  } else {
    rollButton->SetCaption(Localization::Get(kPriceCaption, {kCurrencyIcon, engine::FormatInt(price_)}), false);
  }
}

void PrizeRollWindow::TearDown() {
  if (rollButton) rollButton->handlers().RemoveKey(WindowButton::kClicked);
  if (leaveButton) leaveButton->handlers().RemoveKey(WindowButton::kClicked);
  if (scroller) {
    scroller->scrollerSnapped = nullptr;
    scroller->set_dataSource(nullptr);
  }
  if (winAnimation) winAnimation->OnComplete.RemoveAllListeners();
  // The sequence's completion refers to this window, so it is killed before the window goes.
  if (cell_tween_) {
    cell_tween_->Kill();
    cell_tween_.reset();
  }
  // A roll paid for and never credited (the window went during the spin) costs nothing.
  if (charged_ > 0) Refund("the window closed before the prize was credited");
  ReturnHub();
  Finished.Clear();
  WindowBase::TearDown();
}

void PrizeRollWindow::DestroyWindow() {
  // The hub hangs under the window: it goes back before the window is destroyed.
  if (charged_ > 0) Refund("the window closed before the prize was credited");
  ReturnHub();
  WindowBase::DestroyWindow();
}

void PrizeRollWindow::ReturnHub() {
  // The flag is dropped first, so further calls do nothing. The hub may be gone by now; then there
  // is nothing to detach.
  if (!holds_hub_) return;
  holds_hub_ = false;
  const engine::Ref<HubScreen> hub = HubScreen::Instance();
  if (!hub) return;
  if (hub->currencyPanel) hub->currencyPanel->Clicked.RemoveAll(this);
  // Must name the same object that AttachToHost was given as the owner.
  hub->DetachFromHost(engine::Ref<engine::Object>(gameObject().get()));
  hub->SetInteractive(true);
}

void PrizeRollWindow::FillList() {
  entries_.clear();
  filled_ = true;
  const auto& profile = GameData::Profile();
  int firstWithItems = -1;
  int firstWithKey = -1;
  if (table_ && profile) {
    const int level = profile->GetLevel();
    const Inventory& inventory = profile->GetInventory();
    for (const PrizeEntry& entry : table_->entries) {
      // Prizes not available at the player's level and those already in the inventory stay out of
      // the list.
      if (!entry.IsAvailableAt(level) || inventory.FindItem(entry.id)) continue;
      const RewardBundle content = ContentAt(entry, level);
      // The index counts kept entries, not table rows: it is the list's size just before the entry
      // is added. If the table's first row is skipped and its second holds items, the index is 0.
      if (firstWithItems < 0 && !content.itemPieces.empty()) firstWithItems = static_cast<int>(entries_.size());
      if (firstWithKey < 0 && HoldsKeyEntry(content)) firstWithKey = static_cast<int>(entries_.size());
      entries_.push_back(entry);
    }
  }
  // The list opens on its first item prize, else on its first key.
  opening_index_ = firstWithItems >= 0 ? firstWithItems : firstWithKey;
  if (!scroller) return;
  scroller->ReloadData();
  JumpToOpeningPrize();
}

void PrizeRollWindow::JumpToOpeningPrize() {
  // With neither an item nor a key prize the index is -1 and the list stays where it is.
  if (scroller && opening_index_ >= 0) scroller->JumpToDataIndex(opening_index_);
}

void PrizeRollWindow::ClearSelection() {
  if (!selected_ && selected_id_.empty()) return;
  // The look is put back before ReloadData below, while selected_ still points at the won cell.
  if (auto* cell = dynamic_cast<PrizeCellView*>(selected_.get())) cell->ResetLook();
  // A won prize leaves the list once the next roll starts.
  std::erase_if(entries_, [&](const PrizeEntry& entry) { return entry.id == selected_id_; });
  if (scroller) scroller->ReloadData();
  selected_ = nullptr;
  selected_id_.clear();
}

void PrizeRollWindow::UpdateButtons() {
  if (leaveButton) {
    // Leaving is offered only once the roll count is above 0; while the free roll is still to come
    // the button is hidden.
    leaveButton->gameObject()->SetActive(args_.rollCount > 0);
    leaveButton->set_interactable(!busy_);
  }
  if (rollButton) {
    // A roll needs the hub: its currency panel shows what the roll costs.
    rollButton->gameObject()->SetActive(HubScreen::Instance() && !entries_.empty());
    rollButton->set_interactable(!busy_);
  }
}

void PrizeRollWindow::OnRollClicked(int) { Roll(); }
void PrizeRollWindow::OnLeaveClicked(int) { Leave(); }

void PrizeRollWindow::Roll() {
  // busy_ covers the spin, the win animation and the cell's fade, so a second click cannot charge
  // twice.
  if (busy_ || closing_ || entries_.empty()) return;
  const auto& profile = GameData::Profile();
  if (!profile) {
    Log::Error("PrizeRollWindow: no profile to roll for");
    return;
  }
  UpdatePrice();
  // Nothing has been changed yet at this point, so a player short of gems gets the shop offer and
  // the window stays as it was.
  if (profile->GetGems() < price_) {
    WindowRef self(this);
    WindowHelpers::ShowPresetDialog(kShopOfferPage, [self](const WindowResult& result) {
      if (auto* window = dynamic_cast<PrizeRollWindow*>(self.get())) window->OnShopAnswer(result);
    }, 0);
    return;
  }
  ClearSelection();
  // Checked a second time because ClearSelection may just have removed the last prize. It has to
  // happen before the charge below.
  if (entries_.empty()) {
    UpdateButtons();
    return;
  }
  if (price_ > 0) {
    // The charge is written with the prize it pays for, never alone.
    SaveScheduler::Hold(profile.get());
    // The held profile is remembered so that SettleCharge releases this very one. charged_ keeps
    // its own copy of the price, since UpdatePrice changes price_ before the window is done.
    held_ = profile.get();
    charged_ = price_;
    profile->SetSpentCounter(profile->GetSpentCounter() + price_);
    profile->SetGems(profile->GetGems() - price_, kSpendReason);
    if (const auto hub = HubScreen::Instance()) hub->RefreshCurrencies();
    // The ticket product carries what the last roll cost.
    if (const ShopItemPtr ticket = ShopCatalog::Instance().FindById(prize_draw_names::kTicketItem)) {
      ticket->GemPrice = price_;
    }
    Log::Info("prize roll " + engine::FormatInt(args_.rollCount + 1) + " bought for " + engine::FormatInt(price_) +
              " gems");
  }
  saved_volume_ = SoundFacade::GetMusicVolume();
  // The music drops to a third for the spin. OnSnapped and Finish bring the saved volume back.
  SoundFacade::SetMusicVolume(saved_volume_ / 3.0f);
  SoundCues::PlayPrizeRoll();
  if (reveal) reveal->SetActive(false);
  busy_ = true;
  // Snaps are ignored in this state, so the list cannot award a prize while it is still speeding
  // up.
  state_ = kOpen;
  StartCoroutine(SpinRoutine());
  UpdatePrice();
  UpdateButtons();
}

engine::Routine PrizeRollWindow::SpinRoutine() {
  // Drawn and not used: the shared source's sequence stays as the game's always was.
  (void)(engine::Random::value() < 0.5f);
  top_speed_ = static_cast<float>(engine::Random::Range(kTopSpeedLow, kTopSpeedHigh));
  float speed = kStartSpeed;
  while (speed < top_speed_) {
    if (scroller) scroller->SetLinearVelocity(speed * 1.0f);
    co_yield nullptr;
    const auto hub = EventHub::Instance();
    // The growth is per second, not per frame: at 60 frames a second each frame adds a sixtieth of
    // kSpeedGrowth.
    speed += kSpeedGrowth * (hub ? hub->DeltaTime() : 0.0f);
  }
  if (scroller) {
    scroller->SetLinearVelocity(top_speed_);
    scroller->snapTweenTime = kSnapTweenTime;
  }
  // Set only once top speed is reached, with no yield in between; from here the next snap decides
  // the prize.
  state_ = kRolled;
}

void PrizeRollWindow::OnSnapped(int, int dataIndex, const engine::Ref<engine::ListScrollerCell>& cell) {
  // Only the first snap after a spin counts: granting moves the state to kGranted and a refund
  // moves it to kOpen.
  if (state_ != kRolled) return;
  selected_ = cell;
  // A saved volume of 0 needs no restoring, as a third of 0 was 0 too.
  if (saved_volume_ != 0.0f) SoundFacade::SetMusicVolume(saved_volume_);
  if (dataIndex < 0 || dataIndex >= static_cast<int>(entries_.size()) || !entries_[dataIndex].reward) {
    Refund("the list stopped on no prize");
    return;
  }
  const PrizeEntry& entry = entries_[dataIndex];
  if (entry.amountKind == 0 && ContentAt(entry, PlayerLevel()).itemPieces.empty()) {
    Refund("the prize " + entry.id + " has no amount to credit");
    return;
  }
  // OnWinShown, called when the animation ends, is what clears busy_. A prize granted without an
  // animation would leave the buttons disabled, so the roll is refunded instead.
  if (!animation_ready_ || !winAnimation || winAnimation->GetFrames().empty()) {
    Refund("the win animation is missing");
    return;
  }
  // All the refusals are above this line, so a refunded roll neither raises the count nor makes
  // the next roll dearer.
  ++args_.rollCount;
  selected_id_ = entry.id;
  SoundCues::PlayPrizeWin();
  RewardSummary summary = PrizeDrawSteps::BuildReward(*entry.reward);
  const std::string product = PrizeDrawSteps::ClaimPrize(summary, args_.text);
  // A later prize that gives no product name keeps the earlier one. OnBack takes a name here as a
  // sign that the player may leave without being asked.
  if (!product.empty()) claimed_ = product;
  // Comes after the claim, so the save it asks for holds both the charge and the prize.
  SettleCharge();
  ProgressSync::MarkPending();
  if (const auto hub = HubScreen::Instance()) hub->RefreshCurrencies();
  if (reveal) reveal->SetActive(true);
  state_ = kGranted;
  // Busy until the won cell has faded: the win plays, then the cell grows and fades.
  winAnimation->gameObject()->SetActive(true);
  winAnimation->SetFlag(true);
  winAnimation->PlayForward();
  const WindowAnimationSettings& look = WindowAnimationSettings::Current();
  if (shaker) {
    shaker->ShakeOnce(look.shakeMagnitude, look.shakeRoughness, look.shakeFadeIn, look.shakeFadeOut,
                      look.shakePosInfluence, look.shakeRotInfluence);
  }
  UpdatePrice();
  UpdateButtons();
}

void PrizeRollWindow::OnWinShown() {
  if (winAnimation) winAnimation->gameObject()->SetActive(false);
  // The window may have begun to close while the animation played; the buttons are then left
  // alone.
  if (state_ != kGranted || closing_) return;
  const auto ready = [this] {
    cell_tween_.reset();
    busy_ = false;
    UpdatePrice();
    UpdateButtons();
  };
  auto* cell = dynamic_cast<PrizeCellView*>(selected_.get());
  // Without a cell to fade there is nothing to wait for, so the buttons are freed at once.
  if (!cell) {
    ready();
    return;
  }
  const WindowAnimationSettings& look = WindowAnimationSettings::Current();
  namespace tw = engine::tween;
  auto sequence = tw::DOTween::Sequence();
  // Appended steps run one after the other: the cell grows first and fades after that.
  sequence->Append(tw::DOScale(cell->transform(), look.cellScale, look.cellScaleTime));
  if (cell->group) sequence->Append(tw::DOFade(cell->group, 0.0f, look.cellFadeTime));
  sequence->SetTarget(engine::Ref<engine::Object>(gameObject().get()));
  sequence->OnComplete(ready);
  cell_tween_ = sequence;
}

// Ends a roll without a prize: puts back the gems and the spent counter, stops the list and
// returns to kOpen so that a late snap is ignored. A free roll passes through too, with nothing to
// give back.
void PrizeRollWindow::Refund(const std::string& reason) {
  Log::ErrorFormat("PrizeRollWindow: {0}; the roll is given back", reason);
  const auto& profile = GameData::Profile();
  if (profile && charged_ > 0) {
    profile->SetGems(profile->GetGems() + charged_, kSpendReason);
    profile->SetSpentCounter(profile->GetSpentCounter() - charged_);
  }
  // Has to follow the lines above, because it sets charged_ to zero and asks for the save that
  // should hold the restored balance.
  SettleCharge();
  if (const auto hub = HubScreen::Instance()) hub->RefreshCurrencies();
  selected_ = nullptr;
  state_ = kOpen;
  busy_ = false;
  if (scroller) scroller->SetLinearVelocity(0.0f);
  if (closing_ || get_IsClosed()) return;
  UpdatePrice();
  UpdateButtons();
}

void PrizeRollWindow::SettleCharge() {
  // The hold is lifted before a save is requested. A free roll has no held profile and no charge,
  // so for it this does nothing but reset the fields.
  if (held_) SaveScheduler::Release(held_);
  held_ = nullptr;
  const auto& profile = GameData::Profile();
  if (charged_ > 0 && profile) profile->RequestSave(false);
  charged_ = 0;
}

void PrizeRollWindow::OnCurrencyPanelClicked() {
  if (closing_ || get_IsClosed()) return;
  // A click here is accepted during a spin as well. The charge is then still open, and TearDown or
  // DestroyWindow gives it back.
  Finish(true, true);
}

void PrizeRollWindow::OnShopAnswer(const WindowResult& result) {
  // Here a result above 0 means yes; no result, 0 or less leaves the window open. OnLeaveAnswer
  // reads its dialog differently: there 0 is the yes.
  if (!result || *result <= 0 || closing_ || get_IsClosed()) return;
  Finish(true, true);
  ScreenArgs shop;
  shop.screen = kShopSection;
  ScreenManager::Instance().Show(kShopScreen, shop);
}

void PrizeRollWindow::OnBack(int) {
  // Going back is refused during a roll, so a paid spin is not abandoned this way.
  if (busy_ || closing_) return;
  if (!claimed_.empty()) {
    Finish(false);
    return;
  }
  std::vector<DisplayItem> items;
  items.emplace_back(kLeaveText, "");
  WindowRef self(this);
  WindowHelpers::ShowPagedDialog("", kLeaveTitle, std::move(items),
                                 [self](const WindowResult& result) {
                                   if (auto* window = dynamic_cast<PrizeRollWindow*>(self.get())) {
                                     window->OnLeaveAnswer(result);
                                   }
                                 },
                                 kCancelCaption, true, kConfirmCaption, 1, 0, false, false);
}

void PrizeRollWindow::Leave() {
  if (busy_ || closing_) return;
  const auto& profile = GameData::Profile();
  // Once the player has agreed to leave, OnLeaveAnswer sets this switch and the leave button no
  // longer asks.
  if (profile && profile->IsSpendScreenSwitch()) {
    Finish(false);
    return;
  }
  OnBack(0);
}

void PrizeRollWindow::OnLeaveAnswer(const WindowResult& result) {
  if (!result || *result != 0 || closing_ || get_IsClosed()) return;
  if (const auto& profile = GameData::Profile()) profile->SetSpendScreenSwitch(true);
  Finish(false);
}

void PrizeRollWindow::Finish(bool keep, bool fireKept) {
  if (closing_ || get_IsClosed()) return;
  // Set before the handlers and scripts below run, so a call from one of them back into Finish,
  // Roll or Leave returns at once.
  closing_ = true;
  // Stops a spin in progress, and the wait for the hub if that is still going on.
  StopAllCoroutines();
  if (saved_volume_ != 0.0f) SoundFacade::SetMusicVolume(saved_volume_);
  if (keep) {
    // With keep the listeners of Finished are told and the open slot stays set; without it the
    // slot is cleared and the trigger for leaving fires instead.
    Finished.Invoke();
    if (fireKept && GameData::FireTrigger(kTriggerKept)) GameData::RunPendingScripts();
  } else {
    GameServices::Current().SetScriptSlot(kOpenSlot, "");
    if (GameData::FireTrigger(kTriggerLeft)) GameData::RunPendingScripts();
  }
  CloseWithResult(0);
}

int PrizeRollWindow::GetNumberOfCells(engine::ListScroller&) { return static_cast<int>(entries_.size()); }

float PrizeRollWindow::GetCellViewSize(engine::ListScroller&, int) { return kCellSize; }

engine::Ref<engine::ListScrollerCell> PrizeRollWindow::GetCellView(engine::ListScroller& list, int dataIndex, int) {
  auto cell = engine::RefCast<PrizeCellView>(list.GetCellView(cellPrefab));
  if (!cell) return nullptr;
  // An index outside the list gives a blank entry, so the cell does not keep the prize it showed
  // before.
  cell->entry = dataIndex >= 0 && dataIndex < static_cast<int>(entries_.size()) ? entries_[dataIndex] : PrizeEntry();
  // The level is read anew for each cell, so the amounts follow the profile; OnSnapped checks the
  // prize at the player's current level too.
  cell->level = PlayerLevel();
  cell->RefreshCellView();
  return cell;
}

std::string PrizeRollWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " state=" + engine::FormatInt(state_) + " prizes=" + engine::FormatInt(static_cast<int64_t>(entries_.size())) +
         " rolls=" + engine::FormatInt(args_.rollCount) + " price=" + engine::FormatInt(price_) +
         " look=" + engine::FormatInt(look_);
  // Words such as busy and claimed appear only when they apply, so a missing one means false or
  // empty.
  if (busy_) out += " busy";
  if (!claimed_.empty()) out += " claimed=" + claimed_;
  return out;
}

}  // namespace riposte
