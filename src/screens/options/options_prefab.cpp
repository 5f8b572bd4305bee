/*
 * Assembles the options screen in code: backdrop, title, two tabs of rows, user slots, hint bar
 * and tab popup. Small helpers create the objects and wire their clicks, while Build stores the
 * parts on OptionsScreen, whose methods the listeners call. Rows get their own bindings first,
 * then BindCommon adds the shared ones to each row found under the tabs. Creation order matters,
 * since siblings made later are drawn over earlier ones and the popup has to come last.
 */
#include "screens/options/options_prefab.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "screens/options/tab_popup.h"
#include "screens/user_slots.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/control_hint.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {

using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Plain;
using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

const Color kOptionsPrefabBackdrop(0.06f, 0.08f, 0.13f, 1.0f);
const Color kOptionsPrefabRow(0.14f, 0.18f, 0.29f, 1.0f);
const Color kHighlight(0.90f, 0.70f, 0.25f, 1.0f);
const Color kText(0.95f, 0.95f, 0.97f, 1.0f);
const Color kTitleColour(1.0f, 0.85f, 0.40f, 1.0f);
const Color kValue(0.65f, 0.85f, 1.0f, 1.0f);
const Color kPopup(0.10f, 0.13f, 0.22f, 1.0f);
const Color kTab(0.22f, 0.30f, 0.48f, 1.0f);
// Dark enough under white text.
const Color kOptionsPrefabTabLit(0.45f, 0.30f, 0.05f, 1.0f);

constexpr float kRowWidth = 760.0f;
constexpr float kRowHeight = 72.0f;
// Distance between row centres, not the space between rows: 88 - 72 leaves 16 units free.
constexpr float kRowGap = 88.0f;
constexpr float kListTop = 150.0f;

Ref<GameObject> StretchedChild(const Ref<engine::Transform>& parent, const char* name) {
  auto go = Child(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f});
  // With the anchors in opposite corners and a size of zero, the child fills its parent at any
  // size.
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  return go;
}

// A row: its plate, a frame that lights while selected, the caption on the left and, for
// value and list options, the value on the right. Clicking it is the option's click.
template <class T>
Ref<T> Row(const Ref<engine::Transform>& list, const char* name, const char* alias, int index) {
  auto go = Child(list, name, {kRowWidth, kRowHeight}, {0.0f, -kRowGap * static_cast<float>(index)});
  // The frame is 12 units larger than the plate and made before it, so a rim of 6 units shows on
  // each side.
  auto highlight = Child(go->transform(), "Highlight", {kRowWidth + 12.0f, kRowHeight + 12.0f}, {0.0f, 0.0f});
  // The frame takes no raycasts, so it can't catch clicks meant for the button's plate.
  Plain(highlight, kHighlight)->set_raycastTarget(false);
  highlight->SetActive(false);
  auto plate = Child(go->transform(), "Plate", {kRowWidth, kRowHeight}, {0.0f, 0.0f});
  auto image = Plain(plate, kOptionsPrefabRow);
  // The caption box is 380 wide around x = -170, so it runs from -360 to 20, starting 20 units
  // inside the plate's left edge.
  Label(go->transform(), "Caption", {kRowWidth / 2.0f, kRowHeight}, {-kRowWidth / 4.0f + 20.0f, 0.0f}, 30, kText,
        engine::TextAnchor::MiddleLeft)
      ->SetAlias(alias);
  auto option = go->AddComponent<T>();
  // HandleAction, the highlight and the click all work on the OptionItem part, so T has to derive
  // from it.
  option->highlight = highlight->transform();
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  button->onClick().AddListener(static_cast<OptionItem*>(option.get()), &OptionItem::OnClicked);
  return option;
}

Ref<OptionValueList> ValueRow(const Ref<engine::Transform>& list, const char* name, const char* alias, int index,
                              bool isList) {
  auto option = Row<OptionValueList>(list, name, alias, index);
  option->isList = isList;
  // The value box is 340 wide around x = 190, from 20 to 360, so it begins where the caption box
  // ends and keeps the same 20-unit margin on the right.
  option->valueLabel = Label(option->transform(), "Value", {kRowWidth / 2.0f - 40.0f, kRowHeight},
                             {kRowWidth / 4.0f, 0.0f}, 30, kValue, engine::TextAnchor::MiddleRight);
  // The hints offer change rather than select, since these rows get no binding for action 0 and
  // react to left and right instead.
  option->hintIds = {OptionsPrefab::kHintChange, TabPopup::kStepHint, OptionsPrefab::kHintBack};
  return option;
}

