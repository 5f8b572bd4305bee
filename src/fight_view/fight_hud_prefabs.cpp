#include "fight_view/fight_hud_prefabs.h"

#include "fight_view/hud_names.h"
#include "platform/engine/prefabs.h"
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
  pause->AddComponent<engine::Image>();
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

void BuildPause(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<PausePanel>();
}

void BuildResult(GameObject& root, bool versus) {
  root.AddComponent<RectTransform>();
  Ref<ResultPanelBase> panel;
  if (versus) {
    panel = root.AddComponent<VersusResultPanel>();
  } else {
    panel = root.AddComponent<FightResultPanel>();
  }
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
  Prefabs::Register(hn::kResultPrefab, "ResultPanel", [](GameObject& r) { BuildResult(r, false); });
  Prefabs::Register(hn::kVersusResultPrefab, "VersusResultPanel", [](GameObject& r) { BuildResult(r, true); });
  Prefabs::Register(hn::kResultCPrefab, "ResultPanelC", [](GameObject& r) { BuildResult(r, false); });
  Prefabs::Register(hn::kResultDPrefab, "ResultPanelD", [](GameObject& r) { BuildResult(r, false); });
  Prefabs::Register(hn::kNoticePrefab, "Notice", BuildNotice);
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
