/*
 * Builds, fills and lays out the message dialogs. OpenFromArgs copies the arguments into the
 * window before opening it; Refresh then writes the texts and calls LayoutDialog, which derived
 * windows can replace. The standard layout works outwards from the measured height of the body
 * text: title above, buttons below, panel around them. One variant scrolls a long text instead and
 * can hold its buttons back until the end is near; another closes itself when the offline event
 * fires.
 */
#include "ui/windows/dialog_window.h"

#include <algorithm>

#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_hosts.h"
#include "ui/ui_palette.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

engine::Event<>* OfflineEvent() {
  return UiHosts::Current().offlineEvent;
}

// The dialog's panel, text column and font sizes in layout units.
constexpr float kPanelWidth = 2400.0f;
constexpr float kPanelHeight = 1000.0f;
// The least room the panel keeps around a longer text's title and buttons.
constexpr float kPanelMargin = 40.0f;
constexpr float kTextWidth = 2200.0f;
constexpr int kBodyFontSize = 90;
constexpr int kCaptionFontSize = 56;

// A missing button or rectangle counts as width 0, so the row arithmetic in LayoutBody needs no
// special cases.
float Width(const engine::Ref<WindowButton>& button) {
  if (!button) return 0.0f;
  auto rect = button->gameObject()->GetComponent<engine::RectTransform>();
  return rect ? rect->rect().width : 0.0f;
}

void SetX(const engine::Ref<engine::Transform>& t, float x) {
  engine::Vector3 p = t->localPosition();
  p.x = x;
  t->set_localPosition(p);
}

void SetY(const engine::Ref<engine::Transform>& t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

engine::Ref<engine::RectTransform> DialogWindowRectOf(const engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// The prefab of a dialog: body with its label, title, two buttons and a checkbox row, in the
// window layout's units (the root scales them to the screen).
template <class T>
void BuildDialog(engine::GameObject& root) {
  auto window = root.AddComponent<T>();
  DialogWindow::BuildParts(root, *window);
}

}  // namespace

// Fills in the window's references while it creates the objects, so the layout methods find their
// parts. Sizes are in layout units; the root's scale turns them into screen units.
void DialogWindow::BuildParts(engine::GameObject& root, DialogWindow& built) {
  engine::Ref<DialogWindow> window(&built);
  constexpr float kScale = WindowBase::kLayoutScale;
  auto make = [](const char* name, engine::GameObject& parent, float w, float h) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
    go->GetComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(w, h));
    return go;
  };
  auto label = [](const engine::Ref<engine::GameObject>& go, int size) {
    auto text = go->AddComponent<LabelAlias>();
    text->SetBaseFontSize(size);
    text->set_fontSize(size);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    return text;
  };
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.transform()->set_localScale({kScale, kScale, 1.0f});
  window->scale = kScale;
  // The dimmed screen, then a dark panel under the texts, so light texts read on it.
  auto dim = make(WindowBase::kBackgroundName, root, 1280.0f / kScale, 720.0f / kScale);
  // The size was divided by the root's scale, so on the scaled root it covers 1280 by 720. As a
  // raycast target the image takes pointer hits that would otherwise reach what lies beneath.
  auto dimImage = dim->AddComponent<engine::Image>();
  dimImage->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  dimImage->set_raycastTarget(true);
  window->background = dim;
  auto panel = make("Panel", root, kPanelWidth, kPanelHeight);
  panel->AddComponent<engine::Image>()->set_color(UiPalette::PanelColor());
  window->panel = panel->GetComponent<engine::RectTransform>();
  auto body = make("Body", root, kTextWidth, 300.0f);
  window->body = body;
  window->bodyLabel = label(make("BodyText", *body, kTextWidth, 300.0f), kBodyFontSize);
  // The title's font is 152 units, about 180 a line: a long title takes a second line, which
  // grows upwards from where the layout puts the first.
  auto titleObject = make("Title", root, kTextWidth, 400.0f);
  titleObject->GetComponent<engine::RectTransform>()->set_pivot(engine::Vector2(0.5f, 0.0f));
  window->titleLabel = label(titleObject, 152);
  window->titleLabel->set_alignment(engine::TextAnchor::LowerCenter);
  window->titleLabel->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  // Both buttons are built alike; the address of the slot tells which name to use.
  for (auto* slot : {&window->firstButton, &window->secondButton}) {
    auto go = make(slot == &window->firstButton ? "FirstButton" : "SecondButton", root, 360.0f, 120.0f);
    auto plate = go->AddComponent<engine::Image>();
    plate->set_color(UiPalette::ButtonColor());
    *slot = go->AddComponent<WindowButton>();
    (*slot)->set_targetGraphic(plate);
    (*slot)->caption = label(make("Caption", *go, 340.0f, 110.0f), kCaptionFontSize);
  }
  // A child of the body, so LayoutCheckbox places it relative to the body's position, not the
  // root's.
  window->checkbox = make("Checkbox", *body, 80.0f, 80.0f)->AddComponent<engine::Toggle>();
  window->checkboxLabel = make("CheckboxLabel", *body, 600.0f, 80.0f)->AddComponent<LabelAlias>();
}

