/*
 * Builds the window and row templates in code, fills a window with rows from the document and
 * drives its scroll position by time. Creating a window registers the templates first; opening
 * then reads the document, adds the rows and joins the window stack. Each update moves the
 * position until it reaches the bottom, which takes the same closing path as the button and the
 * back key. Flags for opened and closed make both steps happen once.
 */
#include "ui/prefab_kit.h"
#include "ui/windows/scrolling_text_window.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <optional>

#include "device/resources.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "storage/file_util.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

constexpr float kScrollingTextWindowWidth = 1000.0f;
constexpr float kHeight = 620.0f;
// The strip at the bottom the close button stands in.
constexpr float kCloseStrip = 70.0f;

// Room above each row for its title: the row's own height is its body's (and the gap below the
// title), so the title hangs over the row, in the spacing the layout leaves between rows. Tall
// enough for the title at the largest language size.
constexpr float kTitleRoom = 80.0f;

// A label anchored to the row's top; `pivotY` 0 puts the rect above its position, 1 below it.
engine::Ref<LabelAlias> MakeLabel(engine::GameObject& parent, const char* name, int size, float pivotY, float height,
                                  engine::TextAnchor alignment) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin({0.5f, 1.0f});
  rect->set_anchorMax({0.5f, 1.0f});
  rect->set_pivot({0.5f, pivotY});
  rect->set_sizeDelta({kScrollingTextWindowWidth - 80.0f, height});
  rect->set_anchoredPosition({0.0f, 0.0f});
  auto label = go->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->SetBaseFontSize(size);
  label->set_color(engine::Color::white());
  label->set_alignment(alignment);
  // Labels take no pointer hits, so presses and drags reach the graphics behind them.
  label->set_raycastTarget(false);
  return label;
}

// The title's text stands on the row's top edge and the body starts below it (TextRow::Set
// moves the body down by the sizes' difference), so a heading never covers its body.
void BuildRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(
      {kScrollingTextWindowWidth - 80.0f, 120.0f});
  auto row = root.AddComponent<TextRow>();
  // Both labels sit on the row's top edge: pivot 0 makes the title grow upwards from it, pivot 1
  // makes the body hang down.
  row->titleLabel = MakeLabel(root, "Title", 34, 0.0f, kTitleRoom, engine::TextAnchor::LowerCenter);
  row->bodyLabel = MakeLabel(root, "Body", 24, 1.0f, 200.0f, engine::TextAnchor::UpperCenter);
  row->layoutElement = root.AddComponent<engine::LayoutElement>();
}