Ref<OptionList> Tab(const Ref<engine::Transform>& root, const char* name) {
  auto go = Child(root, name, {kRowWidth, 400.0f}, {0.0f, kListTop});
  go->AddComponent<engine::CanvasGroup>();
  // The list is still empty here; OptionList::Init gathers rows from the children, so they must be
  // added before it runs.
  return go->AddComponent<OptionList>();
}

// The saved users' slots side by side under the options, each with its number and a frame that
// marks the current user; clicking a slot picks it. The slot texts come from the user-slot
// document, read before the list first shows.
Ref<UserSlotList> BuildUserSlots(const Ref<engine::Transform>& root, const Ref<OptionsScreen>& screen) {
  auto go = Child(root, "UserSlots", {1200.0f, 90.0f}, {0.0f, -225.0f});
  // Stays inactive until the slots and their texts are in place, so no half-built list is shown.
  go->SetActive(false);
  auto list = go->AddComponent<UserSlotList>();
  for (int i = 0; i < OptionsPrefab::kUserSlots; ++i) {
    // Centres three slots at -390, 0 and 390; at 370 wide they stand 20 apart. The 1.0 is the
    // middle index for kUserSlots = 3 and has to change with that count.
    const float x = (static_cast<float>(i) - 1.0f) * 390.0f;
    auto slotGo = Child(go->transform(), "Slot", {370.0f, 80.0f}, {x, 0.0f});
    auto slot = slotGo->AddComponent<UserSlotButton>();
    auto highlight = Child(slotGo->transform(), "Highlight", {382.0f, 92.0f}, {0.0f, 0.0f});
    Plain(highlight, kHighlight)->set_raycastTarget(false);
    highlight->SetActive(false);
    auto plate = Plain(Child(slotGo->transform(), "Plate", {370.0f, 80.0f}, {0.0f, 0.0f}),
                       kOptionsPrefabRow);
    auto click = slotGo->AddComponent<engine::Button>();
    click->set_targetGraphic(plate);
    // The index is captured by value, so each button keeps its own slot number after the loop
    // ends.
    click->onClick().AddListener([screen, i] {
      if (screen) screen->SelectUserSlot(i);
    });
    // These fields are what the slot list works with later: the frame, both labels, and a normal
    // and a highlighted size and colour for the text.
    slot->highlight = highlight;
    slot->numberLabel = Label(slotGo->transform(), "Number", {50.0f, 80.0f}, {-155.0f, 0.0f}, 28, kValue);
    slot->label = Label(slotGo->transform(), "Label", {300.0f, 80.0f}, {20.0f, 0.0f}, 22, kText);
    slot->normalSize = 22;
    slot->highlightSize = 24;
    slot->normalColour = kText;
    slot->highlightColour = kTitleColour;
    list->slots.push_back(slot);
  }
  // Comes after the loop, so the slots are already in the list when the document is read.
  list->LoadDocument();
  go->SetActive(true);
  return list;
}

// Every row changes tab with the triggers, opens the popup with action 3 and goes back with 1.
void BindCommon(OptionItem& option, OptionsScreen& screen) {
  // The listeners hold this reference and test it before use, so they do nothing once the screen
  // is gone. Each Bind result is used in its own statement because the next Bind may move the
  // bindings.
  Ref<OptionsScreen> self(&screen);
  option.Bind(19).Add(&screen, [self] {
    if (self) self->ShowPreviousTab();
  });
  option.Bind(21).Add(&screen, [self] {
    if (self) self->ShowNextTab();
  });
  // The bumpers' keys, [ and ], change the tab as the triggers do.
  option.Bind(18).Add(&screen, [self] {
    if (self) self->ShowPreviousTab();
  });
  option.Bind(20).Add(&screen, [self] {
    if (self) self->ShowNextTab();
  });
  option.Bind(3).Add(&screen, [self] {
    if (self) self->ShowPopup();
  });
  // Needs no reference to the screen, as the screen manager does the switch to the hub.
  option.Bind(1).Add(&screen, [] { ScreenManager::Instance().Show(ScreenIds::kHub); });
}