void DialogWindow::OpenFromArgs(const std::any& args) {
  // any_cast matches the exact stored type and does not see a derived type as its base, so the
  // derived arguments need a second attempt. Their pointer then converts to the base.
  const DialogArgs* a = std::any_cast<DialogArgs>(&args);
  if (a == nullptr) a = std::any_cast<Dialog41Args>(&args);
  if (a != nullptr) {
    title = a->title;
    titleIsAlias = a->titleIsAlias;
    firstCaptionIsAlias = a->firstCaptionIsAlias;
    firstButtonStyle = a->firstButtonStyle;
    secondCaptionIsAlias = a->secondCaptionIsAlias;
    secondButtonStyle = a->secondButtonStyle;
    callback = a->callback;
    bodyText = a->body;
    bodyIsAlias = a->bodyIsAlias;
    bodyIsLiteral = a->bodyIsLiteral;
    checkboxShown = a->checkboxShown;
    checkboxChecked = a->checkboxChecked;
    checkboxLabelText = a->checkboxLabelText;
    Open(a->title, a->firstCaption, a->secondCaption, a->buttonMode);
  } else {
    // Arguments of another type still open the window, with the captions it already has and button
    // mode 0.
    Open("", firstCaption, secondCaption, 0);
  }
  // A message box is often opened by an answer late in a frame: it shows its texts at once.
  FillBeforeDrawn();
}

// The order matters: the texts are set first because the layout measures them, and the checkbox is
// switched on or off first because PlaceElements asks whether it is active.
void DialogWindow::Refresh() {
  WindowBase::Refresh();
  if (bodyLabel) {
    if (bodyIsLiteral) {
      bodyLabel->SetLiteral(bodyText);
    } else if (bodyIsAlias) {
      bodyLabel->SetAlias(bodyText);
    } else {
      bodyLabel->SetText(bodyText);
    }
  }
  if (checkbox) checkbox->gameObject()->SetActive(checkboxShown);
  if (checkboxLabel) checkboxLabel->gameObject()->SetActive(checkboxShown);
  if (checkboxShown) LayoutCheckbox(checkboxChecked, checkboxLabelText);
  LayoutDialog();
}

void DialogWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  WindowBase::SetupButton(button, kind);
  if (!button) return;
  // Runs after the base setup so that the dialog's own style stays. Kinds other than 1 and 2 get
  // style 1.
  button->SetStyle(kind == 1 ? firstButtonStyle : kind == 2 ? secondButtonStyle : 1);
}

void DialogWindow::SetBodyFontSize(int size) {
  bodySizedByCaller_ = true;
  if (bodyLabel) bodyLabel->SetBaseFontSize(size);
}

// PlaceElements reads the body height that LayoutBody has just set, so the two cannot be swapped.
void DialogWindow::LayoutDialog() {
  LayoutBody();
  PlaceElements();
}

