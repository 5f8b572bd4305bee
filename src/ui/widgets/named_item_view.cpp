/*
 * Turns hub entries into menu buttons and manages sets of them. HubEntryItemFactory copies the
 * view template for each record, and NamedItemView::SetRecord stores the record and refreshes
 * icon, badge and animation from it. NamedItemGroup asks its factory for views, parents them and
 * refreshes them again. The group owns the lifetime of the views it receives: it destroys them on
 * replacement, on removal and on release.
 */
#include "ui/widgets/named_item_view.h"

#include <algorithm>
#include <cctype>

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "ui/templates/template_context.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/widgets/menu_button_records.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

engine::Ref<engine::RectTransform> NamedItemView::Rectangle() {
  if (!rect_) rect_ = GetComponent<engine::RectTransform>();
  return rect_;
}

void NamedItemView::SetRecord(const HubEntry& record) {
  // HubEntry equality covers name, text, detail and detail mode only, so a record that differs
  // just in expiry, position or target counts as the same and is not stored. The flag lets the
  // first record through even if it equals a default one.
  if (has_record_ && record == record_) return;
  record_ = record;
  has_record_ = true;
  RefreshView();
}

std::string NamedItemView::IconName(const std::string& text) {
  const auto open = text.find(kIconMarkerOpen);
  if (open == std::string::npos || text.find(kIconMarkerClose) == std::string::npos) return text;
  return text.substr(open + 1);
}

int64_t NamedItemView::BadgeValue() const {
  // A reference takes precedence over the expiry. A missing source, an unknown name or a value
  // that is not an integer gives 0, and BadgeStep hides the badge for 0 as it does for the default
  // expiry of -1.
  if (record_.Reference.empty()) return record_.Expiry;
  auto* source = TemplateContext::GameSource();
  const auto value = source ? source->NamedValue(record_.Reference) : std::nullopt;
  int64_t parsed = 0;
  if (!value || !engine::TryParseInt64(*value, engine::NumberStyles::Integer, parsed)) return 0;
  return parsed;
}

bool NamedItemView::RefreshView() {
  gameObject()->set_name(record_.Name);
  if (pathNode) pathNode->SetName(record_.Name);
  if (order_ != record_.Target) order_ = record_.Target;
  IconStep();
  BadgeStep();
  // Runs last, so icon and badge are already up to date when a missing animation makes the result
  // false.
  return AnimationStep();
}

void NamedItemView::IconStep() {
  if (!has_record_) return;
  if (icon) {
    const std::string name = IconName(record_.Text);
    std::vector<std::string> folders;
    // The record's own folder goes ahead of the shared ones: a detail of "events" gives "events/",
    // "ui/menu/", "ui/", "ui/ui/".
    if (!record_.Detail.empty()) folders.push_back(record_.Detail + "/");
    for (const char* folder : {kMenuFolder, "ui/", "ui/ui/"}) folders.emplace_back(folder);
    if (icon->TrySetPath(name, folders)) {
      // Going back to the native size first keeps repeated refreshes from scaling twice: a 100
      // wide sprite at scale 0.5 is 50 wide every time. The default scale of 0 leaves the native
      // size.
      icon->SetNativeSize();
      if (icon_scale_ > 0.0f) {
        auto size = icon->rectTransform()->sizeDelta();
        icon->rectTransform()->set_sizeDelta({size.x * icon_scale_, size.y * icon_scale_});
      }
    } else {
      Log::ErrorFormat("No sprite for the menu icon {0} (folder {1})", name, record_.Detail);
    }
  }
  if (auto rect = Rectangle()) {
    rect->set_anchorMin(record_.AnchorMin);
    rect->set_anchorMax(record_.AnchorMax);
    rect->set_pivot(record_.Pivot);
    rect->set_anchoredPosition(record_.Position);
  }
}

void NamedItemView::BadgeStep() {
  if (!badge) return;
  const auto& at = useBadgePositionA ? badgePositionA : badgePositionB;
  if (at) badge->transform()->set_localPosition(at->localPosition());
  const int64_t value = BadgeValue();
  if (value > 0) {
    badge->SetDaysAlias(kBadgeDaysAlias);
    badge->SetHoursAlias(kBadgeHoursAlias);
    badge->SetMinutesAlias(kBadgeMinutesAlias);
    badge->SetSecondsAlias(kBadgeSecondsAlias);
    badge->separatorText = kBadgeSeparator;
    badge->showDays = true;
    badge->maxParts = 2;
    auto* source = TemplateContext::GameSource();
    // The value is the moment the countdown ends and the label takes what remains: an end of 1000
    // at clock 940 gives 60 seconds. Without a source the clock counts as 0.
    badge->SetSeconds(value - (source ? source->Clock() : 0));
    badge->gameObject()->SetActive(true);
  } else {
    badge->gameObject()->SetActive(false);
  }
}

bool NamedItemView::AnimationStep() {
  // Having no animator, or a detail mode other than 1, counts as success; false means only that
  // the frames could not be loaded.
  if (!animator) return true;
  const bool animated = record_.DetailMode == 1;
  if (animator->gameObject()->activeSelf() != animated) animator->gameObject()->SetActive(animated);
  if (!animated) return true;
  if (!animator->Init(record_.Detail, 0)) {
    Log::ErrorFormat("The menu button {0} has no frames of the animation {1}", record_.Name, record_.Detail);
    return false;
  }
  animator->SetRange(0, -1);
  // The record's width serves as the frame duration here; zero or less falls back to 0.1.
  animator->SetFrameDuration(record_.Width > 0.0f ? record_.Width : kDefaultFrameDuration);
  animator->SetRepeatCount(1);
  animator->PlayForward();
  return true;
}

