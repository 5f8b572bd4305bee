/*
 * Builds and runs two clan windows: one carries a search panel and a create button, the other
 * shows a message and offers to create or to find a clan. In both, OpenFromArgs ignores its
 * record, builds the parts that are not there yet and then calls Open, which sets the captions.
 * The search window wires its controls and makes its panel once, in Start, while the message
 * window wires its buttons in Open. Their create and find presses lead on through WindowHelpers to
 * window 32 or 36.
 */
#include "online/clans/clan_search_windows.h"

#include "core/sound/sound_cues.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

const engine::Color kClanSearchWindowsWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr float kClanSearchWindowsButtonY = -340.0f;

engine::Ref<WindowButton> ClanSearchWindowsMakeButton(engine::GameObject& root, const char* name,
                                                      float x, const char* caption,
                                                      const engine::Color& colour) {
  auto go =
      prefab_kit::Child(root.transform(), name, {300.0f, 70.0f}, {x, kClanSearchWindowsButtonY});
  auto image = prefab_kit::Plain(go, colour);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = prefab_kit::Label(go->transform(), "Caption", {290.0f, 60.0f}, {0.0f, 0.0f}, 26,
                                      kClanSearchWindowsWhite);
  button->caption->SetAlias(caption);
  return button;
}

// The close cross in the panel's top right corner: a press raises the element's key 2.
engine::Ref<UiElement> MakeClose(engine::GameObject& root) {
  auto go = prefab_kit::Child(root.transform(), "Close", {64.0f, 64.0f}, {400.0f, 350.0f});
  auto image = prefab_kit::Plain(go, engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  auto element = go->AddComponent<UiElement>();
  element->set_targetGraphic(image);
  prefab_kit::Label(go->transform(), "Cross", {60.0f, 60.0f}, {0.0f, 0.0f}, 30,
                    kClanSearchWindowsWhite)
      ->SetText("X");
  return element;
}

}  // namespace

// ---- window 36 ----

void ClanSearchWindow::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!createButton) {
    createButton = ClanSearchWindowsMakeButton(root, "CreateButton", 0.0f, kCreateCaption,
                                               engine::Color(0.09f, 0.34f, 0.16f, 1.0f));
  }
  if (!closeElement) closeElement = MakeClose(root);
}

void ClanSearchWindow::OpenFromArgs(const std::any&) {
  // Parts come first, because Open and Start skip a button that does not exist yet.
  EnsureParts();
  Open("", kConfirmCaption, kCancelCaption, 0);
}

void ClanSearchWindow::Open(const std::string& title, const std::string& firstCaption,
                            const std::string& secondCaption, int buttonMode) {
  OnlineWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
  if (createButton) {
    createButton->caption->SetAlias(kCreateCaption);
    // The kind 1 has no effect here: SetupButton gives the create button its own style whatever
    // the kind.
    SetupButton(createButton, 1);
  }
}

void ClanSearchWindow::Start() {
  OnlineWindowBase::Start();
  // Keeps a second Start from adding the close handler again.
  if (started_) return;
  started_ = true;
  WireControls();
  CreatePanel();
}

void ClanSearchWindow::WireControls() {
  if (createButton) {
    createButton->onClick().RemoveAllListeners();
    createButton->onClick().AddListener(this, &ClanSearchWindow::OnCreateClicked);
  }
  if (closeElement) {
    closeElement->AddHandler(kCloseKey, UiElement::Handler(this, [this](std::any argument) {
      // The pointer cast yields null unless the argument holds exactly an int. An int of 2 closes
      // with result 2; an empty or differently typed argument closes with no result.
      const auto* value = std::any_cast<int>(&argument);
      CloseWithResult(value ? WindowResult(*value) : WindowResult());
    }));
  }
}