// Mode 1 shows the first button, 2 the second and 3 both. The row is the buttons plus 60 units for
// each gap, and the dialog's width is that row held between 1100 and 1680: one button 360 wide
// asks for 480 and gets 1100.
void DialogWindow::LayoutBody() {
  const float a = Width(firstButton);
  const float b = Width(secondButton);
  float row = 60.0f;
  if (buttonMode == 1) row = a + 120.0f;
  if (buttonMode == 2) row = b + 120.0f;
  if (buttonMode == 3) row = a + b + 180.0f;
  dialogWidth = std::clamp(row, 1100.0f, 1680.0f);
  if (buttonMode == 1 && firstButton) SetX(firstButton->transform(), 0.0f);
  if (buttonMode == 2 && secondButton) SetX(secondButton->transform(), 0.0f);
  if (buttonMode == 3 && firstButton && secondButton) {
    const float w = dialogWidth;
    // The room left over is split into three equal gaps, with the second button on the left. Two
    // buttons of 360 in a width of 1100 leave gaps of about 126.7 and stand at about -243.3 and
    // 243.3.
    const float g = (w - a - b) / 3.0f;
    SetX(secondButton->transform(), -w / 2.0f + g + b / 2.0f);
    SetX(firstButton->transform(), -w / 2.0f + 2.0f * g + b + a / 2.0f);
  }
  if (auto rect = GetBodyRect(); rect && bodyLabel) {
    const float height = bodyLabel->preferredHeight();
    rect->set_sizeDelta(engine::Vector2(rect->sizeDelta().x, height));
    // The text's own box grows with it: a third line would otherwise be cut off.
    if (auto text = bodyLabel->rectTransform(); text && text->sizeDelta().y < height) {
      text->set_sizeDelta(engine::Vector2(text->sizeDelta().x, height));
    }
  }
}

// Places the parts by the body's half height plus 160. A body 300 high gives f = 310: the title's
// bottom is at 290 and the buttons' centre at -330, or -350 with an active checkbox, which needs a
// little more room.
void DialogWindow::PlaceElements() {
  auto rect = GetBodyRect();
  const float h = rect ? rect->rect().height : 0.0f;
  const float f = h / 2.0f + 160.0f;
  const float e = checkbox && checkbox->gameObject()->activeSelf() ? -20.0f : 0.0f;
  if (topObject && bottomObject) {
    SetY(topObject, f + 80.0f);
    SetY(bottomObject, -120.0f - f + e);
  }
  if (titleLabel) SetY(titleLabel->transform(), f - 20.0f);
  if (firstButton) SetY(firstButton->transform(), -20.0f - f + e);
  if (secondButton) SetY(secondButton->transform(), -20.0f - f + e);
  FitPanel(f - 20.0f, -20.0f - f + e);
}

// The panel keeps its standard height unless title or buttons reach past it. With the title's
// bottom at 290 and 180 high, the top is 290 + 180 + 40 = 510 instead of 500. Buttons 120 high at
// -330 reach -430 with the margin, so the bottom stays at -500, and the panel becomes 1010 high
// with its centre at 5, if the screen has room.
void DialogWindow::FitPanel(float titleBottom, float buttonsCentre) {
  if (!panel) return;
  // The title grows upwards from its bottom, a line or more; the buttons hang below the body.
  const float title = titleLabel && titleLabel->gameObject()->activeSelf() && !titleLabel->text().empty()
                          ? titleLabel->preferredHeight()
                          : 0.0f;
  float buttons = 0.0f;
  for (const auto& button : {firstButton, secondButton}) {
    // Hidden buttons do not count; of the visible ones the taller decides.
    if (auto rect = button && button->gameObject()->activeSelf() ? DialogWindowRectOf(button.get())
                                                                 : nullptr)
      buttons = std::max(buttons, rect->rect().height / 2.0f);
  }
  const float top = std::max(kPanelHeight / 2.0f, titleBottom + title + kPanelMargin);
  const float bottom = std::min(-kPanelHeight / 2.0f, buttonsCentre - buttons - kPanelMargin);
  // No higher than the screen it dims.
  const auto screen = background ? background->GetComponent<engine::RectTransform>() : nullptr;
  const float room = screen ? screen->rect().height : top - bottom;
  const float height = std::min(top - bottom, room);
  panel->set_sizeDelta(engine::Vector2(panel->sizeDelta().x, height));
  // Centres the panel between its edges, but not past the screen. The height is never more than
  // the room, so the lower bound cannot exceed the upper one, as std::clamp requires; with no room
  // to spare both are 0.
  SetY(panel->transform(), std::clamp((top + bottom) / 2.0f, -(room - height) / 2.0f, (room - height) / 2.0f));
}

