#include "fight_view/fight_hud_prefabs.h"

#include <algorithm>

#include "fight_view/fight_hud.h"
#include "fight_view/hud_names.h"
#include "fight_view/touch_stick.h"
#include "generic/asset_loading.h"
#include "ui/widgets/value_bar.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::GameObject;

// Until the HUD's pictures are drawn over them, its elements read by their colours.
const engine::Color kBarFrameColour(0.08f, 0.08f, 0.10f, 1.0f);
const engine::Color kHealthColour(0.25f, 0.85f, 0.30f, 1.0f);
const engine::Color kTrailColour(0.85f, 0.20f, 0.15f, 1.0f);
const engine::Color kButtonColour(0.20f, 0.42f, 0.75f, 1.0f);
const engine::Color kShadeColour(0.0f, 0.0f, 0.0f, 0.55f);
const engine::Color kPanelColour(0.16f, 0.18f, 0.26f, 0.96f);
const engine::Color kStickColour(0.85f, 0.88f, 0.95f, 0.55f);
const engine::Color kActionButtonColour(0.95f, 0.75f, 0.25f, 0.85f);
// Above the fight screen's own canvas, below the windows and the tutorial's dimming.
constexpr int kPauseCanvasOrder = 1;
using engine::Ref;
using engine::RectTransform;

Ref<GameObject> HudChild(const Ref<engine::Transform>& parent, const char* name, engine::Vector2 size,
                         engine::Vector3 at = {}) {
  auto go = GameObject::CreateWith<RectTransform>(name, parent);
  if (auto* r = dynamic_cast<RectTransform*>(go->transform().get())) r->set_sizeDelta(size);
  go->transform()->set_localPosition(at);
  return go;
}

// Places a child by its anchor point in the parent (0..1 on each axis) and its own pivot.
Ref<GameObject> Anchor(const Ref<GameObject>& go, engine::Vector2 anchor, engine::Vector2 pivot,
                       engine::Vector2 at) {
  if (auto* r = dynamic_cast<RectTransform*>(go->transform().get())) {
    r->set_anchorMin(anchor);
    r->set_anchorMax(anchor);
    r->set_pivot(pivot);
    r->set_anchoredPosition(at);
  }
  return go;
}

// An image showing one of the HUD's pictures; sliced ones keep their edges at any size.
// Without the picture the image keeps the colour it is given (the engine draws an image
// without a sprite in its colour).
Ref<engine::Image> Pictured(const Ref<engine::Image>& image, const char* sprite, bool sliced = false,
                            const engine::Color* fallback = nullptr) {
  Ref<engine::Sprite> picture;
  if (sprite != nullptr && *sprite) picture = ResourceLoader::Load<engine::Sprite>(sprite);
  if (picture) {
    image->set_sprite(picture);
    if (sliced) image->set_type(engine::Image::Type::Sliced);
  } else if (fallback != nullptr) {
    image->set_color(*fallback);
  }
  return image;
}

void Stretch(GameObject& root) { FightHudPrefabs::Stretch(root); }

// A text's size follows its box: the line fills about three quarters of the box's height.
// A label whose letters take three quarters of its box's height; a longer text (another
// language's words) is fitted into the box down to half that size.
Ref<LabelAlias> Sized(const Ref<LabelAlias>& label, float boxHeight) {
  if (!label) return label;
  const int size = static_cast<int>(boxHeight * 0.75f);
  label->SetBaseFontSize(size);
  label->set_resizeTextMinSize(std::max(1, size / 2));
  label->set_resizeTextMaxSize(size);
  label->set_resizeTextForBestFit(true);
  return label;
}

Ref<LabelAlias> Label(const Ref<engine::Transform>& parent, const char* name, engine::Vector2 size,
                      engine::Vector3 at = {}) {
  return Sized(Anchor(HudChild(parent, name, size), {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x, at.y})->AddComponent<LabelAlias>(),
               size.y);
}

// A dark, half-clear backing under a text that lies over the arena (drawn before the text).
const engine::Color kPlateColour(0.06f, 0.07f, 0.11f, 0.72f);
void Plate(const Ref<GameObject>& go) { go->AddComponent<engine::Image>()->set_color(kPlateColour); }

// A label whose line stands in the middle of its box (captions on plates and buttons).
Ref<LabelAlias> Centred(const Ref<LabelAlias>& label) {
  if (label) label->set_alignment(engine::TextAnchor::MiddleCenter);
  return label;
}

