#include "fight_view/fight_hud_prefabs.h"

#include "fight_view/fight_hud.h"
#include "fight_view/hud_names.h"
#include "fight_view/touch_stick.h"
#include "generic/asset_loading.h"
#include "ui/widgets/value_bar.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

Ref<GameObject> Child(const Ref<engine::Transform>& parent, const char* name, engine::Vector2 size,
                      engine::Vector3 at = {}) {
  auto go = GameObject::CreateWith<RectTransform>(name, parent);
  if (auto* r = dynamic_cast<RectTransform*>(go->transform().get())) r->set_sizeDelta(size);
  go->transform()->set_localPosition(at);
  return go;
}

// An image showing one of the HUD's pictures; sliced ones keep their edges at any size.
Ref<engine::Image> Pictured(const Ref<engine::Image>& image, const char* sprite, bool sliced = false) {
  if (auto picture = ResourceLoader::Load<engine::Sprite>(sprite)) {
    image->set_sprite(picture);
    if (sliced) image->set_type(engine::Image::Type::Sliced);
  }
  return image;
}

Ref<LabelAlias> Label(const Ref<engine::Transform>& parent, const char* name, engine::Vector2 size,
                      engine::Vector3 at = {}) {
  return Child(parent, name, size, at)->AddComponent<LabelAlias>();
}

void BuildPanel(FighterSidePanel& panel, int side, const Ref<engine::Transform>& parent) {
  const float x = side == 0 ? -300.0f : 300.0f;
  auto root = Child(parent, side == 0 ? hn::kPlayerPanelObject : hn::kOpponentPanelObject, {500.0f, 120.0f},
                    {x, 300.0f, 0.0f});
  panel.side = side;
  panel.portrait = Child(root->transform(), hn::kPortraitObject, {80.0f, 80.0f})->AddComponent<ResolutionImage>();
  auto barsObject = Child(root->transform(), hn::kBarsObject, {400.0f, 24.0f});
  auto bars = barsObject->AddComponent<FighterBarsView>();
  for (bool front : {false, true}) {
    auto bar = Child(barsObject->transform(), front ? hn::kFrontBarObject : hn::kTrailBarObject, {400.0f, 24.0f})
                   ->AddComponent<ResolutionImage>();
    bar->set_type(engine::Image::Type::Filled);
    bar->set_fillMethod(engine::Image::FillMethod::Horizontal);
    bar->set_fillOrigin(side == 0 ? 1 : 0);
    bar->SetPath(front ? hn::kSingleBarSprite : hn::kTrailSprite);
    (front ? bars->frontTemplate : bars->trailTemplate) = bar;
  }
  bars->barContainer = barsObject->transform();
  bars->SetSingleBarSprite(hn::kSingleBarSprite);
  bars->SetSegmentedBarSprite(hn::kSegmentedBarSprite);
  bars->SetVersusFrontSprite(hn::kVersusFrontSprite);
  bars->SetVersusTrailSprite(hn::kVersusTrailSprite);
  panel.bars = bars;
  panel.segmentLabel = Label(root->transform(), hn::kSegmentsObject, {60.0f, 30.0f});
  panel.nameLabel = Label(root->transform(), hn::kNameObject, {300.0f, 30.0f});
  auto meterObject = Child(root->transform(), "Meter", {200.0f, 25.0f});
  auto meter = meterObject->AddComponent<MeterView>();
  meter->barStack = meterObject->AddComponent<BarStack>();
  panel.meter = meter;
  panel.meterLevelIcon = Child(root->transform(), "MeterLevel", {40.0f, 40.0f})->AddComponent<ResolutionImage>();
  panel.winPips = Child(root->transform(), "Pips", {0.0f, 0.0f})->AddComponent<WinPips>();
  auto messages = Child(parent, side == 0 ? "PlayerMessages" : "OpponentMessages", {0.0f, 0.0f},
                        {x, 150.0f, 0.0f})
                      ->AddComponent<HitMessageStack>();
  messages->itemTemplate = engine::Prefabs::Template(hn::kHitItemPrefab);
  panel.messages = messages;
  auto effects = Child(root->transform(), "Effects", {300.0f, 40.0f})->AddComponent<EffectIconRow>();
  effects->iconTemplate = engine::Prefabs::Template(hn::kEffectIconPrefab);
  effects->groupTemplate = engine::Prefabs::Template(hn::kEffectGroupPrefab);
  panel.effectIcons = effects;
}