void DialogWindow::LayoutCheckbox(bool checked, const std::string& labelText) {
  if (!checkbox) return;
  auto boxRect = DialogWindowRectOf(checkbox.get());
  const float c = boxRect ? boxRect->rect().height : 0.0f;
  const float p = bodyLabel ? bodyLabel->preferredHeight() : 0.0f;
  if (placeCheckboxRow) {
    // Puts the box right under the text, measured from the body's centre: text 200 high and a box
    // of 80 give -140, and the label sits 5 lower at -145.
    SetY(checkbox->transform(), -p / 2.0f - c / 2.0f);
    if (bodyLabel) SetY(bodyLabel->transform(), bodyLabel->transform()->localPosition().y + c / 4.0f);
    if (checkboxLabel) SetY(checkboxLabel->transform(), checkbox->transform()->localPosition().y - 5.0f);
  }
  // The initial state is set before the listener, so it never reaches the callback.
  checkbox->SetIsOnWithoutNotify(checked);
  // This method runs again on a refresh. Removing the listener first keeps it registered once, so
  // one toggle gives one callback.
  checkbox->onValueChanged().RemoveListener(this, &DialogWindow::OnCheckboxChanged);
  checkbox->onValueChanged().AddListener(this, &DialogWindow::OnCheckboxChanged);
  if (checkboxLabel) {
    checkboxLabel->SetBaseFontSize(103);
    checkboxLabel->set_color(UiPalette::CheckboxLabelColor());
    checkboxLabel->SetAlias(labelText);
    if (centreCheckboxRow) {
      // Centres box and label as a pair. With a label 400 wide and a box of 80, the box is centred
      // at -200 and the label at 40, so together they span -240 to 240.
      const float l = checkboxLabel->preferredWidth();
      SetX(checkbox->transform(), -l / 2.0f);
      SetX(checkboxLabel->transform(), boxRect ? boxRect->rect().width / 2.0f : 0.0f);
    }
  }
}

void DialogWindow::OnCheckboxChanged(bool checked) {
  // Reports a toggle through the dialog's result callback, as 3 when checked and 4 when unchecked.
  if (callback) callback(WindowResult(checked ? 3 : 4));
}

// The prefab and the window type are registered separately, each behind its own test, so calling
// this again does not register them twice.
void DialogWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) { BuildDialog<DialogWindow>(root); });
  }
  if (UiRoot::TypeNameOf(typeid(DialogWindow)).empty()) UiRoot::RegisterWindowPrefab<DialogWindow>(kTypeName, kPrefabPath);
}

std::string DialogWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  if (bodyLabel) out += " body=\"" + bodyLabel->GetText() + "\"";
  return out;
}

void ValueDialogWindow::OpenFromArgs(const std::any& args) {
  // LayoutCheckbox reads both flags, so they are set before the base opens the window.
  centreCheckboxRow = true;
  placeCheckboxRow = false;
  DialogWindow::OpenFromArgs(args);
}

// Replaces the standard layout without calling it: the content takes the height of the text, but
// at least that of the viewport. With a viewport of 400, a text of 1000 gives 1000 and shows the
// scroll bar; a text of 300 gives 400 and hides it.
void ValueDialogWindow::LayoutDialog() {
  const float view = viewport ? viewport->rect().height : 0.0f;
  const float text = bodyLabel ? bodyLabel->preferredHeight() : 0.0f;
  contentHeight_ = std::max(view, text);
  if (content) content->set_sizeDelta(engine::Vector2(content->sizeDelta().x, contentHeight_));
  const bool overflows = Overflows();
  if (scrollBar) scrollBar->gameObject()->SetActive(overflows);
  ApplyScroll();
}