// A side panel in its top corner of the screen, laid out from the screen's edge inwards:
// portrait at the edge, the name over the health bar beside it, the win pips and the meter
// under the bar, the effect icons below. The opponent's is the player's mirrored.
void BuildSidePanel(FighterSidePanel& panel, int side, const Ref<engine::Transform>& parent) {
  const float s = side == 0 ? 1.0f : -1.0f;    // inwards from the panel's edge
  const float edge = side == 0 ? 0.0f : 1.0f;  // the panel's screen-side x anchor
  auto root = Anchor(HudChild(parent, side == 0 ? hn::kPlayerPanelObject : hn::kOpponentPanelObject, {1100.0f, 260.0f}),
                     {edge, 1.0f}, {edge, 1.0f}, {40.0f * s, -30.0f});
  auto in = [&](const Ref<GameObject>& go, float x, float y) {
    return Anchor(go, {edge, 1.0f}, {edge, 1.0f}, {x * s, y});
  };
  panel.side = side;
  panel.portrait = in(HudChild(root->transform(), hn::kPortraitObject, {160.0f, 160.0f}), 0.0f, 0.0f)
                       ->AddComponent<ResolutionImage>();
  auto frame = in(HudChild(root->transform(), hn::kBarFrameObject, {880.0f, 76.0f}), 180.0f, -54.0f)
                   ->AddComponent<ResolutionImage>();
  frame->SetPath(hn::kBarFrameSprite);
  frame->set_color(kBarFrameColour);
  auto barsObject = in(HudChild(root->transform(), hn::kBarsObject, {860.0f, 56.0f}), 190.0f, -64.0f);
  auto bars = barsObject->AddComponent<FighterBarsView>();
  for (bool front : {false, true}) {
    auto bar = Anchor(HudChild(barsObject->transform(), front ? hn::kFrontBarObject : hn::kTrailBarObject, {860.0f, 56.0f}),
                      {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f})
                   ->AddComponent<ResolutionImage>();
    bar->set_type(engine::Image::Type::Filled);
    bar->set_fillMethod(engine::Image::FillMethod::Horizontal);
    // Each bar keeps its end at the screen's edge and empties towards the middle.
    bar->set_fillOrigin(side == 0 ? 0 : 1);
    bar->SetPath(front ? hn::kSingleBarSprite : hn::kTrailSprite);
    (front ? bars->frontTemplate : bars->trailTemplate) = bar;
  }
  bars->barContainer = barsObject->transform();
  bars->frontColour = kHealthColour;
  bars->trailColour = kTrailColour;
  bars->SetSingleBarSprite(hn::kSingleBarSprite);
  bars->SetSegmentedBarSprite(hn::kSegmentedBarSprite);
  bars->SetVersusFrontSprite(hn::kVersusFrontSprite);
  bars->SetVersusTrailSprite(hn::kVersusTrailSprite);
  panel.bars = bars;
  panel.segmentLabel = Sized(in(HudChild(root->transform(), hn::kSegmentsObject, {120.0f, 56.0f}), 1060.0f, -64.0f)
                                 ->AddComponent<LabelAlias>(),
                             56.0f);
  // The name reads on a dark strip of its own, whatever the arena's sky behind it.
  Plate(in(HudChild(root->transform(), "NamePlate", {600.0f, 56.0f}), 190.0f, 0.0f));
  panel.nameLabel = Sized(in(HudChild(root->transform(), hn::kNameObject, {600.0f, 56.0f}), 190.0f, 0.0f)
                              ->AddComponent<LabelAlias>(),
                          56.0f);
  panel.nameLabel->set_alignment(side == 0 ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
  auto meterObject = in(HudChild(root->transform(), "Meter", {400.0f, 30.0f}), 190.0f, -136.0f);
  auto meter = meterObject->AddComponent<MeterView>();
  meter->barStack = meterObject->AddComponent<BarStack>();
  panel.meter = meter;
  panel.meterLevelIcon = in(HudChild(root->transform(), "MeterLevel", {50.0f, 50.0f}), 600.0f, -126.0f)
                             ->AddComponent<ResolutionImage>();
  auto pips = in(HudChild(root->transform(), "Pips", {110.0f, 44.0f}), 950.0f, -136.0f);
  auto row = pips->AddComponent<engine::HorizontalLayoutGroup>();
  row->set_spacing(16.0f);
  row->set_childAlignment(side == 0 ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
  panel.winPips = pips->AddComponent<WinPips>();
  auto messages = Anchor(HudChild(parent, side == 0 ? "PlayerMessages" : "OpponentMessages", {0.0f, 0.0f}),
                         {edge, 0.5f}, {edge, 0.5f}, {240.0f * s, 250.0f});
  auto stack = messages->AddComponent<HitMessageStack>();
  stack->itemTemplate = engine::Prefabs::Template(hn::kHitItemPrefab);
  panel.messages = stack;
  auto effects = in(HudChild(root->transform(), "Effects", {600.0f, 60.0f}), 190.0f, -190.0f)->AddComponent<EffectIconRow>();
  effects->iconTemplate = engine::Prefabs::Template(hn::kEffectIconPrefab);
  effects->groupTemplate = engine::Prefabs::Template(hn::kEffectGroupPrefab);
  panel.effectIcons = effects;
}

void BuildTimer(GameObject& root) {
  Stretch(root);
  auto timer = root.AddComponent<RoundTimer>();
  auto t = root.transform();
  Plate(Anchor(HudChild(t, "ClockPlate", {240.0f, 130.0f}), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}));
  timer->clockLabel = Centred(Sized(Anchor(HudChild(t, hn::kClockObject, {240.0f, 130.0f}), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f})
                                        ->AddComponent<LabelAlias>(),
                                    130.0f));
  auto pause = Anchor(HudChild(t, hn::kPauseButtonObject, {110.0f, 110.0f}), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -175.0f});
  Pictured(pause->AddComponent<engine::Image>(), hn::kPauseSprite);
  timer->pauseButton = pause->AddComponent<engine::Button>();
  timer->scoreTemplate = engine::Prefabs::Template(hn::kScorePrefab);
  timer->floatingTextParent = HudChild(t, "FloatingTexts", {0.0f, 0.0f})->transform();
  timer->floatingTextTemplate = engine::Prefabs::Template(hn::kFloatingTextPrefab);
  BuildSidePanel(timer->playerPanel, 0, t);
  BuildSidePanel(timer->opponentPanel, 1, t);
}