// The hints are buttons as well: a press does what the hint's key does.
void BuildHints(const Ref<engine::Transform>& root, const Ref<OptionsScreen>& screen) {
  auto bar = Child(root, "HintBar", {1200.0f, 60.0f}, {0.0f, -320.0f});
  // The order must match kHintAliases, which the loop reads with the same index; moving one
  // without the other puts the wrong text on a hint.
  const int ids[5] = {TabPopup::kCloseHint, TabPopup::kStepHint, OptionsPrefab::kHintSelect,
                      OptionsPrefab::kHintChange, OptionsPrefab::kHintBack};
  for (int i = 0; i < 5; ++i) {
    auto go = Child(bar->transform(), "Hint", {230.0f, 50.0f}, {-480.0f + 240.0f * static_cast<float>(i), 0.0f});
    // The id goes into the name, so the hints can be told apart among the children.
    go->set_name(std::string("Hint") + std::to_string(ids[i]));
    auto hint = go->AddComponent<ControlHint>();
    hint->id = ids[i];
    auto plate =
        Plain(Child(go->transform(), "Plate", {230.0f, 50.0f}, {0.0f, 0.0f}), kOptionsPrefabRow);
    hint->label = Label(go->transform(), "Label", {230.0f, 50.0f}, {0.0f, 0.0f}, 22, kValue);
    hint->label->SetAlias(OptionsPrefab::kHintAliases[i]);
    auto click = go->AddComponent<engine::Button>();
    click->set_targetGraphic(plate);
    const int id = ids[i];
    // Passes the hint's id, not its position, so reordering the bar leaves the presses correct.
    click->onClick().AddListener([screen, id] {
      if (screen) screen->OnHintPressed(id);
    });
  }
  // Hidden hints leave no gap.
  auto layout = prefab_kit::Row(*bar, 10.0f, engine::TextAnchor::MiddleCenter, {.expandHeight = true});
  // Added once the hints are children of the bar, and given the layout that closes the gaps.
  bar->AddComponent<ControlHintGroup>()->layout = layout;
}

Ref<TabPopup> BuildPopup(const Ref<engine::Transform>& root) {
  auto go = Child(root, "TabPopup", {820.0f, 440.0f}, {0.0f, 0.0f});
  Plain(go, kPopup);
  // Made inactive before the popup component is added, so the screen opens with the popup closed.
  go->SetActive(false);
  auto popup = go->AddComponent<TabPopup>();
  auto row = Child(go->transform(), "Tabs", {800.0f, 80.0f}, {0.0f, 160.0f});
  // Tabs stand side by side, in the order they are added.
  auto layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->set_spacing(20.0f);
  layout->set_childAlignment(engine::TextAnchor::MiddleCenter);
  popup->buttonParent = row->transform();
  // Registration has to come before the template lookup on the next line, which finds the button
  // by that path.
  OptionsPrefab::RegisterTabButton();
  popup->buttonTemplate = engine::Prefabs::Template(OptionsPrefab::kTabButtonPath);
  const char* texts[2] = {OptionsPrefab::kSoundPage, OptionsPrefab::kGamePage};
  // Page 0 is sound and page 1 is game, the same order as the screen's tabs; the id also picks the
  // text.
  for (int id = 0; id < 2; ++id) {
    auto page = Child(go->transform(), id == 0 ? "SoundPage" : "GamePage", {760.0f, 280.0f}, {0.0f, -40.0f});
    page->AddComponent<TabPage>()->SetId(id);
    Label(page->transform(), "Text", {760.0f, 280.0f}, {0.0f, 0.0f}, 28, kText)->SetAlias(texts[id]);
  }
  return popup;
}

}  // namespace

void OptionsPrefab::RegisterTabButton() {
  // Building the screen again reaches this point again, so a path that is already registered is
  // left alone.
  if (engine::Prefabs::IsRegistered(kTabButtonPath)) return;
  engine::Prefabs::Register(kTabButtonPath, "TabButton", [](GameObject& root) {
    auto rect = root.AddComponent<engine::RectTransform>();
    rect->set_sizeDelta({360.0f, 70.0f});
    auto button = root.AddComponent<TabButton>();
    auto lit = Child(root.transform(), "Lit", {360.0f, 70.0f}, {0.0f, 0.0f});
    auto litImage = Plain(lit, kOptionsPrefabTabLit);
    // The object stays active and just its image is off, so lighting the tab means enabling the
    // image.
    litImage->set_enabled(false);
    button->highlight = litImage;
    auto idle = Child(root.transform(), "Idle", {348.0f, 58.0f}, {0.0f, 0.0f});
    auto idleImage = Plain(idle, kTab);
    button->idlePart = idleImage;
    button->label = Label(root.transform(), "Label", {340.0f, 60.0f}, {0.0f, 0.0f}, 28, kText);
    auto click = root.AddComponent<engine::Button>();
    click->set_targetGraphic(idleImage);
    // Binds to the component on this instance, so each tab button made from the template reports
    // its own click.
    click->onClick().AddListener(button.get(), &TabButton::Click);
  });
}

