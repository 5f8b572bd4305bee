/*
 * Builds the collection screen and its row types in code and registers each as a prefab, from
 * which Instantiate makes the live screen. Small helpers create a placed child, a plain fill, a
 * label or a captioned button; the builders combine them and store the results in the public
 * fields of the components. The screen and some rows load other prefabs by path while they are
 * built, so those must be registered first. Positions are offsets from the parent's centre with y
 * pointing up, and later children are drawn over earlier ones.
 */
#include "screens/collection/collection_prefab.h"

#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "screens/collection/collection_names.h"
#include "ui/prefab_kit.h"
#include "ui/float_field.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

namespace cn = collection_names;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Both panel colours let 4 percent of what lies behind show through, while rows and cells are
// opaque.
const Color kPanel(0.16f, 0.20f, 0.32f, 0.96f);
const Color kGridBack(0.11f, 0.14f, 0.24f, 0.96f);
const Color kRow(0.22f, 0.28f, 0.44f, 1.0f);
const Color kCell(0.10f, 0.12f, 0.20f, 1.0f);
const Color kTrack(0.85f, 0.70f, 0.30f, 1.0f);
const Color kGlow(1.0f, 0.85f, 0.35f, 1.0f);
// Dark enough that its 22-pixel white caption reads at 4.5:1 with its glyphs' soft edges.
const Color kButton(0.10f, 0.30f, 0.16f, 1.0f);
const Color kCollectionPrefabText(0.94f, 0.94f, 0.94f, 1.0f);

// The side panel of owned pairs: 30 short of the screen's right edge.
constexpr float kGridWidth = 280.0f;

// The offset runs from centre to centre: the grid at x 470 with a width of 280 ends at 610, which
// is 30 short of the 1280-wide panel's edge at 640.
Ref<GameObject> Part(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at) {
  return prefab_kit::Child(parent, name, size, at);
}

Ref<engine::Image> Fill(const Ref<GameObject>& go, const Color& colour) { return prefab_kit::Plain(go, colour); }

Ref<LabelAlias> Text(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at, int fontSize,
                     const char* alias = nullptr) {
  auto label = prefab_kit::Label(parent, name, size, at, fontSize, kCollectionPrefabText);
  // Without an alias the label starts with no text of its own; the component that owns it fills it
  // later.
  if (alias != nullptr) label->SetAlias(alias);
  return label;
}

Ref<GameObject> CaptionButton(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at,
                              const char* caption) {
  auto go = Part(parent, name, size, at);
  // The button's own fill is its target graphic, and the caption is a child of the same size laid
  // over it.
  go->AddComponent<engine::Button>()->set_targetGraphic(Fill(go, kButton));
  Text(go->transform(), cn::kName, size, {0.0f, 0.0f}, 22, caption);
  return go;
}