void BuildBanner(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto banner = root.AddComponent<FightBanner>();
  auto t = root.transform();
  // The words in the plate's upper half, the round's number under them, both on the plate.
  banner->bannerImage = HudChild(t, hn::kBannerImageObject, {600.0f, 200.0f})->AddComponent<ResolutionImage>();
  banner->captionLabel = Centred(
      Label(t, hn::kBannerCaptionObject, {540.0f, 90.0f}, {0.0f, FightBanner::kCaptionOverNumberY, 0.0f}));
  banner->numberLabel = Centred(Label(t, hn::kBannerNumberObject, {200.0f, 80.0f}, {0.0f, -45.0f, 0.0f}));
  banner->textLabel = Centred(Label(t, hn::kBannerTextObject, {800.0f, 80.0f}, {0.0f, -200.0f, 0.0f}));
  banner->bannerImage->gameObject()->SetActive(false);
  banner->captionLabel->gameObject()->SetActive(false);
  banner->numberLabel->gameObject()->SetActive(false);
  banner->textLabel->gameObject()->SetActive(false);
}

void BuildHitItem(GameObject& root) {
  auto rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({340.0f, 72.0f});
  auto item = root.AddComponent<HitMessageItem>();
  auto t = root.transform();
  item->icon = HudChild(t, "Icon", {300.0f, 72.0f})->AddComponent<ResolutionImage>();
  // The caption keeps right of the plate's disc (its edge keeps its size as the plate shrinks
  // on the HUD, so the disc takes up to a third of a small plate) and left of its rim: a long
  // word shrinks rather than run into the rim.
  item->captionLabel = Centred(Label(item->icon->transform(), hn::kCaptionObject, {178.0f, 44.0f}, {39.0f, 0.0f, 0.0f}));
  item->captionLabel->gameObject()->SetActive(false);
  item->numberLabel = Label(t, "Count", {40.0f, 60.0f});
  item->numberLabel->gameObject()->SetActive(false);
  item->highlight = HudChild(t, "Highlight", {160.0f, 60.0f});
}

