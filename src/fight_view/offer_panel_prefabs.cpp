// The offer panel and its entry panels, built by code: a plate with the entry's title and type
// icon at the top, the entry panels stacked in its middle (one shows at a time) and the fight
// button at the bottom.
#include "fight_view/internal/fight_setup_panel.h"
#include "fight_view/offer_panel.h"
#include "fight_view/pre_fight_prefabs.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

using prefab_kit::Child;
using prefab_kit::LanguageLabel;

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

// The size comes from OfferPanel, so the plate and everything placed from its edges below follow a
// change there. Positions are offsets from the parent's centre: at 900 by 600 the edges lie at 450
// and 300 either way.
constexpr float kOfferPanelPrefabsWidth = OfferPanel::kWidth;
constexpr float kHeight = OfferPanel::kHeight;
// The entry panels share this one area. With its centre at -10 it runs from y 190 down to -210,
// and the positions inside an entry panel count from that centre, not from the plate's.
constexpr float kBodyWidth = 800.0f;
constexpr float kBodyHeight = 400.0f;
constexpr float kBodyY = -10.0f;
// The set-up panel is laid out for a larger screen; at this scale it fills the body's lower part.
constexpr float kSetupScale = 0.28f;
constexpr float kSetupY = -20.0f;
// Height of the top row inside a body, shared by the summary, title, badge, count and series
// picture so that they line up across the entry panels.
constexpr float kRowY = 150.0f;
constexpr const char* kOfferPanelPrefabsPlateSprite = "ui/prefight/panel";
constexpr const char* kButtonSprite = "ui/windows/button";
constexpr const char* kBarSprite = "ui/hub/bar_fill";
const engine::Color kOfferPanelPrefabsButtonColour(0.12f, 0.42f, 0.20f, 1.0f);
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The image takes no raycasts, so a decorative picture never swallows a click meant for a button
// under it. No sprite is chosen here; the caller or the panel's own code sets it later.
Ref<ResolutionImage> Picture(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at) {
  auto image = Child(parent, name, size, at)->AddComponent<ResolutionImage>();
  image->set_raycastTarget(false);
  return image;
}

// The body of an entry panel: hidden until the offer panel shows it.
template <class T>
Ref<T> Body(GameObject& root, const char* name) {
  // The bodies hang directly under the root with the same size and place, so two active at once
  // would draw over each other. Each one starts inactive for that reason.
  auto go = Child(root.transform(), name, {kBodyWidth, kBodyHeight}, {0.0f, kBodyY});
  auto panel = go->AddComponent<T>();
  go->SetActive(false);
  return panel;
}

// Copies the set-up panel's template instead of building a second layout, so that template has to
// be registered before a builder gets here. The copy is switched on explicitly and scaled evenly
// in x and y: a part 1000 units wide takes 280 in the body.
Ref<FightSetupPanel> SetupPanel(const Ref<engine::Transform>& parent) {
  auto go = engine::Object::Instantiate(engine::Prefabs::Template(FightSetupPanel::kPrefab), parent, false);
  go->SetActive(true);
  auto rect = go->GetComponent<RectTransform>();
  rect->set_anchoredPosition({0.0f, kSetupY});
  rect->set_localScale({kSetupScale, kSetupScale, 1.0f});
  return go->GetComponent<FightSetupPanel>();
}

// The grade picture in a gauge, its name under it; the group fades the whole badge.
Ref<GradeBadge> Badge(const Ref<engine::Transform>& parent, Vector2 at, Ref<engine::CanvasGroup>* group) {
  // The group is optional: a caller whose badge shares its place with a title passes a slot to
  // receive it, and the online panel, where the two stand side by side, passes null and gets no
  // CanvasGroup.
  auto go = Child(parent, "GradeBadge", {200.0f, 110.0f}, at);
  if (group) *group = go->AddComponent<engine::CanvasGroup>();
  auto badge = go->AddComponent<GradeBadge>();
  auto gauge = Child(go->transform(), "Gauge", {72.0f, 72.0f}, {0.0f, 16.0f});
  // Picture and gauge sit on the same object, so moving or hiding "Gauge" affects both, while the
  // grade's name is a sibling and stays.
  badge->gradePicture = gauge->AddComponent<ResolutionImage>();
  badge->gradePicture->set_raycastTarget(false);
  badge->gauge = gauge->AddComponent<ValueBar>();
  badge->gradeLabel = LanguageLabel(go->transform(), "Grade", {200.0f, 34.0f}, {0.0f, -38.0f}, 24);
  return badge;
}

