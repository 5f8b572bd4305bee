// The report panel: a small overlay on a canvas of its own with the send button, the sending
// area that shows the header of the report going out, and the marker of a report with
// exceptions. It sits in the bottom-right corner, low in the middle on the hub and the fight.
#include "core/screens/screen_manager.h"
#include "device/resources.h"
#include "rules/game_rules.h"
#include "services/support_manager.h"
#include "ui/prefab_kit.h"
#include "ui/windows/window_manager.h"
#include "platform/ui/canvas.h"

namespace riposte {
namespace {

using engine::Ref;
using engine::Vector2;

constexpr int kSortingOrder = 31000;
constexpr Vector2 kPanelSize{240.0f, 96.0f};
// The screens that take the lower-middle place.
constexpr int kHubScreen = 2;
constexpr int kFightScreen = 5;

using prefab_kit::Stretched;

// Wrapping with truncation cuts a long text at the label's rectangle, so it cannot spill over the
// button or the marker. With raycasts off a label takes no pointer hits, so a press on the
// caption, which covers the whole button, falls on the plate under it.
Ref<engine::Text> SupportPanelLabel(engine::GameObject& object, int size,
                                    engine::TextAnchor alignment) {
  auto text = object.AddComponent<engine::Text>();
  text->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  text->set_fontSize(size);
  text->set_color(engine::Color::white());
  text->set_alignment(alignment);
  text->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->set_verticalOverflow(engine::VerticalWrapMode::Truncate);
  text->set_raycastTarget(false);
  return text;
}

}  // namespace

// Fills the panel's object fields, which are empty refs until then; the other methods here test
// them before use for that reason. The canvas is parented to the host object, so it shares the
// host's lifetime.
void SupportManager::BuildPanel() {
  auto canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("SupportCanvas", gameObject()->transform());
  auto canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(kSortingOrder);

  panel_ = engine::GameObject::CreateWith<engine::RectTransform>("SupportPanel", canvasObject->transform());
  layout_ = engine::RefCast<engine::RectTransform>(panel_->transform());
  layout_->set_sizeDelta(kPanelSize);

  // The pairs are fractions of the parent, here 240 by 96: the sending area takes the height from
  // 0.42 up (about 40 to 96), the button the lower left 0.8 by 0.4 (192 by about 38), the marker
  // the space to its right from 0.84. Change them together, as nothing else keeps the three apart.
  auto sending = Stretched("Sending", *panel_, {0.0f, 0.42f}, {1.0f, 1.0f}, 2.0f);
  sending->AddComponent<engine::Image>()->set_color(engine::Color(0.05f, 0.08f, 0.16f, 0.92f));
  auto info = Stretched("Info", *sending, {0.0f, 0.0f}, {1.0f, 1.0f}, 4.0f);
  infoLabel_ = SupportPanelLabel(*info, 11, engine::TextAnchor::UpperLeft);
  sendingArea_ = sending;

  auto button = Stretched("SendButton", *panel_, {0.0f, 0.0f}, {0.8f, 0.4f}, 2.0f);
  buttonPlate_ = button->AddComponent<engine::Image>();
  buttonPlate_->set_color(engine::Color(0.12f, 0.35f, 0.6f, 1.0f));
  sendButton_ = button->AddComponent<engine::Button>();
  sendButton_->set_targetGraphic(buttonPlate_);
  sendButton_->onClick().RemoveAllListeners();
  // The listener tests its Ref at each press, so a press does not call into a component that is
  // gone.
  engine::Ref<SupportManager> self(this);
  sendButton_->onClick().AddListener([self] {
    if (self) self->OnSendClicked();
  });
  auto caption = Stretched("Caption", *button, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
  SupportPanelLabel(*caption, 14, engine::TextAnchor::MiddleCenter)
      ->set_text(SupportReportNames::kButtonCaption);

  errorMarkerObject_ = Stretched("ErrorMarker", *panel_, {0.84f, 0.04f}, {0.98f, 0.36f}, 0.0f);
  errorMarkerObject_->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.12f, 0.1f, 1.0f));