void BuildScore(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto score = root.AddComponent<ScoreCounter>();
  auto t = root.transform();
  score->firstLabel = Label(t, "First", {60.0f, 40.0f}, {-50.0f, 0.0f, 0.0f});
  score->separatorLabel = Label(t, "Separator", {20.0f, 40.0f});
  score->secondLabel = Label(t, "Second", {60.0f, 40.0f}, {50.0f, 0.0f, 0.0f});
}

// A button with its caption inside; shown or hidden as asked.
// A button whose caption is the text of `alias` in the current language (none without one).
Ref<engine::Button> ButtonChild(const Ref<engine::Transform>& parent, const char* name, bool shown,
                                const char* alias) {
  auto go = HudChild(parent, name, {320.0f, 96.0f});
  go->AddComponent<engine::LayoutElement>();
  Pictured(go->AddComponent<engine::Image>(), hn::kResultButtonSprite, true, &kButtonColour);
  auto button = go->AddComponent<engine::Button>();
  auto caption = Centred(Label(go->transform(), hn::kCaptionObject, {300.0f, 72.0f}));
  if (alias != nullptr) caption->SetAlias(alias);
  go->SetActive(shown);
  return button;
}

// The pause panel: a dimmed screen, the hint at the top of its box, the two sound switches
// and then resume and leave in a column.
void BuildPause(GameObject& root) {
  Stretch(root);
  // Over the fight's stick and pads, which stand after the screen: its shade dims them too, and
  // a press there meets the shade, not a pad, while the fight is paused.
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kPauseCanvasOrder);
  auto panel = root.AddComponent<PausePanel>();
  auto t = root.transform();
  auto shade = HudChild(t, "Shade", {0.0f, 0.0f});
  Stretch(*shade);
  shade->AddComponent<engine::Image>()->set_color(kShadeColour);
  panel->panelObject = Anchor(HudChild(t, "Panel", {900.0f, 760.0f}), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f});
  auto p = panel->panelObject->transform();
  Pictured(panel->panelObject->AddComponent<engine::Image>(), hn::kResultFrameSprite, true, &kPanelColour);
  panel->hintLabel = Label(p, "Hint", {800.0f, 80.0f}, {0.0f, 300.0f, 0.0f});
  const auto place = [](const Ref<engine::Button>& button, float x, float y) {
    Anchor(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y});
    return button;
  };
  panel->musicOnButton = place(ButtonChild(p, "MusicOn", true, "fight.pause.music_on"), -180.0f, 150.0f)->gameObject();
  panel->musicOffButton = place(ButtonChild(p, "MusicOff", true, "fight.pause.music_off"), -180.0f, 150.0f)->gameObject();
  panel->soundOnButton = place(ButtonChild(p, "SoundOn", true, "fight.pause.sound_on"), 180.0f, 150.0f)->gameObject();
  panel->soundOffButton = place(ButtonChild(p, "SoundOff", true, "fight.pause.sound_off"), 180.0f, 150.0f)->gameObject();
  // Each switch's mark is its button: the pause shows the one of the saved setting.
  panel->musicOnMark = panel->musicOnButton->transform();
  panel->musicOffMark = panel->musicOffButton->transform();
  panel->soundOnMark = panel->soundOnButton->transform();
  panel->soundOffMark = panel->soundOffButton->transform();
  panel->resumeButton = place(ButtonChild(p, "Resume", true, "fight.pause.resume"), 0.0f, -30.0f);
  panel->leaveButton = place(ButtonChild(p, "Leave", true, "fight.pause.quit"), 0.0f, -170.0f);
}

Ref<IconTextView> Amount(const Ref<engine::Transform>& parent, const char* name, engine::Vector3 at) {
  auto go = HudChild(parent, name, {200.0f, 40.0f}, at);
  // The picture keeps its square; the text takes the rest of the width.
  auto group = go->AddComponent<engine::HorizontalLayoutGroup>();
  group->set_childForceExpandWidth(false);
  // The number starts clear of the picture.
  group->set_spacing(8.0f);
  auto view = go->AddComponent<IconTextView>();
  auto icon = HudChild(go->transform(), "Icon", {40.0f, 40.0f});
  auto square = icon->AddComponent<engine::LayoutElement>();
  square->set_minWidth(40.0f);
  square->set_preferredWidth(40.0f);
  square->set_flexibleWidth(0.0f);
  view->icon = icon->AddComponent<ResolutionImage>();
  auto label = HudChild(go->transform(), "Text", {150.0f, 40.0f});
  label->AddComponent<engine::LayoutElement>()->set_flexibleWidth(1.0f);
  view->label = Sized(label->AddComponent<LabelAlias>(), 40.0f);
  view->layoutRoot = go->transform();
  return view;
}

