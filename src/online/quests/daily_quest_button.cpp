/*
 * Builds the quest button in code and keeps its icon and badge in step with the daily quest
 * service. RegisterPrefab stores BuildButton under the prefab name, and Create, which needs that
 * template, clones it and runs Awake. Awake takes the service, draws the first state and
 * subscribes to two service events; after that one event redraws the icon and the other the badge.
 * OnDestroy takes the subscriptions off again before the base class is torn down.
 */
#include "online/quests/daily_quest_button.h"

#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "online/quests/daily_quest_service.h"
#include "online/quests/quest_texts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "ui/prefab_kit.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace bp = prefab_kit;

constexpr float kSize = 120.0f;
constexpr float kBadge = 44.0f;

void BuildButton(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({kSize, kSize});
  auto image = root.AddComponent<ResolutionImage>();
  auto button = root.AddComponent<DailyQuestButton>();
  button->set_targetGraphic(image);
  // Both offsets come to 120 / 2 - 10 = 50, which moves the badge off the middle of the picture.
  auto badge = bp::Child(root.transform(), "Badge", {kBadge, kBadge}, {kSize / 2.0f - 10.0f, kSize / 2.0f - 10.0f});
  button->badgeImage = badge->AddComponent<ResolutionImage>();
  // The badge picture takes no raycasts, so a tap that lands on it is left to the button.
  button->badgeImage->set_raycastTarget(false);
  button->badgeLabel = bp::Label(badge->transform(), "Count", {kBadge * 1.6f, kBadge}, {0.0f, 0.0f}, 26,
                                 engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace

void DailyQuestButton::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefab)) {
    engine::Prefabs::Register(kPrefab, "DailyQuestButton", BuildButton);
  }
}

engine::Ref<DailyQuestButton> DailyQuestButton::Create(const engine::Ref<engine::Transform>& parent) {
  const engine::Ref<engine::GameObject> prefab = engine::Prefabs::Template(kPrefab);
  if (!prefab) {
    Log::Error("DailyQuestButton: no prefab " + std::string(kPrefab));
    return nullptr;
  }
  auto go = engine::Object::Instantiate(prefab, parent, false);
  auto button = go ? go->GetComponent<DailyQuestButton>() : nullptr;
  // Called by hand so that the caller gets a button already set up; the initialised_ check makes a
  // further call harmless.
  if (button) button->Awake();
  return button;
}

void DailyQuestButton::Awake() {
  if (initialised_) return;
  ResolutionButton::Awake();
  initialised_ = true;
  // The service has to be fetched before the drawing calls, as both read it. Without one the icon
  // is the inactive picture and the badge stays hidden.
  service_ = OnlineServices::Current().Quests();
  UpdateIcon();
  HideBadge();
  UpdateBadge(-1);
  // Clearing first leaves OnClicked as the one handler, so a click opens the window once.
  onClick().RemoveAllListeners();
  onClick().AddListener(this, &DailyQuestButton::OnClicked);
  if (service_) {
    service_->QuestsChanged().Add(this, &DailyQuestButton::OnQuestsChanged);
    service_->NewQuestCountChanged().Add(this, &DailyQuestButton::OnNewQuestCountChanged);
  }
}

void DailyQuestButton::UpdateIcon() {
  set_transition(engine::Selectable::Transition::SpriteSwap);
  const bool active = service_ && service_->HasActiveQuest();
  const std::string prefix = QuestTexts::kIconPrefix;
  icon_ = prefix + (active ? QuestTexts::kActiveSuffix : QuestTexts::kInactiveSuffix);
  ResolutionButton::SetOn(this, QuestTexts::kIconFolder, icon_);
  ResolutionButton::SetHighlightedSprite(this, QuestTexts::kIconFolder, icon_);
  ResolutionButton::SetPressedSprite(this, QuestTexts::kIconFolder,
                                     prefix + (active ? QuestTexts::kPressedActiveSuffix : QuestTexts::kPressedInactiveSuffix));
}

void DailyQuestButton::HideBadge() {
  if (badgeImage) badgeImage->gameObject()->SetActive(false);
  if (badgeLabel) {
    badgeLabel->gameObject()->SetActive(false);
    badgeLabel->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
}

void DailyQuestButton::UpdateBadge(int count) {
  // With -1 and three new quests in the service the badge reads 3; with 0 both badge objects are
  // switched off.
  if (count < 0) count = service_ ? service_->NewQuestCount() : 0;
  const std::string text = engine::FormatInt(count);
  if (badgeLabel) badgeLabel->SetText(text);
  const bool shown = count > 0;
  if (badgeImage) badgeImage->gameObject()->SetActive(shown);
  if (badgeLabel) badgeLabel->gameObject()->SetActive(shown);
  if (shown && badgeImage) {
    // The length of the text picks the picture: 9 takes the narrow one, 12 the wide one.
    badgeImage->SetPath(text.size() < 2 ? QuestTexts::kBadgeNarrow : QuestTexts::kBadgeWide);
    badgeImage->Reload();
  }
}

bool DailyQuestButton::BadgeShown() const { return badgeImage && badgeImage->gameObject()->activeSelf(); }

void DailyQuestButton::OnClicked() {
  WindowHelpers::ShowDailyQuests();
  SoundCues::PlayClick(1.0f);
}

// The service_ kept since Awake is the one subscribed to, even if the slot holds another by now.
// Handlers left behind would be called on a destroyed button. The reset makes a second call skip
// this block.
void DailyQuestButton::OnDestroy() {
  if (service_) {
    service_->QuestsChanged().Remove(this, &DailyQuestButton::OnQuestsChanged);
    service_->NewQuestCountChanged().Remove(this, &DailyQuestButton::OnNewQuestCountChanged);
    service_.reset();
  }
  ResolutionButton::OnDestroy();
}

std::string DailyQuestButton::DumpState() const {
  std::string text = ResolutionButton::DumpState() + " icon=" + icon_;
  if (BadgeShown()) {
    text += " badge=" + (badgeLabel ? badgeLabel->GetText() : std::string()) + " " +
            (badgeImage ? badgeImage->GetPath() : std::string());
  }
  return text;
}

}  // namespace riposte