// The mode icon's component and the image it draws with share one object, and the image must be
// linked through modeIcon->icon by hand. The number of opponents stands to the right of it.
Ref<FightSetupSummary> Summary(const Ref<engine::Transform>& parent, Vector2 at) {
  auto go = Child(parent, "Summary", {200.0f, 80.0f}, at);
  auto summary = go->AddComponent<FightSetupSummary>();
  auto icon = Child(go->transform(), "Mode", {64.0f, 64.0f}, {-40.0f, 0.0f});
  summary->modeIcon = icon->AddComponent<ModeIcon>();
  summary->modeIcon->icon = icon->AddComponent<ResolutionImage>();
  summary->modeIcon->icon->set_raycastTarget(false);
  summary->opponentsLabel = LanguageLabel(go->transform(), "Opponents", {90.0f, 50.0f}, {50.0f, 0.0f}, 30);
  return summary;
}

// The image doubles as the button's target graphic, so callers that want an invisible click area
// recolour this same image afterwards. The caption label is created even for an empty caption.
Ref<engine::Button> SmallButton(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at,
                                const char* caption) {
  auto go = Child(parent, name, size, at);
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPath(kButtonSprite);
  image->set_color(engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  auto label = LanguageLabel(go->transform(), "Caption", size, {0.0f, 0.0f}, 20);
  label->set_color(kWhite);
  label->SetText(caption);
  return button;
}

// The simplest body: one label and no set-up panel. Like the other builders that return nothing,
// it stores its panel in the offer itself; those that return a panel are called twice, for two
// different fields.
void BuildTitle(GameObject& root, OfferPanel& offer) {
  auto panel = Body<TitleEntryPanel>(root, "TitlePanel");
  panel->titleLabel = LanguageLabel(panel->transform(), "Title", {kBodyWidth, 120.0f}, {0.0f, 40.0f}, 40);
  offer.titlePanel = panel;
}

void BuildTimed(GameObject& root, OfferPanel& offer) {
  auto panel = Body<TimedEntryPanel>(root, "TimedPanel");
  panel->titleLabel = LanguageLabel(panel->transform(), "Title", {kBodyWidth, 80.0f}, {0.0f, 80.0f}, 36);
  panel->countdownLabel = LanguageLabel(panel->transform(), "Countdown", {kBodyWidth, 90.0f}, {0.0f, -10.0f}, 60);
  // The panel keeps the marker as a plain object to switch on and off, so the image has to be
  // fetched back from it to set the sprite.
  panel->marker = Picture(panel->transform(), "Marker", {60.0f, 60.0f}, {0.0f, -110.0f})->gameObject();
  panel->marker->GetComponent<ResolutionImage>()->SetPath("ui/prefight/step_special");
  offer.timedPanel = panel;
}

// Builds the body for both fightPanel and secondFightPanel, which therefore have the same layout
// under different object names. The caller stores the result in the right field.
Ref<FightEntryPanel> BuildFight(GameObject& root, const char* name) {
  auto panel = Body<FightEntryPanel>(root, name);
  const auto t = panel->transform();
  panel->summary = Summary(t, {-280.0f, kRowY});
  panel->titleLabel = LanguageLabel(t, "Title", {360.0f, 60.0f}, {0.0f, kRowY}, 34);
  // The badge takes the same place as the title above. Its group goes to gradeGroup so that the
  // panel can fade the badge as a whole and let the title show there instead.
  panel->gradeBadge = Badge(t, {0.0f, kRowY}, &panel->gradeGroup);
  panel->countLabel = LanguageLabel(t, "Count", {160.0f, 50.0f}, {300.0f, kRowY}, 30);
  panel->setupPanel = SetupPanel(t);
  // Added last so that it lies over title and badge and gets their clicks. It covers x from -180
  // to 180, which leaves the summary on the left (ending at -180) and the count on the right
  // (starting at 220) outside it.
  panel->swapButton = SmallButton(t, "Swap", {360.0f, 110.0f}, {0.0f, kRowY}, "");
  // Zero alpha hides the button but keeps its image as a raycast target. Disabling the image
  // instead would make the area deaf to clicks.
  panel->swapButton->GetComponent<ResolutionImage>()->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  return panel;
}

// A fight body without summary, badge or swap button: nothing shares the title's place, so no
// group is needed and the title can be wider.
void BuildStage(GameObject& root, OfferPanel& offer) {
  auto panel = Body<StageEntryPanel>(root, "StagePanel");
  const auto t = panel->transform();
  panel->titleLabel = LanguageLabel(t, "Title", {560.0f, 60.0f}, {0.0f, kRowY}, 34);
  panel->countLabel = LanguageLabel(t, "Count", {160.0f, 50.0f}, {300.0f, kRowY}, 30);
  panel->setupPanel = SetupPanel(t);
  offer.stagePanel = panel;
}

// Title and badge are visible together here: the title spans x from -350 to 50 and the badge from
// 150 to 350. That is why this body has neither a fading group nor a swap button.
void BuildOnline(GameObject& root, OfferPanel& offer) {
  auto panel = Body<OnlineEntryPanel>(root, "OnlinePanel");
  const auto t = panel->transform();
  panel->titleLabel = LanguageLabel(t, "Title", {400.0f, 60.0f}, {-150.0f, kRowY}, 34);
  panel->gradeBadge = Badge(t, {250.0f, kRowY}, nullptr);
  panel->setupPanel = SetupPanel(t);
  panel->developerButton = SmallButton(t, "DeveloperReset", {140.0f, 50.0f}, {-320.0f, -170.0f}, "reset");
  // Hidden in the prefab, so it appears only if the panel's code switches it on.
  panel->developerButton->gameObject()->SetActive(false);
  offer.onlinePanel = panel;
}

// Builds both two-stage panels. "First" and "second" in the field names count the blocks from the
// top, not the stages: the upper block is headed with the second stage's alias and the lower with
// the last stage's.
Ref<TwoStageRewardPanel> BuildTwoStage(GameObject& root, const char* name) {
  auto panel = Body<TwoStageRewardPanel>(root, name);
  const auto t = panel->transform();
  panel->titleLabel = LanguageLabel(t, "Title", {kBodyWidth, 60.0f}, {0.0f, kRowY + 20.0f}, 34);
  panel->firstHeader = LanguageLabel(t, "FirstHeader", {kBodyWidth, 40.0f}, {0.0f, 90.0f}, 26)->gameObject();
  panel->firstHeader->GetComponent<LabelAlias>()->SetAlias("prefight_second_stage");
  panel->secondHeader = LanguageLabel(t, "SecondHeader", {kBodyWidth, 40.0f}, {0.0f, -50.0f}, 26)->gameObject();
  panel->secondHeader->GetComponent<LabelAlias>()->SetAlias("prefight_last_stage");
  // Each pair holds the address of the field to fill and the strip's height. Both strips sit 70
  // below their header: 90 gives 20, and -50 gives -120. Move a header and its strip together.
  for (auto [strip, y] : {std::pair{&panel->firstStrip, 20.0f}, std::pair{&panel->secondStrip, -120.0f}}) {
    // The strip is copied from a template that must already be registered when this builder runs.
    // The copy is then switched on, placed and shrunk to 0.6 of its size.
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(PreFightPrefabs::kRewardStripPrefab), t, false);
    go->SetActive(true);
    go->GetComponent<RectTransform>()->set_anchoredPosition({0.0f, y});
    go->GetComponent<RectTransform>()->set_localScale({0.6f, 0.6f, 1.0f});
    *strip = go->GetComponent<RewardStrip>();
  }
  return panel;
}