  infoLabel_->set_text("");
  sendingArea_->SetActive(false);
  errorMarkerObject_->SetActive(false);
  Place(SupportPanelPlacement::Corner);
}

// The choice is stored before the layout test, so Placement() answers even without a panel. Equal
// minimum and maximum anchors pin the panel to one point of the canvas without stretching it.
void SupportManager::Place(SupportPanelPlacement placement) {
  placement_ = placement;
  if (!layout_) return;
  if (placement == SupportPanelPlacement::Corner) {
    layout_->set_anchorMin({1.0f, 0.0f});
    layout_->set_anchorMax({1.0f, 0.0f});
    layout_->set_pivot({1.0f, 0.0f});
  } else {
    // Pivot 0.5 centres the panel on 43% of the canvas width: at a width of 1000 the centre is at
    // 430 and the 240 wide panel spans 310 to 550.
    layout_->set_anchorMin({0.43f, 0.0f});
    layout_->set_anchorMax({0.43f, 0.0f});
    layout_->set_pivot({0.5f, 0.0f});
  }
  layout_->set_anchoredPosition3D({0.0f, 0.0f, 0.0f});
}

// The first two events are keyed by this, the third by a token. Unsubscribe has to undo all three
// before the component goes, since the first two hold a plain pointer to it.
void SupportManager::Subscribe() {
  ScreenManager::Instance().ScreenChanged.Add(this, &SupportManager::OnScreenChanged);
  WindowManager::Instance().TopWindowChanged().Add(this, &SupportManager::OnTopWindowChanged);
  engine::Ref<SupportManager> self(this);
  fightResultToken_ = GameRules::AddFightResultApplied([self] {
    if (self) self->OnFightResultApplied();
  });
}

void SupportManager::Unsubscribe() {
  if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.RemoveAll(this);
  if (WindowManager* windows = WindowManager::Existing()) windows->TopWindowChanged().RemoveAll(this);
  // Zero stands for no subscription, so a second call skips the removal.
  if (fightResultToken_ != 0) GameRules::RemoveFightResultApplied(fightResultToken_);
  fightResultToken_ = 0;
}

void SupportManager::OnScreenChanged(int id) {
  // Remembered because the window and fight result handlers need it later: on screen 5 an opening
  // window moves the panel to the corner, and when no window is left this id brings it back to the
  // lower middle.
  screenId_ = id;
  Place(id == kFightScreen || id == kHubScreen ? SupportPanelPlacement::LowerMiddle : SupportPanelPlacement::Corner);
}

void SupportManager::OnTopWindowChanged(const engine::Ref<engine::MonoBehaviour>& window) {
  if (window) {
    Place(SupportPanelPlacement::Corner);
  } else {
    OnScreenChanged(screenId_);
  }
}

void SupportManager::OnFightResultApplied() {
  if (screenId_ == kFightScreen) Place(SupportPanelPlacement::Corner);
}

void SupportManager::SetSendButtonState(bool visible, bool interactable) {
  if (!sendButton_) return;
  sendButton_->gameObject()->SetActive(visible);
  sendButton_->set_interactable(interactable);
  // The plate's colour is read back and only its alpha changed, so the tint set in BuildPanel
  // stays.
  engine::Color colour = buttonPlate_->color();
  colour.a = interactable ? 1.0f : 0.5f;
  buttonPlate_->set_color(colour);
}

void SupportManager::SetVisible(bool visible) {
  if (panel_) panel_->SetActive(visible);
}

// Reads the send button's own flag, not the panel's: after SetVisible(false) it can still be true.
// PanelShown answers for the whole panel.
bool SupportManager::IsPanelVisible() const { return sendButton_ && sendButton_->gameObject()->activeSelf(); }

bool SupportManager::ButtonInteractable() const { return sendButton_ && sendButton_->interactable(); }

bool SupportManager::PanelShown() const { return panel_ && panel_->activeSelf(); }

bool SupportManager::ErrorMarkerShown() const { return errorMarkerObject_ && errorMarkerObject_->activeSelf(); }

bool SupportManager::SendingShown() const { return sendingArea_ && sendingArea_->activeSelf(); }

}  // namespace riposte