void BuildTimer(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto timer = root.AddComponent<RoundTimer>();
  auto t = root.transform();
  timer->clockLabel = Label(t, hn::kClockObject, {120.0f, 80.0f}, {0.0f, 320.0f, 0.0f});
  auto pause = Child(t, hn::kPauseButtonObject, {60.0f, 60.0f}, {0.0f, 240.0f, 0.0f});
  Pictured(pause->AddComponent<engine::Image>(), hn::kPauseSprite);
  timer->pauseButton = pause->AddComponent<engine::Button>();
  timer->scoreTemplate = engine::Prefabs::Template(hn::kScorePrefab);
  timer->floatingTextParent = Child(t, "FloatingTexts", {0.0f, 0.0f})->transform();
  timer->floatingTextTemplate = engine::Prefabs::Template(hn::kFloatingTextPrefab);
  BuildPanel(timer->playerPanel, 0, t);
  BuildPanel(timer->opponentPanel, 1, t);
}

void BuildBanner(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto banner = root.AddComponent<FightBanner>();
  auto t = root.transform();
  banner->bannerImage = Child(t, hn::kBannerImageObject, {600.0f, 200.0f})->AddComponent<ResolutionImage>();
  banner->numberLabel = Label(t, hn::kBannerNumberObject, {200.0f, 120.0f}, {0.0f, -120.0f, 0.0f});
  banner->textLabel = Label(t, hn::kBannerTextObject, {800.0f, 80.0f}, {0.0f, -200.0f, 0.0f});
  banner->bannerImage->gameObject()->SetActive(false);
  banner->numberLabel->gameObject()->SetActive(false);
  banner->textLabel->gameObject()->SetActive(false);
}

void BuildHitItem(GameObject& root) {
  auto rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({160.0f, 60.0f});
  auto item = root.AddComponent<HitMessageItem>();
  auto t = root.transform();
  item->icon = Child(t, "Icon", {120.0f, 60.0f})->AddComponent<ResolutionImage>();
  item->numberLabel = Label(t, "Count", {40.0f, 60.0f});
  item->numberLabel->gameObject()->SetActive(false);
  item->highlight = Child(t, "Highlight", {160.0f, 60.0f});
}

void BuildScore(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto score = root.AddComponent<ScoreCounter>();
  auto t = root.transform();
  score->firstLabel = Label(t, "First", {60.0f, 40.0f}, {-50.0f, 0.0f, 0.0f});
  score->separatorLabel = Label(t, "Separator", {20.0f, 40.0f});
  score->secondLabel = Label(t, "Second", {60.0f, 40.0f}, {50.0f, 0.0f, 0.0f});
}

Ref<engine::Button> ButtonChild(const Ref<engine::Transform>& parent, const char* name, bool shown = true) {
  auto go = Child(parent, name, {200.0f, 60.0f});
  Pictured(go->AddComponent<engine::Image>(), hn::kResultButtonSprite, true);
  auto button = go->AddComponent<engine::Button>();
  go->SetActive(shown);
  return button;
}

void BuildPause(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto panel = root.AddComponent<PausePanel>();
  auto t = root.transform();
  panel->panelObject = Child(t, "Panel", {600.0f, 400.0f});
  auto p = panel->panelObject->transform();
  panel->hintLabel = Label(p, "Hint", {500.0f, 40.0f}, {0.0f, 150.0f, 0.0f});
  panel->musicOnButton = ButtonChild(p, "MusicOn")->gameObject();
  panel->musicOffButton = ButtonChild(p, "MusicOff")->gameObject();
  panel->soundOnButton = ButtonChild(p, "SoundOn")->gameObject();
  panel->soundOffButton = ButtonChild(p, "SoundOff")->gameObject();
  // Each switch's mark is its button: the pause shows the one of the saved setting.
  panel->musicOnMark = panel->musicOnButton->transform();
  panel->musicOffMark = panel->musicOffButton->transform();
  panel->soundOnMark = panel->soundOnButton->transform();
  panel->soundOffMark = panel->soundOffButton->transform();
  panel->leaveButton = ButtonChild(p, "Leave");
  panel->resumeButton = ButtonChild(p, "Resume");
}

