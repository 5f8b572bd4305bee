#include "online/raids/raid_player_card.h"

#include "core/sound/sound_cues.h"
#include "online/online_names.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

engine::Ref<engine::GameObject> Part(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

engine::Ref<LabelAlias> Text(engine::GameObject& go, int size) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return label;
}

}  // namespace

void RaidPlayerCard::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!root.GetComponent<engine::Image>()) root.AddComponent<engine::Image>()->set_color(engine::Color(0.18f, 0.22f, 0.34f, 1.0f));
  if (!title) title = Text(*Part("Title", root, {220.0f, 50.0f}, {0.0f, 95.0f}), 26);
  if (!count) count = Text(*Part("Count", root, {220.0f, 60.0f}, {0.0f, 20.0f}), 34);
  if (!button) {
    auto go = Part("Button", root, {200.0f, 60.0f}, {0.0f, -80.0f});
    go->AddComponent<engine::Image>()->set_color(engine::Color(0.12f, 0.42f, 0.20f, 1.0f));
    button = go->AddComponent<WindowButton>();
    button->caption = Text(*Part("Caption", *go, {190.0f, 56.0f}, {0.0f, 0.0f}), 24);
  }
}

void RaidPlayerCard::Fill(const std::string& consumable) {
  name_ = consumable;
  kind_ = -1;
  for (std::size_t i = 0; i < online_names::kRaidConsumables.size(); ++i) {
    if (online_names::kRaidConsumables[i] == consumable) kind_ = static_cast<int>(i);
  }
  if (kind_ < 0) return;
  if (title) title->SetAlias(kTitlePrefix + engine::FormatInt(kind_));
  if (button) {
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(this, &RaidPlayerCard::OnButton);
  }
  Refresh();
}

void RaidPlayerCard::Refresh() {
  if (kind_ < 0) return;
  const std::int64_t owned = PlayerState::GetConsumable(name_);
  if (count) count->SetText("x" + engine::FormatInt(owned));
  if (!button) return;
  const bool choosing = kind_ == kChoosingKind && owned > 0;
  button->gameObject()->SetActive(choosing);
  if (choosing && button->caption) {
    button->caption->SetAlias(PlayerState::GetRoundPotion() == name_ ? kChosenAlias : kChooseAlias);
  }
}

void RaidPlayerCard::OnButton() {
  if (kind_ != kChoosingKind || PlayerState::GetConsumable(name_) <= 0) return;
  PlayerState::SetRoundPotion(name_);
  SoundCues::PlayRaidCard();
  Refresh();
}

}  // namespace riposte