// A track entry's cell: glow frame behind the item picture, the count badge, the lock mark.
Ref<RewardTrackView> EntryView(const Ref<engine::Transform>& parent, const char* name, Vector2 at) {
  // The order of the children is the order of drawing: glow, back, picture, badge, lock. The glow
  // is 132 wide and the back 120, so a rim of 6 shows on each side.
  auto go = Part(parent, name, {120.0f, 120.0f}, at);
  auto glow = Part(go->transform(), "Glow", {132.0f, 132.0f}, {0.0f, 0.0f});
  Fill(glow, kGlow)->set_raycastTarget(false);
  Fill(Part(go->transform(), "Back", {120.0f, 120.0f}, {0.0f, 0.0f}), kCell);
  auto view = go->AddComponent<RewardTrackView>();
  // A fully transparent fill gives the view a graphic to be pointed at without drawing anything.
  view->set_targetGraphic(Fill(go, Color(1.0f, 1.0f, 1.0f, 0.0f)));
  view->glowFrame = glow->AddComponent<GraphicAlphaValue>();
  view->image = Part(go->transform(), "Image", {96.0f, 96.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
  view->image->set_raycastTarget(false);
  // Centred just past the lower right corner, which lies at 60 and -60. With its half width of 20
  // the badge reaches 81, so it sticks out 21 beyond the cell.
  view->countBadge = Part(go->transform(), cn::kBadge, {40.0f, 40.0f}, {61.0f, -61.0f})->AddComponent<ResolutionImage>();
  view->countBadge->set_raycastTarget(false);
  // Made after the picture and the badge, so its half-dark cover dims both where they lie inside
  // the cell.
  view->lockMark = Part(go->transform(), "Lock", {120.0f, 120.0f}, {0.0f, 0.0f});
  Fill(view->lockMark, Color(0.0f, 0.0f, 0.0f, 0.55f))->set_raycastTarget(false);
  view->closedMark = Part(go->transform(), "Closed", {1.0f, 1.0f}, {0.0f, 0.0f});
  view->SetOpen(true);
  return view;
}

// One builder for two rows. On the track the entries stand 190 apart in a row 440 wide, and
// connecting lines are added. In the grid they stand 140 apart in a row 280 wide, leaving 20
// between the cells and 10 at each side.
void BuildPairRow(GameObject& root, bool withTrack) {
  root.AddComponent<RectTransform>()->set_sizeDelta({withTrack ? 440.0f : kGridWidth, withTrack ? 150.0f : 200.0f});
  auto row = root.AddComponent<PairRowView>();
  const float apart = withTrack ? 95.0f : 70.0f;
  row->firstView = EntryView(root.transform(), cn::kFirstView, {-apart, 0.0f});
  row->secondView = EntryView(root.transform(), cn::kSecondView, {apart, 0.0f});
  // Grid rows end here and keep a null segment.
  if (!withTrack) return;
  auto segment = Part(root.transform(), cn::kSegment, {440.0f, 150.0f}, {0.0f, 0.0f});
  // The lines are created after the entries, so they are moved to the front of the child list to
  // be drawn behind them.
  segment->transform()->SetAsFirstSibling();
  row->segment = segment->AddComponent<TrackSegment>();
  // The upper and lower pieces are each half of the row's height of 150 and run through the first
  // entry's centre. They meet in the middle, and rows stacked without a gap form one unbroken
  // line. The branch is 190 long and joins the centres of the two entries.
  row->segment->above = Part(segment->transform(), "Above", {8.0f, 75.0f}, {-apart, 37.5f});
  row->segment->below = Part(segment->transform(), "Below", {8.0f, 75.0f}, {-apart, -37.5f});
  row->segment->branch = Part(segment->transform(), "Branch", {2.0f * apart, 8.0f}, {0.0f, 0.0f});
  for (const auto& part : {row->segment->above, row->segment->below, row->segment->branch}) {
    Fill(part, kTrack)->set_raycastTarget(false);
  }
}

void BuildAchievementRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({440.0f, 130.0f});
  Fill(Part(root.transform(), "Back", {430.0f, 120.0f}, {0.0f, 0.0f}), kRow)->set_raycastTarget(false);
  auto row = root.AddComponent<RecordRowCell>();
  // Built at the centre; RecordRowCell::Wire moves the view to kViewX when the row is bound. Bar
  // and count are children of the view and move with it: at -150 the bar's centre ends up at x 50.
  auto go = Part(root.transform(), "View", {110.0f, 110.0f}, {0.0f, 0.0f});
  auto glow = Part(go->transform(), "Glow", {118.0f, 118.0f}, {0.0f, 0.0f});
  Fill(glow, kGlow)->set_raycastTarget(false);
  auto view = go->AddComponent<AchievementView>();
  view->set_targetGraphic(Fill(go, Color(1.0f, 1.0f, 1.0f, 0.0f)));
  view->glowFrame = glow->AddComponent<GraphicAlphaValue>();
  view->image = Part(go->transform(), "Image", {96.0f, 96.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
  view->closedMark = Part(go->transform(), "Closed", {1.0f, 1.0f}, {0.0f, 0.0f});
  view->SetOpen(true);
  auto bar = Part(go->transform(), "Progress", {200.0f, 20.0f}, {AchievementView::kCountX, AchievementView::kBarY});
  Fill(bar, kCell);
  // Smaller than the bar by 4 in both directions, so a dark border of 2 stays visible around it.
  auto fill = Part(bar->transform(), "Fill", {196.0f, 16.0f}, {0.0f, 0.0f});
  // A filled image draws its share of a picture: the hub's bar fill, tinted.
  auto fillImage = fill->AddComponent<ResolutionImage>();
  fillImage->SetPath("ui/hub/bar_fill");
  fillImage->set_color(kTrack);
  // The type has to be Filled for the horizontal fill method to have an effect.
  fillImage->set_type(engine::Image::Type::Filled);
  fillImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
  view->progressBar = bar->AddComponent<ValueBar>();
  view->progressBar->fillImage = fillImage;
  view->countLabel = Text(go->transform(), "Count", {200.0f, 40.0f}, {AchievementView::kCountX, AchievementView::kCountY},
                          AchievementView::kCountFontSize);
  row->view = view;
}

void BuildOwnedCell(GameObject& root) {
  // The row is 120 high and its back 110, which leaves a gap of 10 between neighbours.
  root.AddComponent<RectTransform>()->set_sizeDelta({440.0f, 120.0f});
  auto cell = root.AddComponent<OwnedItemCell>();
  Fill(Part(root.transform(), "Back", {110.0f, 110.0f}, {0.0f, 0.0f}), kCell)->set_raycastTarget(false);
  cell->image = Part(root.transform(), "Image", {96.0f, 96.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
}

// Input icons side by side at their own size, centred.
void IconRowLayout(GameObject& row) {
  prefab_kit::Row(row, 4.0f);
}

// A move's row: the cell at the left with its picture, the title beside it and the input
// icons under the title.
void BuildMoveRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({440.0f, 110.0f});
  Fill(Part(root.transform(), "Back", {430.0f, 100.0f}, {0.0f, 0.0f}), kRow)->set_raycastTarget(false);
  auto row = root.AddComponent<MoveRow>();
  // Title and icons hang under the cell, not the row, so they follow wherever the cell is put.
  auto go = Part(root.transform(), cn::kMoveCell, {90.0f, 90.0f}, {MoveRow::kCellX, 0.0f});
  auto glow = Part(go->transform(), "Glow", {98.0f, 98.0f}, {0.0f, 0.0f});
  Fill(glow, kGlow)->set_raycastTarget(false);
  Fill(Part(go->transform(), "Back", {90.0f, 90.0f}, {0.0f, 0.0f}), kCell)->set_raycastTarget(false);
  auto cell = go->AddComponent<MoveCell>();
  cell->set_targetGraphic(Fill(go, Color(1.0f, 1.0f, 1.0f, 0.0f)));
  cell->glowFrame = glow->AddComponent<GraphicAlphaValue>();
  cell->image = Part(go->transform(), "Image", {76.0f, 76.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
  cell->image->set_raycastTarget(false);
  cell->closedMark = Part(go->transform(), "Closed", {1.0f, 1.0f}, {0.0f, 0.0f});
  // Centred at 205 and 300 wide, the title begins at 55, which is 10 to the right of the cell's
  // edge at 45. The icon row below uses the same x, and 2 units separate the two.
  cell->titleLabel = Text(go->transform(), cn::kTitle, {300.0f, 40.0f}, {205.0f, 20.0f}, 24);
  cell->iconRoot = Part(go->transform(), cn::kIconRow, {300.0f, 40.0f}, {205.0f, -22.0f});
  IconRowLayout(*cell->iconRoot);
  cell->iconPrefab = engine::Resources::Load<GameObject>(cn::kInputIconPrefab);
  row->cell = cell;
}

void BuildInputIcon(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({40.0f, 40.0f});
  auto icon = root.AddComponent<MoveInputIcon>();
  // The picture sits on the icon's root itself, and its height of 40 equals that of the icon row
  // in a move's row.
  icon->image = root.AddComponent<ResolutionImage>();
}

// Works for any list type with scroller and cellPrefab fields. Every list gets the same frame,
// from -550 to -110 across, so the lists lie on top of one another and only one may be visible at
// a time. The info panel starts at -60 and the grid at 330, so both stay clear of it.
template <class List>
Ref<List> TabList(const Ref<engine::Transform>& parent, const char* name, const char* cellPrefab) {
  auto go = Part(parent, name, {440.0f, 400.0f}, {-330.0f, -20.0f});
  // Rows outside the list's frame are cut off.
  go->AddComponent<engine::RectMask2D>();
  auto list = go->AddComponent<List>();
  list->scroller = go->AddComponent<ScrollerView>();
  list->cellPrefab = engine::Resources::Load<GameObject>(cellPrefab);
  return list;
}

Ref<CollectionInfoPanel> InfoPanel(const Ref<engine::Transform>& parent) {
  // The parts overlap inside this one frame and none is switched off here;
  // CollectionInfoPanel::ShowOnly does that with the first Show or Reset.
  auto go = Part(parent, cn::kInfoPanel, {380.0f, 400.0f}, {130.0f, -20.0f});
  Fill(go, kPanel)->set_raycastTarget(false);
  auto panel = go->AddComponent<CollectionInfoPanel>();
  const Ref<engine::Transform> at = go->transform();
  panel->title = Text(at, cn::kTitle, {360.0f, 120.0f}, {0.0f, 135.0f}, CollectionInfoPanel::kTitleFontSize);
  panel->hint = Text(at, cn::kHint, {360.0f, 120.0f}, {0.0f, 40.0f}, 24);

  auto reward = Part(at, cn::kRewardEntry, {380.0f, 300.0f}, {0.0f, -20.0f});
  panel->rewardEntry = reward->AddComponent<RewardEntryInfo>();
  panel->rewardEntry->nameLabel = Text(reward->transform(), cn::kName, {380.0f, 60.0f}, {0.0f, 80.0f}, 26);
  // The icon row takes the same spot as the name label above, and the collect button the same spot
  // as the collected mark. Of each pair only one may be on, or they would be drawn over each
  // other.
  panel->rewardEntry->iconRow = Part(reward->transform(), cn::kIconRow, {380.0f, 50.0f}, {0.0f, 80.0f});
  IconRowLayout(*panel->rewardEntry->iconRow);
  panel->rewardEntry->collectedMark = Text(reward->transform(), cn::kCollected, {380.0f, 50.0f}, {0.0f, -40.0f}, 24,
                                           "collection_collected")->gameObject();
  panel->rewardEntry->collectButton =
      CaptionButton(reward->transform(), cn::kCollect, {220.0f, 60.0f}, {0.0f, -40.0f}, cn::kCollectCaption);
  panel->rewardEntry->iconPrefab = engine::Resources::Load<GameObject>(cn::kInputIconPrefab);
  // The listener keeps its own Ref to the part and tests it before the call, and so needs neither
  // the panel nor its field. The move and achievement buttons are wired in the same way.
  const Ref<RewardEntryInfo> entryInfo = panel->rewardEntry;
  panel->rewardEntry->collectButton->GetComponent<engine::Button>()->onClick().AddListener([entryInfo] {
    if (entryInfo) entryInfo->OnCollect();
  });

  auto move = Part(at, cn::kMove, {380.0f, 300.0f}, {0.0f, -20.0f});
  panel->movePanel = move->AddComponent<MoveDetailPanel>();
  // This label is named as the description because the move's title goes to the panel's own title,
  // which ShowMove sets.
  panel->movePanel->titleLabel = Text(move->transform(), cn::kDescription, {360.0f, 90.0f}, {0.0f, 20.0f}, 22);
  panel->movePanel->percentLabel = Text(move->transform(), cn::kShares, {360.0f, 40.0f}, {0.0f, -60.0f}, 22);
  panel->movePanel->previewButton = CaptionButton(move->transform(), cn::kPreviewButton, {220.0f, 60.0f},
                                                  {40.0f, -115.0f}, cn::kPreviewCaption);
  const Ref<MoveDetailPanel> detail = panel->movePanel;
  panel->movePanel->previewButton->GetComponent<engine::Button>()->onClick().AddListener([detail] {
    if (detail) detail->OnPreview();
  });

  auto achievement = Part(at, cn::kAchievement, {380.0f, 300.0f}, {0.0f, -20.0f});
  panel->achievement = achievement->AddComponent<AchievementInfo>();
  panel->achievement->nameLabel = Text(achievement->transform(), cn::kName, {380.0f, 60.0f}, {0.0f, 80.0f}, 26);
  // Reward line and claim button can show together, so they get places of their own: the line
  // reaches down to 5 and the button up to -10.
  panel->achievement->rewardLabel = Text(achievement->transform(), cn::kReward, {360.0f, 50.0f}, {0.0f, 30.0f}, 24);
  panel->achievement->claimButton =
      CaptionButton(achievement->transform(), cn::kClaim, {220.0f, 60.0f}, {0.0f, -40.0f}, cn::kClaimCaption);
  const Ref<AchievementInfo> claimInfo = panel->achievement;
  panel->achievement->claimButton->GetComponent<engine::Button>()->onClick().AddListener([claimInfo] {
    if (claimInfo) claimInfo->OnClaim();
  });

  auto owned = Part(at, cn::kOwnedItem, {400.0f, 100.0f}, {0.0f, 40.0f});
  panel->ownedItem = owned->AddComponent<ItemNameLabel>();
  panel->ownedItem->label = Text(owned->transform(), cn::kName, {380.0f, 60.0f}, {0.0f, 0.0f}, 26);
  return panel;
}

Ref<CollectionTabBar> TabBar(const Ref<engine::Transform>& parent) {
  auto go = Part(parent, cn::kTabBar, {800.0f, 60.0f}, {-150.0f, 225.0f});
  auto bar = go->AddComponent<CollectionTabBar>();
  // The count must match the length of kTabs and kTabCaptions. The centres fall at -300, -100, 100
  // and 300, and with buttons 190 wide a gap of 10 is left between them.
  for (int tab = 0; tab < 4; ++tab) {
    auto button = Part(go->transform(), cn::kTabs[tab], {190.0f, 50.0f}, {-300.0f + 200.0f * tab, 0.0f});
    auto badgeButton = button->AddComponent<BadgeButton>();
    badgeButton->set_targetGraphic(Fill(button, kRow));
    Text(button->transform(), cn::kName, {190.0f, 50.0f}, {0.0f, 0.0f}, 22, cn::kTabCaptions[tab]);
    // Sits over the button's upper right corner, which is at 95 and 25.
    auto badgeObject = Part(button->transform(), cn::kBadge, {40.0f, 40.0f}, {85.0f, 20.0f});
    auto badge = badgeObject->AddComponent<CountBadge>();
    auto small = Part(badgeObject->transform(), "Small", {32.0f, 32.0f}, {0.0f, 0.0f});
    auto smallImage = small->AddComponent<ResolutionImage>();
    smallImage->SetPath("ui/hub/badge_small");
    auto large = Part(badgeObject->transform(), "Large", {44.0f, 32.0f}, {0.0f, 0.0f});
    auto largeImage = large->AddComponent<ResolutionImage>();
    largeImage->SetPath("ui/hub/badge_large");
    badge->smallBadge = small->transform();
    badge->largeBadge = large->transform();
    // Created after both badge pictures, which share one centre, so the number is drawn over
    // whichever of them shows.
    badge->text = Text(badgeObject->transform(), "Count", {44.0f, 32.0f}, {0.0f, 0.0f}, 18);
    badge->text->set_color(Color::white());
    badgeButton->countBadge = badge;
    // Buttons and keys grow together; a button and its key are matched by position.
    bar->buttons.push_back(badgeButton);
    bar->keys.push_back(tab);
  }
  return bar;
}

void BuildScreen(GameObject& root) {
  root.AddComponent<RectTransform>();
  // Under the hub's canvas, which is drawn over it.
  root.AddComponent<engine::Canvas>()->set_sortingOrder(-1);
  auto screen = root.AddComponent<CollectionScreen>();
  screen->activeListHolder = root.AddComponent<ActiveListHolder>();
  // The whole layout is made for this 1280 by 720 panel, and the offsets of its children count
  // from its centre.
  auto main = Part(root.transform(), cn::kMainPanel, {1280.0f, 720.0f}, {0.0f, 0.0f});
  screen->mainPanel = main->AddComponent<engine::CanvasGroup>();
  const Ref<engine::Transform> at = main->transform();
  // The preview stands outside the main panel, which fades away while a move plays.
  auto preview = Part(root.transform(), cn::kPreview, {400.0f, 300.0f}, {0.0f, -20.0f});
  // Moved to the front of the child list, so the stage is drawn behind the main panel although it
  // is created after it.
  preview->transform()->SetAsFirstSibling();
  screen->preview = preview->AddComponent<FighterPreviewStage>();
  screen->preview->caption = Text(preview->transform(), cn::kCaption, {400.0f, 60.0f}, {0.0f, 0.0f}, 40);
  // The preview's lamps at both ends of the tab bar, clear of the hub's menu button and the reset
  // button: a white picture the idle and active colours tint (a bare graphic drew white squares).
  const auto lamp = [&root](const char* name, float x) {
    // The lamps hang under the root, so they stay when the main panel fades. The tab bar spans
    // -550 to 250; lamps 20 wide at -567 and 267 leave 7 free on either side of it, and the right
    // one ends at 277, just before the reset button's edge at 280.
    auto image = Part(root.transform(), name, {20.0f, 20.0f}, {x, 225.0f})->AddComponent<ResolutionImage>();
    image->SetPath(cn::kPreviewLampSprite);
    image->set_raycastTarget(false);
    return image;
  };
  screen->idleMarker = lamp(cn::kIdleMarker, -567.0f);
  screen->activeMarker = lamp(cn::kActiveMarker, 267.0f);
  screen->tabBar = TabBar(at);
  screen->rewardTrack = TabList<RewardTrackList>(at, cn::kRewardTrack, cn::kTrackRowPrefab);
  screen->moves = TabList<MovesTab>(at, cn::kMoves, cn::kMoveRowPrefab);
  screen->achievementList = TabList<AchievementList>(at, cn::kAchievements, cn::kAchievementRowPrefab);
  screen->ownedItems = TabList<OwnedItemsTab>(at, cn::kOwnedItems, cn::kOwnedCellPrefab);
  screen->infoPanel = InfoPanel(at);
  // The side panel keeps a margin to the screen's right edge.
  auto grid = Part(at, cn::kGrid, {kGridWidth, 400.0f}, {470.0f, -20.0f});
  Fill(grid, kGridBack)->set_raycastTarget(false);
  grid->AddComponent<engine::RectMask2D>();
  screen->grid = grid->AddComponent<ItemPairGrid>();
  screen->grid->scroller = grid->AddComponent<ScrollerView>();
  screen->grid->rowPrefab = engine::Resources::Load<GameObject>(cn::kGridRowPrefab);
  // The field wants the object to switch on and off, not the label. The text is 30 narrower than
  // the grid, which leaves 15 at each side.
  screen->grid->emptyState = Text(grid->transform(), cn::kEmpty, {kGridWidth - 30.0f, 80.0f}, {0.0f, 0.0f}, 22, cn::kEmptyCaption)->gameObject();
  screen->platformButton = CaptionButton(at, cn::kPlatformButton, {200.0f, 50.0f}, {380.0f, 225.0f}, cn::kPlatformCaption);
  // Platform and reset buttons share one place, so they must not both be on; the screen starts
  // with the reset button.
  screen->platformButton->SetActive(false);
  screen->resetButton = CaptionButton(at, cn::kResetButton, {200.0f, 50.0f}, {380.0f, 225.0f}, cn::kResetCaption);
  const Ref<CollectionScreen> resetOwner = screen;
  screen->resetButton->GetComponent<engine::Button>()->onClick().AddListener([resetOwner] {
    if (resetOwner) resetOwner->OfferTrackReset();
  });
  const Ref<CollectionScreen> owner = screen;
  screen->platformButton->GetComponent<engine::Button>()->onClick().AddListener([owner] {
    if (owner) owner->ShowPlatformView();
  });
}

}  // namespace

void CollectionPrefab::Register() {
  // The icon comes first and the screen last: the move row and the screen load the icon, and the
  // screen loads the row prefabs for its lists and grid. A new prefab that others load belongs
  // above them.
  engine::Prefabs::Register(cn::kInputIconPrefab, "InputIcon", BuildInputIcon);
  engine::Prefabs::Register(cn::kTrackRowPrefab, "TrackRow", [](GameObject& root) { BuildPairRow(root, true); });
  engine::Prefabs::Register(cn::kGridRowPrefab, "GridRow", [](GameObject& root) { BuildPairRow(root, false); });
  engine::Prefabs::Register(cn::kAchievementRowPrefab, "AchievementRow", BuildAchievementRow);
  engine::Prefabs::Register(cn::kOwnedCellPrefab, "OwnedCell", BuildOwnedCell);
  engine::Prefabs::Register(cn::kMoveRowPrefab, "MoveRow", BuildMoveRow);
  engine::Prefabs::Register(cn::kScreenPrefab, cn::kRoot, BuildScreen);
}

Ref<CollectionScreen> CollectionPrefab::Instantiate() {
  // Only the screen's path is tested. Register adds it last, so once it is there the rows have
  // been registered as well.
  if (!engine::Prefabs::IsRegistered(cn::kScreenPrefab)) Register();
  auto prefab = engine::Resources::Load<GameObject>(cn::kScreenPrefab);
  if (!prefab) return nullptr;
  auto copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  // Gives the copy the plain root name, so it can be found by kRoot whatever name the copying gave
  // it.
  copy->set_name(cn::kRoot);
  return copy->GetComponent<CollectionScreen>();
}

}  // namespace riposte