// The top row matches the fight body, with a picture where the count would be. There is no set-up
// panel; the series' counter bar fills the lower edge instead.
void BuildSeries(GameObject& root, OfferPanel& offer) {
  auto panel = Body<SeriesEntryPanel>(root, "SeriesPanel");
  const auto t = panel->transform();
  panel->summary = Summary(t, {-280.0f, kRowY});
  panel->titleLabel = LanguageLabel(t, "Title", {360.0f, 60.0f}, {0.0f, kRowY}, 34);
  panel->gradeBadge = Badge(t, {0.0f, kRowY}, &panel->gradeGroup);
  panel->picture = Picture(t, "Picture", {96.0f, 96.0f}, {300.0f, kRowY});
  auto barGo = Child(t, "Counter", {500.0f, 24.0f}, {0.0f, -160.0f});
  auto fill = barGo->AddComponent<ResolutionImage>();
  fill->SetPath(kBarSprite);
  // A fill amount only shows on an image of the Filled type, and the horizontal method makes it
  // grow sideways. With the simple type the bar would look full at any value.
  fill->set_type(engine::Image::Type::Filled);
  fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
  auto bar = barGo->AddComponent<ValueBar>();
  bar->fillImage = fill;
  // CounterBar works through the ValueBar, which in turn drives the image, so the links are made
  // from the inside out: fill to bar, bar to counter.
  panel->counterBar = barGo->AddComponent<CounterBar>();
  panel->counterBar->bar = bar;
  panel->swapButton = SmallButton(t, "Swap", {360.0f, 110.0f}, {0.0f, kRowY}, "");
  panel->swapButton->GetComponent<ResolutionImage>()->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  offer.seriesPanel = panel;
}

