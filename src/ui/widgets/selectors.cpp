/*
 * Runs label controls that select entries, cycle options or step values, and boxes that fit their
 * height to their text. A selector listens for text changes while enabled and moves its arrows to
 * the new edges; steps report through the callbacks the owner sets and end with a nudge of one
 * arrow. An info box needs Setup before SetContent, because Setup records the line spacing that
 * SetContent scales. A pop-up is spawned through Show and then counts itself down in Update.
 */
#include "ui/widgets/selectors.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/tween/shortcuts.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

engine::RectTransform* SelectorsRectOf(const engine::Ref<engine::Transform>& t) {
  return dynamic_cast<engine::RectTransform*>(t.get());
}

void SelectorsSetLocalX(const engine::Ref<engine::Transform>& t, float x) {
  if (!t) return;
  engine::Vector3 p = t->localPosition();
  p.x = x;
  t->set_localPosition(p);
}

void NudgeScale(const engine::Ref<engine::Transform>& t, float scale, bool flash) {
  if (!t) return;
  auto tween = engine::tween::DOScale(t, scale, SelectorControl::kNudgeSeconds);
  // Two yoyo loops go out to the scale and back to the starting one, 0.08 s each way.
  tween->SetLoops(2, engine::tween::LoopType::Yoyo);
  if (flash) tween->SetEase(engine::tween::Ease::InOutFlash);
}

}  // namespace

std::function<bool(const ControlEntry&)> EntryControl::HasId(int32_t id) {
  // Captures the id by value, so the predicate does not depend on any control staying alive.
  return [id](const ControlEntry& entry) { return entry.id == id; };
}

void EntryControl::SelectById(int32_t id) {
  lookup.id = id;
  const auto at = std::find_if(entries.begin(), entries.end(),
                               [this](const ControlEntry& entry) { return lookup.HasId(entry); });
  // An unknown id leaves the current selection as it was and raises no event.
  if (at == entries.end()) return;
  selected_ = static_cast<int32_t>(at - entries.begin());
  event3_.Invoke();
}

const ControlEntry* EntryControl::Selected() const {
  // The range is checked on each call because entries is public and may have shrunk since the
  // selection. The pointer is good until entries changes.
  if (selected_ < 0 || static_cast<std::size_t>(selected_) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(selected_)];
}

void EntryControl::Show() {
  if (target) target->SetActive(true);
  event1_.Invoke();
}

void EntryControl::Hide() {
  if (target) target->SetActive(false);
  event2_.Invoke();
}

void SelectorControl::SetAlias(const std::string& alias) {
  if (label) label->SetAlias(alias);
}

void SelectorControl::PlaceArrows() {
  auto* rect = label ? SelectorsRectOf(label->transform()) : nullptr;
  // Half the width to either side: a label 120 wide puts the arrows at -60 and 60. Without a rect
  // both go to 0.
  const float half = rect ? rect->rect().width / 2.0f : 0.0f;
  SelectorsSetLocalX(leftArrow, -half);
  SelectorsSetLocalX(rightArrow, half);
}

void SelectorControl::OnEnable() {
  // Registered under this, so OnDisable can remove it by the same key. The direct PlaceArrows call
  // afterwards covers text that changed while the control was disabled.
  if (label) label->TextChanged().Add(this, [this] { PlaceArrows(); });
  PlaceArrows();
}

void SelectorControl::OnDisable() {
  if (label) label->TextChanged().RemoveAll(this);
}

void SelectorControl::Nudge() { NudgeScale(transform(), 1.1f, true); }
void SelectorControl::NudgeLeft() { NudgeScale(leftArrow, 1.2f, false); }
void SelectorControl::NudgeRight() { NudgeScale(rightArrow, 1.2f, false); }

void TextSlot::SetText(const std::string& text) {
  if (label) label->SetText(text);
}

void TextSlot::Clear() { SetText(kPlaceholder); }

void OptionCycler::Step(int32_t delta) {
  const int32_t count = static_cast<int32_t>(options.size());
  if (count == 0) return;
  // Wraps in both directions. With 3 options, index 0 and delta -1 give 2, while index 2 and delta
  // 1 give 0. The second addition of count keeps the result from going negative. The empty list
  // has to return earlier, or this would divide by zero.
  index = ((index + delta + count) % count + count) % count;
  if (optionLabel) optionLabel->SetAlias(options[static_cast<std::size_t>(index)]);
  if (indicator) indicator(index);
  if (delta <= 0) {
    NudgeLeft();
  } else {
    NudgeRight();
  }
}

void ValueStepper::Set(float x) {
  if (setValue) setValue(std::clamp(x, 0.0f, 1.0f));
}

void ValueStepper::Step(float dx) {
  // Without a getter the step starts from 0. The sum is clamped, so 0.95 plus 0.1 gives 1, and the
  // setter and the display receive that same value.
  const float value = std::clamp((getValue ? getValue() : 0.0f) + dx, 0.0f, 1.0f);
  if (setValue) setValue(value);
  if (display) display(value);
  if (dx <= 0.0f) {
    NudgeLeft();
  } else {
    NudgeRight();
  }
}

std::shared_ptr<SeenTexts> SeenTexts::Current() { return UiHosts::Current().seenTexts; }

void SeenBadgeLabel::OnEnable() {
  // The base call comes first so that the arrows already follow the label when the alias is set
  // below.
  SelectorControl::OnEnable();
  const bool unseen = !SeenTexts::Current()->HasSeen(seenKey);
  if (badge) badge->SetActive(unseen);
  SetAlias(unseen ? unseenAlias : seenAlias);
}

void SeenBadgeLabel::Select(int32_t id) {
  // Entry 0 is refused until the key has been seen; other ids go straight to SelectById.
  if (id != 0 || SeenTexts::Current()->HasSeen(seenKey)) SelectById(id);
}