void ClanSearchWindow::CreatePanel() {
  if (searchPanel) return;
  const auto prefab = ClanSearchPanel::Prefab();
  // With no prefab the window goes on without a panel; searchPanel stays null, which DumpState
  // allows for.
  if (!prefab) return;
  auto copy = engine::Object::Instantiate(prefab->gameObject());
  if (!copy) return;
  searchPanel = copy->GetComponent<ClanSearchPanel>();
  // The optional hook gets the panel before Init, so what it sets is in place when Init runs.
  if (prepare) prepare(*searchPanel);
  searchPanel->Init();
  // Under the body, keeping the panel's own local place and size.
  const auto parent = body ? body->transform() : transform();
  copy->transform()->SetParent(parent, false);
  // Comes after the parenting, as an anchored position is measured against the parent's rect; the
  // panel ends up 20 units below its anchor.
  if (const auto rect = copy->GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({0.0f, -20.0f});
  searchPanel->ShowRecommended();
}

void ClanSearchWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  // Buttons other than the create button are left to the base. A null one fails both tests, so
  // nothing is done with it.
  if (button && button != createButton) {
    OnlineWindowBase::SetupButton(button, kind);
    return;
  }
  if (button) button->SetStyle(kCreateStyle);
}

void ClanSearchWindow::OnCreateClicked() {
  // The search window stays open after this press, unlike the message window, which closes itself.
  WindowHelpers::ShowClanWindow32();
  SoundCues::PlayButton(1.0f);
}

std::string ClanSearchWindow::DumpState() const {
  std::string out = OnlineWindowBase::DumpState();
  if (searchPanel) out += " | " + searchPanel->DumpState();
  return out;
}

// ---- window 39 ----

void NoClanWindow::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!createButton) {
    // The two 300-wide buttons sit at 170 and -170, so they cover 20 to 320 and -320 to -20 with a
    // gap of 40 between them.
    createButton = ClanSearchWindowsMakeButton(root, "CreateButton", 170.0f, kCreateCaption,
                                               engine::Color(0.09f, 0.34f, 0.16f, 1.0f));
  }
  if (!bodyLabel) {
    bodyLabel = prefab_kit::Label(transform(), "Message", {760.0f, 260.0f}, {0.0f, 20.0f}, 30,
                                  kClanSearchWindowsWhite);
  }
  if (!findButton)
    findButton = ClanSearchWindowsMakeButton(root, "FindButton", -170.0f, kFindCaption,
                                             engine::Color(0.20f, 0.30f, 0.50f, 1.0f));
  if (!closeElement) closeElement = MakeClose(root);
}

void NoClanWindow::OpenFromArgs(const std::any&) {
  EnsureParts();
  Open("", kConfirmCaption, kCancelCaption, 0);
}

void NoClanWindow::Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
                        int buttonMode) {
  OnlineWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
  // Comes after the base Open, so the alias replaces the title text passed in.
  if (titleLabel) titleLabel->SetAlias(kTitle);
  if (bodyLabel) {
    bodyLabel->SetAlias(kBody);
  }
  if (createButton) {
    createButton->caption->SetAlias(kCreateCaption);
    // Open can run again on the same window; without the clearing, one press would then ask for
    // the next window more than once.
    createButton->onClick().RemoveAllListeners();
    createButton->onClick().AddListener(this, &NoClanWindow::OnCreateClicked);
  }
  if (findButton) {
    findButton->caption->SetAlias(kFindCaption);
    findButton->onClick().RemoveAllListeners();
    findButton->onClick().AddListener(this, &NoClanWindow::OnFindClicked);
  }
  if (closeElement) {
    closeElement->AddHandler(kCloseKey, UiElement::Handler(this, [this](std::any argument) {
      const auto* value = std::any_cast<int>(&argument);
      CloseWithResult(value ? WindowResult(*value) : WindowResult());
    }));
  }
}

void NoClanWindow::SetTitle(const std::string& text) {
  OnlineWindowBase::SetTitle(text);
  // Set after the base call, so this size holds whatever the base did with the label.
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

void NoClanWindow::OnCreateClicked() {
  WindowHelpers::ShowClanWindow32();
  CloseWithResult(std::nullopt);
}

void NoClanWindow::OnFindClicked() {
  WindowHelpers::ShowClanWindow36();
  // The search window is asked for first, then this one closes with no result, so its opener is
  // told of no choice.
  CloseWithResult(std::nullopt);
}

}  // namespace riposte