// Info and stats fill the same rectangle, each under its own CanvasGroup, so the panel can fade
// from one to the other without moving anything. The swap button covers that whole rectangle.
void BuildRaid(GameObject& root, OfferPanel& offer) {
  auto panel = Body<RaidEntryPanel>(root, "RaidPanel");
  const auto t = panel->transform();
  auto info = Child(t, "Info", {kBodyWidth, 300.0f}, {0.0f, 0.0f});
  panel->infoGroup = info->AddComponent<engine::CanvasGroup>();
  panel->infoPanel = info->AddComponent<RaidInfoPanel>();
  const auto it = info->transform();
  panel->infoPanel->headerLabel = LanguageLabel(it, "Header", {kBodyWidth, 50.0f}, {0.0f, 120.0f}, 32);
  panel->infoPanel->bossHealthLabel = LanguageLabel(it, "BossHealth", {kBodyWidth, 50.0f}, {0.0f, 60.0f}, 30);
  panel->infoPanel->durationLabel = LanguageLabel(it, "Duration", {kBodyWidth, 50.0f}, {0.0f, 0.0f}, 30);
  panel->infoPanel->levelLabel = LanguageLabel(it, "Level", {kBodyWidth, 50.0f}, {0.0f, -60.0f}, 30);
  panel->infoPanel->noteLabel = LanguageLabel(it, "Note", {kBodyWidth, 50.0f}, {0.0f, -120.0f}, 24);
  auto stats = Child(t, "Stats", {kBodyWidth, 300.0f}, {0.0f, 0.0f});
  panel->statGroup = stats->AddComponent<engine::CanvasGroup>();
  panel->statRows = stats->AddComponent<RaidStatRows>();
  for (int i = 0; i < 3; ++i) {
    // The rows run downwards from the middle one: index 0 gives 90, 1 gives 0 and 2 gives -90. The
    // index is also stored as the row's kind, so the order on screen and the meaning of a row are
    // tied together.
    const float y = 90.0f - 90.0f * static_cast<float>(i);
    StatRow& row = panel->statRows->rows[static_cast<std::size_t>(i)];
    row.kind = i;
    row.icon = Picture(stats->transform(), "Icon", {60.0f, 60.0f}, {-300.0f, y});
    // Only the folder is set here; which icon the row shows is left to the code that fills it.
    row.icon->SetPrefix(RaidPanelTexts::kIconFolder);
    row.titleLabel = LanguageLabel(stats->transform(), "StatTitle", {300.0f, 50.0f}, {-100.0f, y}, 28);
    row.valueLabel = LanguageLabel(stats->transform(), "StatValue", {300.0f, 50.0f}, {200.0f, y}, 28);
  }
  // The requirement block lies over the same area as info and stats and starts hidden. It is a
  // plain object without a group, so it is switched on or off rather than faded.
  auto requirement = Child(t, "Requirement", {kBodyWidth, 200.0f}, {0.0f, 0.0f});
  panel->requirementBlock = requirement;
  panel->requirementSentence = LanguageLabel(requirement->transform(), "Sentence", {kBodyWidth, 80.0f}, {0.0f, 30.0f}, 30);
  panel->requiredDanLabel = LanguageLabel(requirement->transform(), "RequiredDan", {200.0f, 80.0f}, {0.0f, -50.0f}, 48);
  requirement->SetActive(false);
  panel->swapButton = SmallButton(t, "Swap", {kBodyWidth, 300.0f}, {0.0f, 0.0f}, "");
  panel->swapButton->GetComponent<ResolutionImage>()->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  offer.raidPanel = panel;
}