Ref<OptionsScreen> OptionsPrefab::Build() {
  auto root = GameObject::CreateWith<engine::RectTransform>(kRootName);
  root->AddComponent<engine::Canvas>();
  Plain(StretchedChild(root->transform(), "Backdrop"), kOptionsPrefabBackdrop);
  Label(root->transform(), "Title", {900.0f, 90.0f}, {0.0f, 290.0f}, 48, kTitleColour)->SetAlias(kTitle);
  // The screen component is added early because the rows and listeners below need a reference to
  // it.
  auto screen = root->AddComponent<OptionsScreen>();

  auto sound = Tab(root->transform(), "SoundTab");
  // The number after the alias is the row's place from the top: the rows stand at 0, -88, -176
  // and, for the user row, -264.
  screen->soundOption = ValueRow(sound->transform(), "SoundVolume", kSoundVolume, 0, false);
  screen->musicOption = ValueRow(sound->transform(), "MusicVolume", kMusicVolume, 1, false);
  screen->controllerOption = ValueRow(sound->transform(), "Controller", kController, 2, true);
  auto user = Row<OptionItem>(sound->transform(), "User", kUser, 3);
  user->hintIds = {kHintSelect, TabPopup::kStepHint, kHintBack};
  Ref<OptionsScreen> self = screen;
  // Confirmed by key, the user row hands the keys to the slots below (a pointer clicks a slot
  // itself).
  user->Bind(0).Add(screen.get(), [self] {
    if (self) self->BeginSlotChoice();
  });
  // A click takes another path than the confirm key: it shows the user index and doesn't start the
  // slot choice.
  user->clicked.Add(screen.get(), [self] {
    if (self) self->ShowUserIndex();
  });
  screen->userButton = user->gameObject();

  auto game = Tab(root->transform(), "GameTab");
  screen->languageOption = ValueRow(game->transform(), "Language", kLanguage, 0, true);
  auto tabs = Row<OptionItem>(game->transform(), "Tabs", kTabs, 1);
  tabs->hintIds = {kHintSelect, TabPopup::kStepHint, kHintBack};
  // Confirm and click are wired separately, because a click raises `clicked` and doesn't run the
  // binding of action 0.
  tabs->Bind(0).Add(screen.get(), [self] {
    if (self) self->ShowPopup();
  });
  tabs->clicked.Add(screen.get(), [self] {
    if (self) self->ShowPopup();
  });
  auto back = Row<OptionItem>(game->transform(), "Back", kBack, 2);
  back->hintIds = {kHintSelect, TabPopup::kStepHint, kHintBack};
  // Leads to the same place as action 1 on any row, giving pointer users a visible way back.
  back->Bind(0).Add(screen.get(), [] { ScreenManager::Instance().Show(ScreenIds::kHub); });
  back->clicked.Add(screen.get(), [] { ScreenManager::Instance().Show(ScreenIds::kHub); });

  screen->tabs = {sound, game};
  for (const auto& list : screen->tabs) {
    // Searching for the base type finds plain and value rows alike, inactive ones included. A row
    // added to a tab after this loop would lack the tab, popup and back actions.
    for (const auto& option : list->GetComponentsInChildren<OptionItem>(true)) BindCommon(*option, *screen);
  }
  for (size_t i = 0; i < screen->videoClips.size(); ++i) {
    // The clip's path is the folder followed by the name at the same index, so kVideoNames needs
    // an entry for each element of videoClips.
    screen->videoClips[i] =
        engine::Resources::Load<engine::VideoClip>(std::string(OptionsScreen::kVideoClipFolder) + OptionsScreen::kVideoNames[i]);
  }
  screen->userSlots = BuildUserSlots(root->transform(), screen);
  BuildHints(root->transform(), screen);
  // Built last, so the popup is drawn over the rows, slots and hints.
  screen->tabPopup = BuildPopup(root->transform());
  // Shown, the popup keeps its place over the rest.
  screen->tabPopup->set_siblingIndex(screen->tabPopup->transform()->GetSiblingIndex());
  return screen;
}

}  // namespace riposte