Ref<IconTextView> Amount(const Ref<engine::Transform>& parent, const char* name, engine::Vector3 at) {
  auto go = Child(parent, name, {200.0f, 40.0f}, at);
  go->AddComponent<engine::HorizontalLayoutGroup>();
  auto view = go->AddComponent<IconTextView>();
  auto icon = Child(go->transform(), "Icon", {40.0f, 40.0f});
  icon->AddComponent<engine::LayoutElement>();
  view->icon = icon->AddComponent<ResolutionImage>();
  auto label = Child(go->transform(), "Text", {150.0f, 40.0f});
  label->AddComponent<engine::LayoutElement>();
  view->label = label->AddComponent<LabelAlias>();
  view->layoutRoot = go->transform();
  return view;
}

void BuildBonusRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  auto row = root.AddComponent<BonusRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->amountView = Amount(t, "Amount", {150.0f, 0.0f, 0.0f});
  row->bonusView = Amount(t, "Bonus", {260.0f, 0.0f, 0.0f});
}

void BuildCounterRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  auto row = root.AddComponent<CounterRow>();
  auto t = root.transform();
  row->counterA = Amount(t, "CounterA", {-150.0f, 0.0f, 0.0f});
  row->counterB = Amount(t, "CounterB", {150.0f, 0.0f, 0.0f});
}

void BuildValueRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  auto row = root.AddComponent<ValueRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->valueView = Amount(t, "Value", {150.0f, 0.0f, 0.0f});
}

void BuildTitleTextRow(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({600.0f, 50.0f});
  auto row = root.AddComponent<TitleTextRow>();
  auto t = root.transform();
  row->title = Label(t, "Title", {300.0f, 40.0f}, {-150.0f, 0.0f, 0.0f});
  row->valueLabel = Label(t, "Value", {250.0f, 40.0f}, {150.0f, 0.0f, 0.0f});
}

void BuildItemIcon(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({200.0f, 200.0f});
  auto view = root.AddComponent<ItemIconView>();
  view->icon = Child(root.transform(), "Icon", {200.0f, 200.0f})->AddComponent<ResolutionImage>();
}

void BuildLootEntry(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({100.0f, 100.0f});
  auto entry = root.AddComponent<LootIconEntry>();
  entry->icon = Child(root.transform(), "Icon", {100.0f, 100.0f})->AddComponent<ResolutionImage>();
  entry->amountLabel = Label(root.transform(), "Amount", {60.0f, 40.0f});
}

Ref<engine::Transform> ButtonBar(const Ref<engine::Transform>& parent) {
  auto bar = Child(parent, "Buttons", {600.0f, 80.0f});
  bar->AddComponent<engine::HorizontalLayoutGroup>();
  return bar->transform();
}

void BuildStatsPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 600.0f});
  root.AddComponent<engine::VerticalLayoutGroup>();
  auto panel = root.AddComponent<FightStatsPanel>();
  panel->itemIconTemplate = engine::Prefabs::Template(hn::kItemIconPrefab);
  panel->bonusRowTemplate = engine::Prefabs::Template(hn::kBonusRowPrefab);
  panel->counterRowTemplate = engine::Prefabs::Template(hn::kCounterRowPrefab);
  panel->buttonBar = ButtonBar(root.transform());
  panel->continueButton = ButtonChild(panel->buttonBar, "Continue", false);
  panel->secondButton = ButtonChild(panel->buttonBar, "Retry", false);
  panel->thirdButton = ButtonChild(panel->buttonBar, "Third", false);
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
  panel->nextButton = ButtonChild(panel->buttonsBar, "Next", false);
  panel->secondButton = ButtonChild(panel->buttonsBar, "Leave", false);
}

Ref<ItemIconSpawner> Strip(const Ref<engine::Transform>& parent) {
  auto go = Child(parent, "Strip", {700.0f, 200.0f});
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
  panel->continueButton = ButtonChild(root.transform(), "Continue", false);
}

void BuildOfferPanel(GameObject& root) {
  root.AddComponent<RectTransform>()->set_sizeDelta({700.0f, 400.0f});
  auto panel = root.AddComponent<ResultOfferPanel>();
  panel->iconStrip = Strip(root.transform());
  panel->closeButton = ButtonChild(root.transform(), "Close", false);
}