void ScrollingTextWindowBuildWindow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kScrollingTextWindowWidth, kHeight});
  auto window = root.AddComponent<ScrollingTextWindow>();
  // Opaque: the texts of the window it opens over never show through its own.
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.05f, 0.06f, 0.12f, 1.0f));
  auto view = engine::GameObject::CreateWith<engine::RectTransform>("View", root.transform());
  auto viewRect = view->GetComponent<engine::RectTransform>();
  // The rows scroll above the strip of the close button.
  viewRect->set_sizeDelta({kScrollingTextWindowWidth - 40.0f, kHeight - 40.0f - kCloseStrip});
  // The view is 510 high (620 - 40 - 70) and raised by 35, so it spans -220 to 290 in a window
  // spanning -310 to 310.
  viewRect->set_anchoredPosition({0.0f, kCloseStrip / 2.0f});
  // The mask needs a graphic on its own object to cut the rows to; this one is almost transparent
  // and the mask does not draw it.
  view->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.01f));
  view->AddComponent<engine::Mask>()->set_showMaskGraphic(false);
  auto content = engine::GameObject::CreateWith<engine::RectTransform>("Rows", view->transform());
  auto contentRect = content->GetComponent<engine::RectTransform>();
  // Anchors and pivot at the top keep the first row in place while the fitter grows the content
  // downwards.
  contentRect->set_anchorMin({0.5f, 1.0f});
  contentRect->set_anchorMax({0.5f, 1.0f});
  contentRect->set_pivot({0.5f, 1.0f});
  contentRect->set_sizeDelta({kScrollingTextWindowWidth - 80.0f, 0.0f});
  auto layout = content->AddComponent<engine::VerticalLayoutGroup>();
  // Gives 110 between rows: 30 of gap and 80 for the next title. The top padding gives the first
  // title the same 80, as no spacing comes before the first row.
  layout->set_spacing(30.0f + kTitleRoom);
  layout->set_padding(engine::RectOffset(0, 0, static_cast<int>(kTitleRoom), 0));
  // Row heights come from the minimum height that TextRow::Set puts on each layout element,
  // without stretching rows to fill spare space.
  layout->set_childControlHeight(true);
  layout->set_childForceExpandHeight(false);
  auto fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->set_verticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto scroll = view->AddComponent<engine::ScrollRect>();
  scroll->set_content(contentRect);
  scroll->set_viewport(viewRect);
  scroll->set_horizontal(false);
  window->scrollView = scroll;
  window->rowsParent = content->transform();
  window->rowTemplate = engine::Resources::Load<engine::GameObject>(ScrollingTextWindow::kRowPrefabPath)
                            ->GetComponent<TextRow>();
  // A pointer closes it as the back key does, without waiting for the end.
  auto close = engine::GameObject::CreateWith<engine::RectTransform>(ScrollingTextWindow::kCloseName, root.transform());
  auto closeRect = close->GetComponent<engine::RectTransform>();
  // The button's centre lies at x 376 and y -255 (-310 + 20 + 35). At 56 high it spans -283 to
  // -227, just below the view's lower edge at -220.
  closeRect->set_sizeDelta({200.0f, 56.0f});
  closeRect->set_anchoredPosition(
      {kScrollingTextWindowWidth / 2.0f - 124.0f, -kHeight / 2.0f + 20.0f + kCloseStrip / 2.0f});
  auto plate = close->AddComponent<engine::Image>();
  plate->set_color(engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  auto button = close->AddComponent<engine::Button>();
  button->set_targetGraphic(plate);
  button->onClick().AddListener(window.get(), &ScrollingTextWindow::Close);
  auto caption = MakeLabel(*close, "Caption", 26, 0.5f, 56.0f, engine::TextAnchor::MiddleCenter);
  auto captionRect = caption->GetComponent<engine::RectTransform>();
  // MakeLabel anchors to the top edge; the caption has to be centred on its button instead.
  captionRect->set_anchorMin({0.5f, 0.5f});
  captionRect->set_anchorMax({0.5f, 0.5f});
  captionRect->set_sizeDelta({190.0f, 56.0f});
  caption->SetAlias(ScrollingTextWindow::kCloseCaption);
}

}  // namespace

void TextRow::Set(const std::string& title, const std::string& body) {
  // Both labels are needed, as the body's place is worked out from the two font sizes.
  if (!titleLabel || !bodyLabel) return;
  titleLabel->SetText(title);
  bodyLabel->SetText(body);
  titleLabel->SetBaseFontSize(titleLabel->GetBaseFontSize());
  bodyLabel->SetBaseFontSize(bodyLabel->GetBaseFontSize());
  // Read only after the base sizes are applied again, so the difference uses the sizes the labels
  // now have.
  const float t = static_cast<float>(titleLabel->fontSize());
  const float b = static_cast<float>(bodyLabel->fontSize());
  auto bodyTransform = bodyLabel->transform();
  engine::Vector3 p = bodyTransform->localPosition();
  // With sizes 34 and 24 the body is placed 10 below the title's position.
  p.y = titleLabel->transform()->localPosition().y - (t - b);
  bodyTransform->set_localPosition(p);
  // The shift is added to the height so the moved body does not run into the next row: a body of
  // 200 with a shift of 10 reserves 210.
  if (layoutElement) layoutElement->set_minHeight(bodyLabel->preferredHeight() + std::fabs(t - b));
}

void ScrollingTextWindow::RegisterPrefab() {
  // The row template is registered before the window's, whose builder loads it. The checks make
  // repeated calls harmless to an existing registration.
  if (!engine::Prefabs::IsRegistered(kRowPrefabPath)) engine::Prefabs::Register(kRowPrefabPath, "TextRow", BuildRow);
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kObjectName, ScrollingTextWindowBuildWindow);
}