std::string InfoBox::BodyTemplate(const std::string& bodyText) {
  for (const char* separator : {Localization::kWordJoiner, kSecondSeparator, kThirdSeparator}) {
    if (bodyText.find(separator) != std::string::npos) return bodyText;
  }
  if (bodyText.find(LabelAlias::kBlockMarker) != std::string::npos) return bodyText;
  // Wrapped in a marker at both ends, the whole alias becomes one block. Text that already holds a
  // separator or marker was returned unchanged above.
  return std::string(1, LabelAlias::kBlockMarker) + bodyText + LabelAlias::kBlockMarker;
}

void InfoBox::SetContent(const std::string& titleAlias, const std::string& bodyText, int titleSize, int bodySize,
                         engine::TextAnchor alignment) {
  if (title) {
    title->SetAlias(titleAlias);
    if (title->GetBaseFontSize() != titleSize) title->SetBaseFontSize(titleSize);
  }
  if (body) {
    body->SetMode(1);
    body->SetAlias(BodyTemplate(bodyText));
    if (body->GetBaseFontSize() != bodySize) body->SetBaseFontSize(bodySize);
    body->set_alignment(alignment);
    // Works on a copy, so repeated calls do not compound the factor: 1.2 with factor 0.5 gives 0.6
    // each time.
    float spacing = bodySpacing;
    const auto language = Localization::CurrentLanguage();
    if (language && language->AdjustLayout) spacing *= adjustedSpacingFactor;
    if (body->GetLineSpacing() != spacing) {
      body->ownLineSpacing = true;
      body->SetLineSpacing(spacing);
    }
  }
  // Must come last, as the preferred heights depend on the text, font sizes and spacing set above.
  Layout();
}

void InfoBox::Layout() {
  float height = (title ? title->preferredHeight() : 0.0f) + (body ? body->preferredHeight() : 0.0f);
  if (tail) height += std::abs(tail->anchoredPosition().y);
  if (layout) {
    // One spacing, for the gap between title and body. Heights 20 and 60, a tail offset of 8,
    // spacing 4 and padding 10 make 102.
    height += layout->spacing() + static_cast<float>(layout->padding().vertical());
  }
  if (rect) rect->set_sizeDelta(engine::Vector2(rect->sizeDelta().x, height));
}

void InfoBox::Setup(float width, float height) {
  if (rect) {
    engine::Vector2 size = rect->sizeDelta();
    // Zero or a negative size keeps the current one.
    if (width > 0.0f) size.x = width;
    if (height > 0.0f) size.y = height;
    rect->set_sizeDelta(size);
  }
  if (body) bodySpacing = body->GetLineSpacing();
  if (tail) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(tail);
  // Leaves the box hidden; Show activates it again after the setup.
  gameObject()->SetActive(false);
}

void InfoBox::Show(float width, float height) {
  Setup(width, height);
  gameObject()->SetActive(true);
}

void InfoBox::Flip() {
  if (flipped) return;
  flipped = true;
  transform()->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, 180.0f));
  // Half turns about x and y together equal one about z, which cancels the turn of the box and
  // keeps the text upright.
  if (title) title->transform()->set_localEulerAngles(engine::Vector3(180.0f, 180.0f, 0.0f));
  if (body) body->transform()->set_localEulerAngles(engine::Vector3(180.0f, 180.0f, 0.0f));
  // The half turn swaps top and bottom, so body now precedes title. Indices are set in ascending
  // order so that a later move does not shift an earlier one.
  if (backdrop) backdrop->transform()->SetSiblingIndex(0);
  if (body) body->transform()->SetSiblingIndex(1);
  if (title) title->transform()->SetSiblingIndex(2);
}

void InfoBox::Unflip() {
  if (!flipped) return;
  flipped = false;
  transform()->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, -180.0f));
  if (title) title->transform()->set_localEulerAngles(engine::Vector3(-180.0f, -180.0f, 0.0f));
  if (body) body->transform()->set_localEulerAngles(engine::Vector3(-180.0f, -180.0f, 0.0f));
  if (backdrop) backdrop->transform()->SetSiblingIndex(0);
  if (title) title->transform()->SetSiblingIndex(1);
  if (body) body->transform()->SetSiblingIndex(2);
}

engine::Ref<PopupLabel> PopupLabel::Spawn(const engine::Ref<engine::GameObject>& prefab,
                                          const engine::Ref<engine::Transform>& parent, float x, float y, float z,
                                          float lifetime, float width, float height) {
  if (!prefab) return nullptr;
  engine::Ref<engine::GameObject> object =
      engine::Object::Instantiate(prefab, engine::Vector3(x, y, z), engine::Quaternion::identity(), parent);
  engine::Ref<PopupLabel> popup = object ? object->GetComponent<PopupLabel>() : nullptr;
  if (!popup) return nullptr;
  object->transform()->SetAsLastSibling();
  popup->Show(width, height);
  popup->lifetime = lifetime;
  return popup;
}

void PopupLabel::SetAlias(const std::string& alias) {
  // Goes straight to the body, without BodyTemplate or a new Layout, so the box keeps its size.
  if (body) body->SetAlias(alias);
}

void PopupLabel::SetText(const std::string& text) {
  if (body) body->SetText(text);
}

void PopupLabel::Update() {
  const bool touched = engine::Input::anyKeyDown() || engine::Input::touchCount() > 0;
  // Tested before the countdown, so the pop-up stays up for the frame in which its time runs out.
  // Unscaled time keeps it counting while the game's time scale is 0.
  if (touched || lifetime <= 0.0f) {
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
    return;
  }
  lifetime -= engine::Time::unscaledDeltaTime();
}

}  // namespace riposte
