/*
 * Shows another player's fighter in a popup with a line of info, a row of tabs and a close button.
 * RegisterPrefabs must run before the panel's template is used; after that, Show stores the player
 * and rebuilds everything from that copy, so it can be called again for someone else. The fighter
 * is a separate object placed under the host's popup root, so the panel removes it itself on
 * close, on a new Show and on destruction.
 */
#include "fight_view/internal/player_preview_panel.h"

#include "core/sound/sound_cues.h"
#include "fight/body/skeleton.h"
#include "fight_view/pre_fight_host.h"
#include "generic/object_util.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_button.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/ui_palette.h"
#include "ui/widgets/selectors.h"

namespace riposte {
namespace {

using prefab_kit::Child;
using prefab_kit::LanguageLabel;

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

constexpr float kWidth = 900.0f;
constexpr float kPlayerPreviewPanelHeight = 600.0f;

Ref<engine::Button> MakeButton(GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
  auto go = Child(parent, name, size, at);
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPath("ui/windows/button");
  auto button = go->AddComponent<ResolutionButton>();
  button->set_targetGraphic(image);
  return button;
}

// The root may come with or without a RectTransform, so one is added only when missing.
void PlayerPreviewPanelBuildPanel(GameObject& root) {
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  root.GetComponent<RectTransform>()->set_sizeDelta({kWidth, kPlayerPreviewPanelHeight});
  auto plate = root.AddComponent<ResolutionImage>();
  plate->SetPath("ui/prefight/panel");
  plate->set_type(engine::Image::Type::Sliced);
  auto panel = root.AddComponent<PlayerPreviewPanel>();
  panel->infoPanel = LanguageLabel(root, "Info", {kWidth - 100.0f, 60.0f},
                                   {0.0f, kPlayerPreviewPanelHeight / 2.0f - 60.0f}, 34);
  panel->closeButton =
      MakeButton(root, "Close", {160.0f, 64.0f},
                 {kWidth / 2.0f - 110.0f, -kPlayerPreviewPanelHeight / 2.0f + 60.0f});
  LanguageLabel(*panel->closeButton->gameObject(), "Caption", {150.0f, 56.0f}, {0.0f, 0.0f}, 28);
  auto tabs = Child(root, "Tabs", {kWidth - 60.0f, 80.0f},
                    {0.0f, kPlayerPreviewPanelHeight / 2.0f - 140.0f});
  for (std::size_t i = 0; i < panel->tabButtons.size(); ++i) {
    // Centres the row on the third tab: index 0 lands at -320, 1 at -160 and 2 at 0. Buttons 150
    // wide at a step of 160 leave gaps of 10.
    const float x = (static_cast<float>(i) - 2.0f) * 160.0f;
    panel->tabButtons[i] = MakeButton(*tabs, ("Tab" + engine::FormatInt(static_cast<int64_t>(i))).c_str(),
                                      {150.0f, 70.0f}, {x, 0.0f});
  }
  // Only the first and fourth tabs have a page. Both pages lie in the same place and start hidden,
  // leaving it to the tabs to show one.
  for (auto* slot : {&panel->firstTabContent, &panel->fourthTabContent}) {
    auto page = Child(root, slot == &panel->firstTabContent ? "FirstTab" : "FourthTab", {kWidth - 100.0f, 300.0f},
                      {0.0f, -40.0f});
    *slot = page->AddComponent<PlayerPreviewTab>();
    (*slot)->label = LanguageLabel(*page, "Text", {kWidth - 120.0f, 60.0f}, {0.0f, 100.0f}, 30);
    page->SetActive(false);
  }
  // The panel keeps the templates, not copies, and makes copies when a fighter or notice is
  // needed. Both have to be registered by now.
  panel->showcasePrefab = engine::Prefabs::Template(PlayerPreviewPanel::kShowcasePrefab);
  panel->noticePrefab = engine::Prefabs::Template(PlayerPreviewPanel::kNoticePrefab);
}

void BuildShowcase(GameObject& root) {
  if (!root.GetComponent<engine::Transform>()) root.AddComponent<engine::Transform>();
  root.AddComponent<FighterShowcase>();
}

void BuildNotice(GameObject& root) {
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  root.GetComponent<RectTransform>()->set_sizeDelta({300.0f, 60.0f});
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.1f, 0.1f, 0.14f, 0.9f));
  auto notice = root.AddComponent<PopupLabel>();
  notice->rect = root.GetComponent<RectTransform>();
  notice->body = LanguageLabel(root, "Body", {280.0f, 50.0f}, {0.0f, 0.0f}, 24);
  notice->body->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace

// The name is kept even when there is no label to write it to.
void PlayerPreviewTab::Fill(const PreviewedPlayer& player) {
  name_ = player.name;
  if (label) label->SetText(player.name);
}

// Showcase and notice come first because the panel's builder asks for their templates. The checks
// make repeated calls harmless.
void PlayerPreviewPanel::RegisterPrefabs() {
  if (!engine::Prefabs::IsRegistered(kShowcasePrefab)) engine::Prefabs::Register(kShowcasePrefab, "Showcase", BuildShowcase);
  if (!engine::Prefabs::IsRegistered(kNoticePrefab)) engine::Prefabs::Register(kNoticePrefab, "Notice", BuildNotice);
  if (!engine::Prefabs::IsRegistered(kPrefab))
    engine::Prefabs::Register(kPrefab, "PlayerPreviewPanel", PlayerPreviewPanelBuildPanel);
}

// The player is stored first, since the showcase and the tabs read player_ and not the argument.
void PlayerPreviewPanel::Show(const PreviewedPlayer& player) {
  player_ = player;
  if (infoPanel) {
    infoPanel->SetText(Localization::Get(kInfoAlias, {player.name, engine::FormatInt(player.level)}));
  }
  RemoveShowcase();
  CreateShowcase();
  SetupCloseButton();
  BuildTabs();
}

void PlayerPreviewPanel::RemoveShowcase() {
  if (!showcase_) return;
  ObjectUtil::DestroyAndDeactivate(showcase_->gameObject());
  showcase_ = nullptr;
}

// Removing the old fighter first means there is at most one at a time. Without a loadout or prefab
// the panel simply stays without a fighter.
void PlayerPreviewPanel::CreateShowcase() {
  RemoveShowcase();
  previewLoadout_ = player_.profileLoadout;
  if (!previewLoadout_ || !showcasePrefab) return;
  // The host picks the parent, given the panel's own parent, so the fighter need not be a child of
  // this panel.
  engine::Transform* root = PreFightHost::Current().PopupRoot(transform()->parent().get());
  auto object = engine::Object::Instantiate(showcasePrefab, engine::Ref<engine::Transform>(root), false);
  showcase_ = object ? object->GetComponent<FighterShowcase>() : engine::Ref<FighterShowcase>();
  if (!showcase_) return;
  // The order matters: the showcase is initialised, then given the loadout, and only then is there
  // a body to place.
  showcase_->Init(0.0f, 0.0f);
  showcase_->ShowLoadout(previewLoadout_, kShowcaseFightState, kShowcaseContext);
  showcase_->PlaceBody();
}

void PlayerPreviewPanel::SetupCloseButton() {
  if (!closeButton) return;
  if (auto caption = closeButton->gameObject()->GetComponentInChildren<LabelAlias>()) caption->SetAlias(kCloseAlias);
  // Show may run many times on the same button; without clearing, one click would close the panel
  // once per earlier Show.
  closeButton->onClick().RemoveAllListeners();
  engine::Ref<PlayerPreviewPanel> self(this);
  closeButton->onClick().AddListener([self] {
    if (self) self->OnCloseClicked();
  });
}

void PlayerPreviewPanel::ConfigureTabButton(const engine::Ref<engine::Button>& button, const std::string& key) {
  if (!button) return;
  std::array<std::string, 3> names;
  // One sprite name per state from the tab's key: index 0 is normal, 1 pressed, and 2 serves both
  // highlighted and disabled, so the selected tab, whose button is disabled, looks highlighted.
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = engine::Format(kTabSpriteFormat, key, kTabSpriteSuffixes[i]);
  ResolutionButton::SetOn(button.get(), "", names[0]);
  ResolutionButton::SetPressedSprite(button.get(), "", names[1]);
  ResolutionButton::SetHighlightedSprite(button.get(), "", names[2]);
  ResolutionButton::SetDisabledSprite(button.get(), "", names[2]);
  // A previous Show left its selected tab's button disabled, so each one is enabled again before
  // the tabs are rebuilt.
  button->set_interactable(true);
  button->onClick().RemoveAllListeners();
}

void PlayerPreviewPanel::BuildTabs() {
  // Starts from an empty group; adding to the old one would double the tabs on a second Show.
  tabs_ = TabGroup();
  tabs_.Init(this);
  for (std::size_t i = 0; i < tabButtons.size(); ++i) {
    ConfigureTabButton(tabButtons[i], kTabKeys[i]);
    engine::Ref<TabPanel> content;
    if (i == 0 && firstTabContent) {
      firstTabContent->Fill(player_);
      content = firstTabContent;
    } else if (i == 3 && fourthTabContent) {
      fourthTabContent->Fill(player_);
      content = fourthTabContent;
    }
    // Tabs without a page are added too, with an empty content, which is how OnTabChanging
    // recognises them.
    tabs_.AddTab(tabButtons[i], content);
  }
  const std::string locked = Localization::Get(kLockedAlias);
  for (int32_t i = 0; i < tabs_.Count(); ++i) tabs_.SetTabNotice(i, locked);
  // The flag mutes the click sound while the first tab is selected by code and not by the player.
  fillingTabs_ = true;
  tabs_.SelectTab(0);
  fillingTabs_ = false;
}

void PlayerPreviewPanel::OnTabChanging(engine::Button* oldButton, TabPanel*, int32_t, engine::Button* newButton,
                                       TabPanel* newPanel, int32_t) {
  // Leaves before any button changes, so the tab that was open keeps its disabled, highlighted
  // look.
  if (!newPanel) {
    // A tab without content only says so, where it was pressed.
    const engine::Vector3 at = newButton ? newButton->transform()->position() : transform()->position();
    if (auto notice = PopupLabel::Spawn(noticePrefab, transform(), at.x, at.y, at.z, 10.0f, -1.0f, -1.0f)) {
      notice->SetAlias(kLockedAlias);
      ++notices_;
    }
    return;
  }
  if (!fillingTabs_) SoundCues::PlayClick(1.0f);
  // The open tab's button is disabled so that it cannot be pressed again, and the one left behind
  // becomes pressable. Either may be null, such as the old one on the first selection.
  if (newButton) newButton->set_interactable(false);
  if (oldButton) oldButton->set_interactable(true);
}

void PlayerPreviewPanel::OnCloseClicked() {
  // The fighter goes before the listeners hear of the closing, so none of them finds it still on
  // screen.
  RemoveShowcase();
  Closed.Invoke();
}

void PlayerPreviewPanel::OnDestroy() {
  RemoveShowcase();
  // The shown fighter filled the shared cache of body files.
  Skeleton::ClearFileCache();
}

}  // namespace riposte