engine::Ref<ScrollingTextWindow> ScrollingTextWindow::Create(std::function<void()> closedCallback) {
  RegisterPrefab();
  engine::Ref<engine::Transform> parent;
  // Without a UI root the parent stays null and the window is created outside the window layer.
  if (UiRoot* root = UiRoot::Existing()) parent = root->get_WindowParent();
  auto object = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(kPrefabPath), parent, false);
  if (!object) return nullptr;
  auto window = object->GetComponent<ScrollingTextWindow>();
  if (window) window->closedCallback = std::move(closedCallback);
  return window;
}

std::string ScrollingTextWindow::DocumentPath() {
  const auto language = Localization::CurrentLanguage();
  // With no current language the common file is used, as for every language other than the one
  // with its own file.
  const bool own = language && language->Code == kFileLanguage;
  return std::string(kDocumentFolder) + (own ? kLanguageFileName : kFileName);
}

std::vector<ScrollingTextWindow::RowText> ScrollingTextWindow::ReadRows(std::string_view text) {
  std::string problem;
  auto rows = ScrollingTextDocument::Read(text, &problem);
  // A problem does not always mean no rows: a document over the cap is logged and its first 200
  // rows are still returned.
  if (!problem.empty()) Log::Error("The scrolling text document: " + problem);
  return rows;
}

void ScrollingTextWindow::Open() {
  // Start calls this too, so without the guard an earlier direct call would lead to doubled rows
  // and a second stack entry.
  if (opened_) return;
  opened_ = true;
  std::optional<std::string> text;
  // A failed read is logged and leaves the text unset; the steps below still run, so the empty
  // window can scroll and close.
  try {
    text = FileUtil::ReadSource(FileUtil::LocateWithCacheOverride(DocumentPath()));
  } catch (const std::exception& error) {
    Log::Error(std::string("The scrolling text document could not be read: ") + error.what());
  }
  if (text && rowsParent && rowTemplate) {
    for (const RowText& row : ReadRows(*text)) {
      auto copy = engine::Object::Instantiate(rowTemplate->gameObject(), rowsParent, false);
      if (auto view = copy ? copy->GetComponent<TextRow>() : nullptr) {
        view->Set(row.title, row.body);
        ++rowCount_;
      }
    }
  }
  SetPosition(1.0f);
  // Close and OnDestroy build the same entry again to remove it, so all three must name the same
  // object and method.
  WindowStack::Instance().Push(WindowStack::Entry::Of(this, &ScrollingTextWindow::OnBack));
}

void ScrollingTextWindow::SetPosition(float position) {
  // The window's own position is the one that counts: Update writes it to the scroll view every
  // frame, overriding a drag.
  position_ = position;
  if (scrollView) scrollView->set_verticalNormalizedPosition(position);
}

void ScrollingTextWindow::Update() {
  if (closed_ || !opened_) return;
  const float dt = engine::Time::deltaTime();
  if (reverseMode) {
    // Held at 1 at the top, and the return skips the end check below, so this mode does not close
    // by itself.
    SetPosition(std::clamp(position_ + fastSpeed * dt, 0.0f, 1.0f));
    return;
  }
  // The position is a fraction of the whole, so the time does not depend on the text's length:
  // from 1 at the default speeds, about 100 seconds slow or 20 fast.
  SetPosition(position_ - (fastMode ? fastSpeed : slowSpeed) * dt);
  if (position_ <= FLT_MIN) Close();
}

void ScrollingTextWindow::Close() {
  if (closed_) return;
  // Set before the callback runs, so a callback that calls Close again returns at once.
  closed_ = true;
  if (WindowStack* stack = WindowStack::Existing()) stack->Remove(WindowStack::Entry::Of(this, &ScrollingTextWindow::OnBack));
  if (closedCallback) {
    // Moved to a local first, so the member is already empty while the callback runs. The window
    // is destroyed only afterwards.
    auto callback = std::move(closedCallback);
    closedCallback = nullptr;
    callback();
  }
  engine::Object::Destroy(gameObject());
}

void ScrollingTextWindow::OnDestroy() {
  // Covers a window destroyed without Close, whose stack entry would otherwise outlive it. The
  // closed callback is not run on this path.
  if (WindowStack* stack = WindowStack::Existing()) stack->Remove(WindowStack::Entry::Of(this, &ScrollingTextWindow::OnBack));
}

std::string ScrollingTextWindow::DumpState() const {
  return "rows=" + engine::FormatInt(rowCount_) + " position=" + engine::FormatFloat(position_);
}

}  // namespace riposte
