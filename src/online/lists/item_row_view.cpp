/*
 * Lays out a centred row of item buttons with a glow for each, marks the selected one and makes
 * chosen items blink. LayoutItems fills buttons_ and glows_ so that one index names the same item
 * in both, Filter picks the lit ones from the maps of the views at those indices, and Step moves
 * their fades on by one tick. LayoutItems appends, so ClearItems has to run before the row is laid
 * out again, and Filter after it.
 */
#include "online/lists/item_row_view.h"

#include <algorithm>

#include "content/config/tier_values.h"
#include "generic/object_util.h"
#include "online/lists/list_names.h"
#include "platform/engine/number_format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"

namespace riposte {

namespace {

// As Step uses them, g1b is the number of parts a fade is cut into, g1c the rest at full
// brightness counted in calls of Step, and g1a the alpha at which one group sets off the other.
const PresentationTuning::Group1& Blink() { return PresentationTuning::GetGroup1(); }

bool IsPlayableType(std::int32_t type) {
  return std::find(std::begin(MapHighlights::kPlayableTypes), std::end(MapHighlights::kPlayableTypes), type) !=
         std::end(MapHighlights::kPlayableTypes);
}

}  // namespace

bool MapHighlights::HasOpenPlayableNode(const EntryGroup& map) {
  return std::any_of(map.Entries.begin(), map.Entries.end(), [](const MapNodePtr& node) {
    return node && node->IsUnlocked() && IsPlayableType(node->GetType());
  });
}

MapNodePtr MapHighlights::HighlightedNode(const EntryGroup& map) {
  if (map.GetFlag() != 0) return nullptr;
  for (const auto& name : Blink().texts) {
    auto node = map.FindEntry(name);
    if (node && node->GetState() == kReadyKind && node->IsUnlocked()) return node;
  }
  return nullptr;
}

// Looks through the nodes themselves for each name, so where two share an id, one that is not
// ready does not hide one that is. Unlike HighlightedNode it accepts a locked node.
MapNodePtr MapHighlights::FirstNamedReadyNode(const EntryGroup& map) {
  if (map.GetFlag() != 0) return nullptr;
  for (const auto& name : Blink().texts) {
    for (const auto& node : map.Entries) {
      if (node && node->GetId() == name && node->GetState() == kReadyKind) return node;
    }
  }
  return nullptr;
}

ItemRowView::ItemRowView() {
  ItemClicked.Add(engine::Delegate<void(std::int32_t)>([](std::int32_t) {}));
  click_handler_ = EventMap<std::any>::Callback::Of(this, &ItemRowView::OnItemClicked);
}

void ItemRowView::Init() {
  pause_ = Blink().g1c;
  if (caption) caption->SetAliasValue("");
}

void ItemRowView::ClearItems() {
  for (const auto& button : buttons_) {
    if (button) ObjectUtil::DestroyAndDeactivate(button->gameObject());
  }
  for (const auto& glow : glows_) {
    if (glow) ObjectUtil::DestroyAndDeactivate(glow->gameObject());
  }
  buttons_.clear();
  glows_.clear();
}

void ItemRowView::LayoutItems(int n) {
  if (n <= 0) return;
  // Left edge of the row, centred on 0. With an item width of 100, a gap of 20 and a pitch of 120,
  // three items start at -170 and sit at -120, 0 and 120. kPitch has to equal width plus spacing,
  // or the row drifts off centre.
  const float first = -(kItemWidth * static_cast<float>(n) + kSpacing * static_cast<float>(n - 1)) / 2.0f;
  for (int i = 0; i < n; ++i) {
    const float x = first + kPitch * static_cast<float>(i) + kItemWidth / 2.0f;
    auto buttonObject = engine::Object::Instantiate(buttonPrefab, buttonParent);
    auto button = buttonObject ? buttonObject->GetComponent<UiElement>() : engine::Ref<UiElement>();
    if (buttonObject) buttonObject->set_name(list_names::kRowButton + engine::FormatInt(i));
    if (button) {
      button->set_index(i);
      button->AddHandler(UiElement::kClick, click_handler_);
      button->transform()->set_localPosition({x, kRowY, 0.0f});
    }
    // Pushed even when empty, so that the indices stay in step with the glows and the views; code
    // that reads the list has to check the element.
    buttons_.push_back(button);
    auto glowObject = engine::Object::Instantiate(glowPrefab, glowParent);
    auto glow = glowObject ? glowObject->GetComponent<engine::Graphic>() : engine::Ref<engine::Graphic>();
    if (glow) {
      glow->transform()->set_localPosition({x, kRowY, 0.0f});
      ApplyAlpha(glow, 0);
      glow->set_raycastTarget(false);
    }
    glows_.push_back(glow);
  }
  selected_index_ = 0;
  MoveMarker(0);
}

void ItemRowView::Select(int index, const std::string& captionText) {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  if (caption) caption->SetAliasValue(captionText);
  selected_index_ = index;
  MoveMarker(index);
}

void ItemRowView::MoveMarker(int index) {
  if (!marker || index < 0 || index >= static_cast<int>(buttons_.size())) return;
  const auto& button = buttons_[static_cast<std::size_t>(index)];
  if (button) marker->set_position(button->transform()->position());
}

void ItemRowView::ShowThumbnail(const engine::Ref<UiElement>& button, const engine::Ref<NodeMapPanel>& view) {
  if (!button) return;
  engine::Ref<engine::Transform> thumb = button->transform()->Find(kThumbName);
  auto picture = thumb ? thumb->gameObject()->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
  if (!picture) return;
  const engine::Ref<ResolutionImage> background = view ? view->background : engine::Ref<ResolutionImage>();
  const bool shown = background && background->sprite();
  if (shown) {
    picture->set_sprite(background->sprite());
    picture->set_color(background->color());
  }
  picture->set_enabled(shown);
}

void ItemRowView::Filter(const std::vector<engine::Ref<NodeMapPanel>>& views) {
  lit_buttons_.clear();
  lit_glows_.clear();
  // Done in its own loop, as the one below may stop early and the later buttons need their picture
  // too.
  for (std::size_t i = 0; i < views.size() && i < buttons_.size(); ++i) ShowThumbnail(buttons_[i], views[i]);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const auto& view = views[i];
    const auto map = view ? view->Map() : nullptr;
    if (!map || MapHighlights::IsDisabled(*map)) continue;
    // Ends the search, where a missing or disabled map is only passed over. If map 0 has a
    // highlight, map 1 is disabled, map 2 has no open playable node and map 3 has a highlight,
    // only item 0 is lit.
    if (!MapHighlights::HasOpenPlayableNode(*map)) break;
    if (!MapHighlights::HighlightedNode(*map)) continue;
    if (i < buttons_.size()) lit_buttons_.push_back(buttons_[i]);
    if (i < glows_.size()) lit_glows_.push_back(glows_[i]);
  }
}