// Builds the whole panel on the root. The order of the calls is also the order of the children,
// and later children draw and take clicks above earlier ones.
void BuildOffer(GameObject& root) {
  auto rect = root.GetComponent<RectTransform>();
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({kOfferPanelPrefabsWidth, kHeight});
  auto plate = root.AddComponent<ResolutionImage>();
  plate->SetPath(kOfferPanelPrefabsPlateSprite);
  // Sliced keeps the plate's corners at their size while its middle stretches to the panel's.
  plate->set_type(engine::Image::Type::Sliced);
  auto offer = root.AddComponent<OfferPanel>();
  const auto t = root.transform();
  offer->typeIcon = Picture(t, "TypeIcon", {72.0f, 72.0f},
                            {-kOfferPanelPrefabsWidth / 2.0f + 70.0f, kHeight / 2.0f - 60.0f});
  offer->titleLabel = LanguageLabel(t, "Title", {kOfferPanelPrefabsWidth - 200.0f, 80.0f},
                                    {0.0f, kHeight / 2.0f - 60.0f}, 44);
  offer->picture = Picture(t, "Picture", {120.0f, 120.0f},
                           {kOfferPanelPrefabsWidth / 2.0f - 90.0f, kHeight / 2.0f - 80.0f});
  // Empty objects one unit in size, made so that both entries of furtherObjects refer to something
  // that can be switched on and off.
  for (std::size_t i = 0; i < offer->furtherObjects.size(); ++i) {
    offer->furtherObjects[i] = Child(t, i == 0 ? "Further1" : "Further2", {1.0f, 1.0f}, {0.0f, 0.0f});
  }
  // All ten bodies are built up front and stay inactive; showing an entry only switches one on.
  // The fight button and developer buttons come after them so that no body can cover them.
  BuildTitle(root, *offer);
  BuildTimed(root, *offer);
  offer->fightPanel = BuildFight(root, "FightPanel");
  offer->secondFightPanel = BuildFight(root, "SecondFightPanel");
  BuildStage(root, *offer);
  BuildOnline(root, *offer);
  offer->twoStagePanel = BuildTwoStage(root, "TwoStagePanel");
  offer->secondTwoStagePanel = BuildTwoStage(root, "SecondTwoStagePanel");
  BuildSeries(root, *offer);
  BuildRaid(root, *offer);

  // The centre lies 70 above the lower edge: -300 + 70 = -230.
  auto buttonGo = Child(t, "FightButton", {300.0f, 84.0f}, {0.0f, -kHeight / 2.0f + 70.0f});
  auto image = buttonGo->AddComponent<ResolutionImage>();
  image->SetPath(kButtonSprite);
  image->set_color(kOfferPanelPrefabsButtonColour);
  offer->fightButton = buttonGo->AddComponent<WindowButton>();
  offer->fightButton->set_targetGraphic(image);
  offer->fightButton->caption = LanguageLabel(buttonGo->transform(), "Caption", {290.0f, 74.0f}, {0.0f, 0.0f}, 36);
  offer->fightButton->caption->set_color(kWhite);
  // Both lists run in the order of developerButtons, reset, timed reset, win, and need as many
  // names as that array has places.
  const char* developerNames[3] = {"DeveloperReset", "DeveloperResetTimed", "DeveloperWin"};
  const char* developerCaptions[3] = {"reset", "timed", "win"};
  for (std::size_t i = 0; i < offer->developerButtons.size(); ++i) {
    // The buttons form a column at the right edge, 60 apart and 50 high: x is 450 - 80 = 370, and
    // y is -120, -180 and -240.
    offer->developerButtons[i] =
        SmallButton(t, developerNames[i], {120.0f, 50.0f},
                    {kOfferPanelPrefabsWidth / 2.0f - 80.0f,
                     -kHeight / 2.0f + 180.0f - 60.0f * static_cast<float>(i)},
                    developerCaptions[i]);
    offer->developerButtons[i]->gameObject()->SetActive(false);
  }
}

}  // namespace

// The set-up panel is registered first because building the offer copies its template several
// times.
void OfferPanel::RegisterPrefabs() {
  FightSetupPanel::RegisterPrefabs();
  engine::Prefabs::Register(kPrefab, "OfferPanel", BuildOffer);
}

}  // namespace riposte