void NamedItemView::OnPointerClick(engine::PointerEventData& eventData) {
  UiElement::OnPointerClick(eventData);
  std::string lower = record_.Name;
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // outside ASCII can have. A name such as "SilentShop" matches the marker and plays no sound.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find(kSilentMarker) == std::string::npos) SoundCues::PlayButton(1.0f);
}

// --- the group ---

void NamedItemGroup::Place(const engine::Ref<NamedItemView>& view) {
  if (!view) return;
  const bool alternative = view->Record().IsListEntry && alternativeParent;
  view->transform()->SetParent(alternative ? alternativeParent : transform(), false);
}

void NamedItemGroup::ShowSingle() {
  // The old view goes first, so the group ends up with no single view when the factory gives none.
  RemoveSingle();
  auto view = factory ? factory->MakeView(groupKey) : engine::Ref<NamedItemView>();
  if (!view) return;
  single_ = view;
  Place(view);
  view->RefreshView();
  view->gameObject()->SetActive(true);
}

void NamedItemGroup::ShowAll() {
  // The old views are set aside rather than destroyed at once, because each new view takes over
  // the active state of its match. A button hidden before the rebuild thus stays hidden.
  auto old = std::move(views_);
  views_ = factory ? factory->MakeViews(groupKey) : std::vector<engine::Ref<NamedItemView>>();
  for (const auto& view : views_) {
    if (!view) continue;
    const auto match = std::find_if(old.begin(), old.end(), [&](const engine::Ref<NamedItemView>& o) {
      return o && o->gameObject()->name() == view->gameObject()->name() && o->Record().Text == view->Record().Text;
    });
    if (match != old.end()) {
      view->gameObject()->SetActive((*match)->gameObject()->activeSelf());
      ObjectUtil::DestroyAndDeactivate((*match)->gameObject());
      // Each old view stands for one new view only, so two buttons with equal name and text pair
      // up one to one, and what remains in the list is unmatched.
      old.erase(match);
    }
    Place(view);
    view->RefreshView();
  }
  // Views no new one stands for would stay shown and unowned: they go.
  for (const auto& view : old) {
    if (view) ObjectUtil::DestroyAndDeactivate(view->gameObject());
  }
}

void NamedItemGroup::RemoveSingle() {
  if (single_) ObjectUtil::DestroyAndDeactivate(single_->gameObject());
  single_ = {};
}

void NamedItemGroup::RemoveAll() {
  for (const auto& view : views_) {
    if (view) ObjectUtil::DestroyAndDeactivate(view->gameObject());
  }
  views_.clear();
}

void NamedItemGroup::SetFirstGroupVisible(bool visible) {
  for (const auto& view : views_) {
    // Section 0 belongs to both groups, so its views follow whichever visibility call came last:
    // showing the first group and then hiding the second leaves them hidden.
    if (view && view->Record().InFirstSection()) view->gameObject()->SetActive(visible);
  }
}

void NamedItemGroup::SetSecondGroupVisible(bool visible) {
  for (const auto& view : views_) {
    if (view && view->Record().InSecondSection()) view->gameObject()->SetActive(visible);
  }
}

void NamedItemGroup::OnRelease() {
  // The views are destroyed while the group is still intact, before the base class releases its
  // part.
  RemoveSingle();
  RemoveAll();
  PopupBase::OnRelease();
}

// --- the registry's views ---

namespace {

// Copies of the template; the registry's handles do not own the engine objects.
class ViewTemplate : public HubCardTemplate {
 public:
  explicit ViewTemplate(engine::Ref<engine::GameObject> object) : object_(std::move(object)) {}
  std::shared_ptr<HubItemView> Instantiate() override {
    auto copy = object_ ? engine::Object::Instantiate(object_) : engine::Ref<engine::GameObject>();
    auto view = copy ? copy->GetComponent<NamedItemView>() : engine::Ref<NamedItemView>();
    if (!view) return nullptr;
    made.push_back(view);
    // Sharing ownership with an empty pointer gives a handle that points to the view but never
    // deletes it. The handle therefore does not keep the view alive and must not be used after the
    // object is destroyed.
    return std::shared_ptr<HubItemView>(std::shared_ptr<void>(), static_cast<HubItemView*>(view.get()));
  }
  std::vector<engine::Ref<NamedItemView>> made;

 private:
  engine::Ref<engine::GameObject> object_;
};

}  // namespace

void HubEntryItemFactory::OnMenuButton(const std::string& name) {
  // A script may take the button; otherwise the button tells what it stands for.
  if (HubEntryRegistry::Instance().FireEntryTrigger(name)) return;
  // The name completes the text keys: "shop" asks for "menu_title_shop" and "menu_info_shop".
  WindowHelpers::ShowMessageBox(kInfoTitlePrefix + name, kInfoTextPrefix + name, std::string(kInfoButton),
                                std::nullopt, nullptr);
}

std::vector<engine::Ref<NamedItemView>> HubEntryItemFactory::MakeViews(const std::string& key) {
  ViewTemplate views(template_);
  for (const HubEntry& record : MenuButtonRecords::Group(key)) {
    if (auto view = views.Instantiate()) view->SetRecord(record);
  }
  // The returned cards can be dropped, because the template has recorded every view it made.
  // Running after the loop puts these views behind the data set's records.
  HubEntryRegistry::Instance().BuildPlacedCards(views);
  return views.made;
}

engine::Ref<NamedItemView> HubEntryItemFactory::MakeView(const std::string& key) {
  auto views = MakeViews(key);
  if (views.empty()) return {};
  // The whole set is built even for a single view; the first is kept and the others are destroyed
  // here, since no one else would own them.
  for (std::size_t i = 1; i < views.size(); ++i) ObjectUtil::DestroyAndDeactivate(views[i]->gameObject());
  return views.front();
}

}  // namespace riposte