void ItemRowView::SetButtonsInteractable(bool interactable) {
  for (const auto& button : buttons_) {
    if (button) button->set_interactable(interactable);
  }
}

void ItemRowView::SetVisible(bool visible) {
  auto apply = [visible](const auto& list) {
    for (const auto& element : list) {
      if (element) element->gameObject()->SetActive(visible);
    }
  };
  apply(buttons_);
  apply(glows_);
  apply(lit_buttons_);
  apply(lit_glows_);
  if (marker) marker->gameObject()->SetActive(visible);
}

void ItemRowView::OnItemClicked(std::any index) {
  // The pointer form of any_cast gives null for another type, so such a payload is ignored instead
  // of throwing.
  if (const auto* value = std::any_cast<std::int32_t>(&index)) ItemClicked.Invoke(*value);
}

void ItemRowView::ApplyAlpha(const engine::Ref<engine::Graphic>& graphic, int alpha) {
  if (!graphic) return;
  auto colour = graphic->color();
  colour.a = static_cast<float>(alpha) / 255.0f;
  graphic->set_color(colour);
}

void ItemRowView::FadeStep(int& alpha, bool& fadingOut, int steps, int pause) {
  // Whole-number division: 10 steps give 25, so a rise from 0 passes 250 and reaches 255 on the
  // eleventh call. The useful range is 1 to 255: 0 would divide by zero, which Step rules out, and
  // more than 255 gives no movement.
  const int step = 255 / steps;
  if (fadingOut) {
    alpha -= step;
    if (alpha <= 0) {
      alpha = 0;
      fadingOut = false;
    }
  } else {
    alpha += step;
    if (alpha > 254) {
      alpha = 255;
      fadingOut = true;
      pause_ = pause;
    }
  }
}

void ItemRowView::Step() {
  // The pause is shared, so the rest of one group holds up both.
  if (pause_ >= 1) {
    --pause_;
    return;
  }
  const auto& settings = Blink();
  if (settings.g1b < 1) return;
  const int threshold = settings.g1a;
  if (phase_a_running_) {
    const int before = alpha_a_;
    FadeStep(alpha_a_, a_fading_out_, settings.g1b, settings.g1c);
    for (const auto& button : lit_buttons_) {
      if (button) ApplyAlpha(button->targetGraphic(), alpha_a_);
    }
    // Lets the glows start while the buttons are still fading. FadeStep clears the flag at 0, so
    // the threshold has to be met earlier: falling from 255 by 25, the last chance is at 5.
    if (alpha_a_ <= threshold && a_fading_out_) phase_b_running_ = true;
    if (alpha_a_ <= 0 && before > 0) phase_a_running_ = false;
  }
  if (phase_b_running_) {
    const int before = alpha_b_;
    FadeStep(alpha_b_, b_fading_out_, settings.g1b, settings.g1c);
    for (const auto& glow : lit_glows_) {
      if (!glow) continue;
      glow->gameObject()->SetActive(true);
      ApplyAlpha(glow, alpha_b_);
    }
    if (alpha_b_ <= threshold && b_fading_out_) phase_a_running_ = true;
    // A group that starts dark turns round and fades in; it rests once it has faded out.
    if (alpha_b_ <= 0 && before > 0) phase_b_running_ = false;
  }
}

// The lit figure counts the buttons Filter chose, whatever their brightness at the moment.
std::string ItemRowView::DumpState() const {
  return engine::Format("row items={0} selected={1} lit={2}", static_cast<int>(buttons_.size()), selected_index_,
                        static_cast<int>(lit_buttons_.size()));
}

}  // namespace riposte