// A result row's plate: its first child, so drawn behind its texts, filling the row but for a
// small gap to the next one.
const engine::Color kRowColour(0.16f, 0.19f, 0.27f, 0.9f);
void RowPlate(GameObject& row) {
  auto plate = HudChild(row.transform(), "Plate", {0.0f, 0.0f});
  Stretch(*plate);
  plate->GetComponent<RectTransform>()->set_sizeDelta({-16.0f, -6.0f});
  Pictured(plate->AddComponent<engine::Image>(), hn::kResultRowSprite, true, &kRowColour);
}

void BuildBonusRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  RowPlate(root);
  auto row = root.AddComponent<BonusRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->amountView = Amount(t, "Amount", {150.0f, 0.0f, 0.0f});
  // The reward's experience beside its coins, in the total row's picture.
  row->bonusView = Amount(t, "Bonus", {260.0f, 0.0f, 0.0f});
  row->bonusView->SetImage(hn::kExperienceIcon);
}

void BuildCounterRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  RowPlate(root);
  auto row = root.AddComponent<CounterRow>();
  auto t = root.transform();
  // Titled like the rows above it; the coins in the rows' amount column and the experience
  // right of them, under the reward's experience, so that each sum stands under its parts.
  Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f})->SetAlias(hn::kTotalRowAlias);
  row->counterA = Amount(t, "CounterA", {260.0f, 0.0f, 0.0f});
  row->counterA->SetImage(hn::kExperienceIcon);
  row->counterB = Amount(t, "CounterB", {150.0f, 0.0f, 0.0f});
}

void BuildValueRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  RowPlate(root);
  auto row = root.AddComponent<ValueRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->valueView = Amount(t, "Value", {150.0f, 0.0f, 0.0f});
}

void BuildTitleTextRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  RowPlate(root);
  auto row = root.AddComponent<TitleTextRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->valueLabel = Label(t, "Value", {250.0f, 40.0f}, {150.0f, 0.0f, 0.0f});
}

void BuildItemIcon(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({200.0f, 200.0f});
  auto view = root.AddComponent<ItemIconView>();
  view->icon = HudChild(root.transform(), "Icon", {200.0f, 200.0f})->AddComponent<ResolutionImage>();
}

void BuildLootEntry(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({100.0f, 100.0f});
  auto entry = root.AddComponent<LootIconEntry>();
  entry->icon = HudChild(root.transform(), "Icon", {100.0f, 100.0f})->AddComponent<ResolutionImage>();
  entry->amountLabel = Label(root.transform(), "Amount", {60.0f, 40.0f});
}

Ref<engine::Transform> ButtonBar(const Ref<engine::Transform>& parent) {
  // The buttons' height and a gap above them: they stand apart from the last row over them.
  constexpr int kGapAbove = 24;
  auto bar = HudChild(parent, "Buttons", {600.0f, 80.0f + kGapAbove});
  // Two buttons side by side read as two, each with its own edge.
  auto layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
  layout->set_spacing(24.0f);
  layout->set_padding(engine::RectOffset(0, 0, kGapAbove, 0));
  return bar->transform();
}

void BuildStatsPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 600.0f});
  // Rows and buttons keep their own heights, however few rows a fight earns: the room left
  // stays below them.
  auto layout = root.AddComponent<engine::VerticalLayoutGroup>();
  layout->set_childControlHeight(false);
  layout->set_childForceExpandHeight(false);
  layout->set_spacing(FightStatsPanel::kRowSpacing);
  auto panel = root.AddComponent<FightStatsPanel>();
  panel->itemIconTemplate = engine::Prefabs::Template(hn::kItemIconPrefab);
  panel->bonusRowTemplate = engine::Prefabs::Template(hn::kBonusRowPrefab);
  panel->counterRowTemplate = engine::Prefabs::Template(hn::kCounterRowPrefab);
  panel->buttonBar = ButtonBar(root.transform());
  panel->continueButton = ButtonChild(panel->buttonBar, "Continue", false, "fight.result.continue");
  panel->secondButton = ButtonChild(panel->buttonBar, "Retry", false, "fight.result.retry");
  // Nothing shows the third button yet: it has no caption.
  panel->thirdButton = ButtonChild(panel->buttonBar, "Third", false, nullptr);
}

void BuildVersusStatsPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 600.0f});
  root.AddComponent<engine::VerticalLayoutGroup>();
  auto panel = root.AddComponent<ResultStatsPanel>();
  panel->layoutElement = root.AddComponent<engine::LayoutElement>();
  panel->itemPanelTemplate = engine::Prefabs::Template(hn::kItemIconPrefab);
  panel->durationRowTemplate = engine::Prefabs::Template(hn::kTitleTextRowPrefab);
  panel->countRowTemplate = engine::Prefabs::Template(hn::kValueRowPrefab);
  panel->buttonsBar = ButtonBar(root.transform());
  panel->nextButton = ButtonChild(panel->buttonsBar, "Next", false, "fight.result.next");
  panel->secondButton = ButtonChild(panel->buttonsBar, "Leave", false, "fight.result.leave");
}

Ref<ItemIconSpawner> Strip(const Ref<engine::Transform>& parent) {
  auto go = HudChild(parent, "Strip", {700.0f, 200.0f});
  auto strip = go->AddComponent<ItemIconSpawner>();
  strip->layoutGroup = go->AddComponent<engine::HorizontalLayoutGroup>();
  strip->container = go->GetComponent<RectTransform>();
  strip->entryPrefab = engine::Prefabs::Template(hn::kLootEntryPrefab);
  return strip;
}

void BuildRewardsPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 400.0f});
  auto panel = root.AddComponent<LootRevealPanel>();
  panel->iconStrip = Strip(root.transform());
  panel->continueButton = ButtonChild(root.transform(), "Continue", false, "fight.result.continue");
}

void BuildOfferPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 400.0f});
  auto panel = root.AddComponent<ResultOfferPanel>();
  panel->iconStrip = Strip(root.transform());
  panel->closeButton = ButtonChild(root.transform(), "Close", false, "fight.result.close");
}

// The result panel: a frame behind everything, the outcome on its plate at the top, the rows
// below it and the skip button under the rows, none over another.
void BuildResult(GameObject& root, bool versus) {
  root.AddComponent<RectTransform>();
  auto t = root.transform();
  Pictured(HudChild(t, "Frame", {820.0f, 940.0f}, {0.0f, 40.0f, 0.0f})->AddComponent<engine::Image>(),
           hn::kResultFrameSprite, true, &kPanelColour);
  auto skip = ButtonChild(t, "Skip", false, "fight.result.skip")->gameObject();
  Anchor(skip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -370.0f});
  auto content = HudChild(t, "Content", {700.0f, 600.0f});
  content->AddComponent<engine::VerticalLayoutGroup>();
  content->AddComponent<engine::LayoutElement>();
  if (versus) {
    auto panel = root.AddComponent<VersusResultPanel>();
    panel->outcomeLabel = Centred(Label(t, "Outcome", {400.0f, 80.0f}, {0.0f, 420.0f, 0.0f}));
    panel->titleLabel = Label(t, "Title", {600.0f, 60.0f}, {0.0f, 340.0f, 0.0f});
    auto portrait = HudChild(t, hn::kPortraitObject, {160.0f, 160.0f}, {0.0f, 220.0f, 0.0f});
    panel->portraitIcon = portrait->AddComponent<IconView>();
    panel->portraitIcon->folder = hn::kPortraitFolder;
    panel->portraitIcon->icon = HudChild(portrait->transform(), "Icon", {160.0f, 160.0f})->AddComponent<ResolutionImage>();
    panel->statsPanelTemplate = engine::Prefabs::Template(hn::kVersusStatsPanelPrefab);
    panel->rewardsPanelTemplate = engine::Prefabs::Template(hn::kRewardsPanelPrefab);
    panel->subPanelParent = content->transform();
    panel->skipButton = skip;
    panel->layoutSource = content;
    return;
  }
  auto panel = root.AddComponent<FightResultPanel>();
  panel->outcomeImage = HudChild(t, "OutcomeImage", {400.0f, 120.0f}, {0.0f, 380.0f, 0.0f})->AddComponent<ResolutionImage>();
  panel->outcomeLabel = Centred(Label(t, "Outcome", {380.0f, 80.0f}, {0.0f, 380.0f, 0.0f}));
  panel->statsPanelTemplate = engine::Prefabs::Template(hn::kStatsPanelPrefab);
  panel->rewardsPanelTemplate = engine::Prefabs::Template(hn::kRewardsPanelPrefab);
  panel->offerPanelTemplate = engine::Prefabs::Template(hn::kOfferPanelPrefab);
  panel->subPanelParent = content->transform();
  panel->skipButton = skip;
  panel->layoutSource = content;
}