bool ValueDialogWindow::Overflows() const {
  const float view = viewport ? viewport->rect().height : 0.0f;
  // The small margin keeps rounding differences from counting as overflow.
  return contentHeight_ >= view + 0.01f;
}

// The distance is in layout units and is turned into a share of the hidden height: 150 with 600
// hidden moves the bar by 0.25. The overflow test also guarantees that the range divided by is
// above 0.
void ValueDialogWindow::Scroll(float delta) {
  if (!Overflows() || delta == 0.0f || !scrollBar) return;
  const float view = viewport ? viewport->rect().height : 0.0f;
  const float range = contentHeight_ - view;
  scrollBar->set_normalizedValue(std::clamp(scrollBar->normalizedValue() + delta / range, 0.0f, 1.0f));
  ApplyScroll();
}

void ValueDialogWindow::ApplyScroll() {
  const float view = viewport ? viewport->rect().height : 0.0f;
  const bool overflows = Overflows();
  const float value = overflows && scrollBar ? scrollBar->normalizedValue() : 0.0f;
  // Moves the content up by the part scrolled past: 600 hidden at a bar value of 0.25 gives 150.
  if (content) SetY(content, (contentHeight_ - view) * value);
  if (!scrollGate) return;
  // With the gate on, the buttons open when the text fits or when less than minRemaining is still
  // below the view. In the same example 450 remains. With the gate off, their state is left alone.
  const bool open = !overflows || (contentHeight_ - view) * (1.0f - value) < minRemaining;
  for (const auto& button : {firstButton, secondButton}) {
    if (button) button->set_interactable(open);
  }
}

void ValueDialogWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) {
      BuildDialog<ValueDialogWindow>(root);
      auto window = root.GetComponent<ValueDialogWindow>();
      auto view = engine::GameObject::CreateWith<engine::RectTransform>("Viewport", window->body->transform());
      window->viewport = view->GetComponent<engine::RectTransform>();
      window->viewport->set_sizeDelta(engine::Vector2(1000.0f, 400.0f));
      auto content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
      window->content = content->GetComponent<engine::RectTransform>();
      // The text moves under the content, so that ApplyScroll carries it along; false keeps its
      // local position and scale.
      window->bodyLabel->transform()->SetParent(content->transform(), false);
      auto bar = engine::GameObject::CreateWith<engine::RectTransform>("ScrollBar", root.transform());
      window->scrollBar = bar->AddComponent<engine::Slider>();
    });
  }
  if (UiRoot::TypeNameOf(typeid(ValueDialogWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<ValueDialogWindow>(kTypeName, kPrefabPath);
  }
}

void OnlineDialogWindow::OpenFromArgs(const std::any& args) {
  DialogWindow::OpenFromArgs(args);
  // The event is remembered as well as subscribed to, so opening again does not subscribe twice.
  if (engine::Event<>* event = OfflineEvent(); event && !subscribed_) {
    event->Add(this, &OnlineDialogWindow::OnWentOffline);
    subscribed_ = event;
  }
}

void OnlineDialogWindow::TearDown() {
  // Unsubscribes from the remembered event, not from whatever the hosts hold by now, and does so
  // before the base tears down, so no offline call reaches a window already taken apart.
  if (subscribed_) {
    subscribed_->Remove(this, &OnlineDialogWindow::OnWentOffline);
    subscribed_ = nullptr;
  }
  DialogWindow::TearDown();
}

void OnlineDialogWindow::OnWentOffline() {
  // Closes without a result, and leaves a window that is already closed alone.
  if (!get_IsClosed()) RequestClose(std::nullopt);
}

void OnlineDialogWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName,
                              [](engine::GameObject& root) { BuildDialog<OnlineDialogWindow>(root); });
  }
  if (UiRoot::TypeNameOf(typeid(OnlineDialogWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<OnlineDialogWindow>(kTypeName, kPrefabPath);
  }
}

}  // namespace riposte