void BuildResult(GameObject& root, bool versus) {
  root.AddComponent<RectTransform>();
  auto t = root.transform();
  auto skip = ButtonChild(t, "Skip", false)->gameObject();
  auto content = Child(t, "Content", {700.0f, 600.0f});
  content->AddComponent<engine::VerticalLayoutGroup>();
  content->AddComponent<engine::LayoutElement>();
  if (versus) {
    auto panel = root.AddComponent<VersusResultPanel>();
    panel->outcomeLabel = Label(t, "Outcome", {400.0f, 80.0f});
    panel->titleLabel = Label(t, "Title", {600.0f, 60.0f}, {0.0f, 340.0f, 0.0f});
    auto portrait = Child(t, hn::kPortraitObject, {160.0f, 160.0f}, {0.0f, 220.0f, 0.0f});
    panel->portraitIcon = portrait->AddComponent<IconView>();
    panel->portraitIcon->folder = hn::kPortraitFolder;
    panel->portraitIcon->icon = Child(portrait->transform(), "Icon", {160.0f, 160.0f})->AddComponent<ResolutionImage>();
    panel->statsPanelTemplate = engine::Prefabs::Template(hn::kVersusStatsPanelPrefab);
    panel->rewardsPanelTemplate = engine::Prefabs::Template(hn::kRewardsPanelPrefab);
    panel->subPanelParent = content->transform();
    panel->skipButton = skip;
    panel->layoutSource = content;
    return;
  }
  auto panel = root.AddComponent<FightResultPanel>();
  panel->outcomeLabel = Label(t, "Outcome", {400.0f, 80.0f});
  panel->outcomeImage = Child(t, "OutcomeImage", {400.0f, 120.0f}, {0.0f, 340.0f, 0.0f})->AddComponent<ResolutionImage>();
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
                              const char* sprite = "") {
  auto go = Child(parent, name, {side, side});
  auto image = Pictured(go->AddComponent<engine::Image>(), sprite);
  go->SetActive(shown);
  return image;
}

// The touch controls: the stick in its area on the left, the five action buttons on the right.
void BuildHud(GameObject& root) {
  root.AddComponent<RectTransform>();
  auto hud = root.AddComponent<FightHud>();
  auto t = root.transform();
  hud->stickArea = Child(t, "StickArea", {600.0f, 600.0f}, {-700.0f, -250.0f, 0.0f});
  auto stickObject = Child(hud->stickArea->transform(), "Stick", {300.0f, 300.0f});
  auto stick = stickObject->AddComponent<TouchStick>();
  auto s = stickObject->transform();
  stick->idleBase = StickImage(s, "IdleBase", 300.0f, true, hn::kStickBaseSprite);
  stick->activeBase = StickImage(s, "ActiveBase", 300.0f, false, hn::kStickBaseSprite);
  stick->idleKnob = StickImage(s, "IdleKnob", 120.0f, true, hn::kStickKnobSprite);
  stick->knob = StickImage(s, "Knob", 120.0f, false, hn::kStickKnobSprite);
  stick->hint = StickImage(s, "Hint", 200.0f, false);
  stick->touchMarker = StickImage(s, "TouchMarker", 60.0f, false);
  hud->stick = stick;
  auto panelObject = Child(t, "Buttons", {600.0f, 400.0f}, {650.0f, -250.0f, 0.0f});
  auto panel = panelObject->AddComponent<FightButtonPanel>();
  float x = -240.0f;
  int icon = 0;
  for (auto* slot : {&panel->button9, &panel->button10, &panel->button11, &panel->button12, &panel->button13}) {
    auto button = Child(panelObject->transform(), "Button", {110.0f, 110.0f}, {x += 100.0f, 0.0f, 0.0f});
    auto bar = button->AddComponent<ValueBar>();
    auto fill = Child(button->transform(), "Fill", {110.0f, 110.0f});
    bar->fillImage = Pictured(fill->AddComponent<engine::Image>(), hn::kActionButtonSprite);
    Pictured(Child(button->transform(), "Icon", {64.0f, 64.0f})->AddComponent<engine::Image>(),
             hn::kActionIconSprites[icon++]);
    *slot = bar;
  }
  panel->countLabel = Label(panelObject->transform(), "Count", {60.0f, 40.0f}, {0.0f, 120.0f, 0.0f});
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

}  // namespace riposte