// The raid's round and end views show the outcome only.
void BuildOutcomeResult(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto panel = root.AddComponent<ResultPanelBase>();
  panel->outcomeLabel = Label(root.transform(), "Outcome", {400.0f, 80.0f});
}

void BuildEffectIcon(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({40.0f, 40.0f});
  auto icon = root.AddComponent<EffectIcon>();
  icon->image = root.AddComponent<ResolutionImage>();
  icon->countLabel = Label(root.transform(), "Count", {30.0f, 30.0f});
}

void BuildEffectGroup(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<EffectIconGroup>();
}

void BuildNotice(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto panel = root.AddComponent<TweenPanel>();
  panel->group = root.AddComponent<engine::CanvasGroup>();
  panel->label = Label(root.transform(), "Text", {600.0f, 60.0f});
}

void BuildFloatingText(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<LabelAlias>();
}

Ref<engine::Image> StickImage(const Ref<engine::Transform>& parent, const char* name, float side, bool shown,
                              const char* sprite) {
  auto go = HudChild(parent, name, {side, side});
  auto image = Pictured(go->AddComponent<engine::Image>(), sprite, false, &kStickColour);
  go->SetActive(shown);
  return image;
}

// The touch controls: the stick in its area at the bottom left, the five action buttons in a
// row at the bottom right, each inside the screen at every width from 4:3 to 21:9.
void BuildHud(GameObject& root) {
  Stretch(root);
  auto hud = root.AddComponent<FightHud>();
  auto t = root.transform();
  hud->stickArea = Anchor(HudChild(t, "StickArea", {600.0f, 600.0f}), {0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f});
  auto stickObject = Anchor(HudChild(hud->stickArea->transform(), "Stick", {300.0f, 300.0f}), {0.5f, 0.5f},
                            {0.5f, 0.5f}, {0.0f, 0.0f});
  auto stick = stickObject->AddComponent<TouchStick>();
  auto s = stickObject->transform();
  stick->idleBase = StickImage(s, "IdleBase", 300.0f, true, hn::kStickBaseSprite);
  stick->activeBase = StickImage(s, "ActiveBase", 300.0f, false, hn::kStickBaseSprite);
  stick->idleKnob = StickImage(s, "IdleKnob", 120.0f, true, hn::kStickKnobSprite);
  stick->knob = StickImage(s, "Knob", 120.0f, false, hn::kStickKnobSprite);
  stick->hint = StickImage(s, "Hint", 360.0f, false, hn::kStickHintSprite);
  stick->touchMarker = StickImage(s, "TouchMarker", 60.0f, false, nullptr);
  hud->stick = stick;
  auto panelObject = Anchor(HudChild(t, "Buttons", {820.0f, 300.0f}), {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 60.0f});
  auto panel = panelObject->AddComponent<FightButtonPanel>();
  float x = -480.0f;
  int icon = 0;
  for (auto* slot : {&panel->button9, &panel->button10, &panel->button11, &panel->button12, &panel->button13}) {
    auto button = Anchor(HudChild(panelObject->transform(), "Button", {140.0f, 140.0f}), {0.5f, 0.5f}, {0.5f, 0.5f},
                         {x += 160.0f, -40.0f});
    auto bar = button->AddComponent<ValueBar>();
    auto fill = HudChild(button->transform(), "Fill", {140.0f, 140.0f});
    bar->fillImage = Pictured(fill->AddComponent<engine::Image>(), hn::kActionButtonSprite, false, &kActionButtonColour);
    Pictured(Anchor(HudChild(button->transform(), "Icon", {80.0f, 80.0f}), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f})
                 ->AddComponent<engine::Image>(),
             hn::kActionIconSprites[icon++]);
    *slot = bar;
  }
  panel->countLabel = Anchor(HudChild(panelObject->transform(), "Count", {120.0f, 60.0f}), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0.0f, 100.0f})->AddComponent<LabelAlias>();
  hud->panel = panel;
}

}  // namespace

void FightHudPrefabs::Register() {
  using engine::Prefabs;
  // Parts first: the timer's builder reads their templates.
  Prefabs::Register(hn::kHitItemPrefab, "HitItem", BuildHitItem);
  Prefabs::Register(hn::kScorePrefab, "Score", BuildScore);
  Prefabs::Register(hn::kEffectIconPrefab, "EffectIcon", BuildEffectIcon);
  Prefabs::Register(hn::kEffectGroupPrefab, "EffectGroup", BuildEffectGroup);
  Prefabs::Register(hn::kFloatingTextPrefab, hn::kFloatingTextObject, BuildFloatingText);
  Prefabs::Register(hn::kTimerPrefab, "RoundTimer", BuildTimer);
  Prefabs::Register(hn::kBannerPrefab, "Banner", BuildBanner);
  Prefabs::Register(hn::kPausePrefab, "PausePanel", BuildPause);
  Prefabs::Register(hn::kBonusRowPrefab, "BonusRow", BuildBonusRow);
  Prefabs::Register(hn::kCounterRowPrefab, "CounterRow", BuildCounterRow);
  Prefabs::Register(hn::kValueRowPrefab, "ValueRow", BuildValueRow);
  Prefabs::Register(hn::kTitleTextRowPrefab, "TitleTextRow", BuildTitleTextRow);
  Prefabs::Register(hn::kItemIconPrefab, "ItemIcon", BuildItemIcon);
  Prefabs::Register(hn::kLootEntryPrefab, "LootEntry", BuildLootEntry);
  Prefabs::Register(hn::kStatsPanelPrefab, "StatsPanel", BuildStatsPanel);
  Prefabs::Register(hn::kVersusStatsPanelPrefab, "VersusStatsPanel", BuildVersusStatsPanel);
  Prefabs::Register(hn::kRewardsPanelPrefab, "RewardsPanel", BuildRewardsPanel);
  Prefabs::Register(hn::kOfferPanelPrefab, "OfferPanel", BuildOfferPanel);
  Prefabs::Register(hn::kResultPrefab, "ResultPanel", [](GameObject& r) { BuildResult(r, false); });
  Prefabs::Register(hn::kVersusResultPrefab, "VersusResultPanel", [](GameObject& r) { BuildResult(r, true); });
  Prefabs::Register(hn::kResultCPrefab, "ResultPanelC", BuildOutcomeResult);
  Prefabs::Register(hn::kResultDPrefab, "ResultPanelD", BuildOutcomeResult);
  Prefabs::Register(hn::kNoticePrefab, "Notice", BuildNotice);
  Prefabs::Register(hn::kHudPrefab, "FightHud", BuildHud);
}

void FightHudPrefabs::Reanchor(engine::Transform& root) {
  if (auto* rect = dynamic_cast<RectTransform*>(&root)) rect->set_anchoredPosition(rect->anchoredPosition());
  for (int i = 0; i < root.childCount(); ++i) {
    if (engine::Transform* child = root.child_at(i)) Reanchor(*child);
  }
}

FightScreenTemplates FightHudPrefabs::Templates() {
  using engine::Prefabs;
  FightScreenTemplates t;
  t.timer = Prefabs::Template(hn::kTimerPrefab);
  t.banner = Prefabs::Template(hn::kBannerPrefab);
  t.pausePanel = Prefabs::Template(hn::kPausePrefab);
  t.resultPanel = Prefabs::Template(hn::kResultPrefab);
  t.versusResultPanel = Prefabs::Template(hn::kVersusResultPrefab);
  t.resultC = Prefabs::Template(hn::kResultCPrefab);
  t.resultD = Prefabs::Template(hn::kResultDPrefab);
  t.notice = Prefabs::Template(hn::kNoticePrefab);
  return t;
}

void FightHudPrefabs::Stretch(engine::GameObject& root) {
  auto rect = root.GetComponent<engine::RectTransform>();
  if (!rect) rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  rect->set_anchoredPosition({0.0f, 0.0f});
}

}  // namespace riposte
