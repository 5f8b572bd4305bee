/*
 * Fills a list of player statistics from a public player. Init stores the player and runs Refresh,
 * which discards the old rows, adds one per server statistic and one for the time last seen, then
 * fits the container's height to the row count. AddRow places each copy of the template by
 * counting the rows present, so old rows must be detached before new ones come. The last-seen text
 * comes from the packed client profile, the player's status and the server clock; without a
 * readable profile that row is left out.
 */
#include "online/internal/player_stats_panel.h"

#include <algorithm>

#include "foundation/log.h"
#include "online/online_session.h"
#include "online/profile_sync.h"
#include "platform/engine/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/ui_palette.h"
#include "ui/widgets/selectors.h"

namespace riposte {

void PlayerStatRow::Set(int rowKind, const std::string& value) {
  kind = rowKind;
  if (valueLabel) valueLabel->SetText(value);
  // Guards both table lookups below: an unknown kind must not index the alias and suffix tables,
  // so it takes the fallback name and icon while its value still shows.
  const bool known = KnownKind(rowKind);
  if (!known) Log::ErrorFormat("Player stats: no row kind {0}", rowKind);
  if (nameLabel) nameLabel->SetAlias(known ? kNameAliases[static_cast<std::size_t>(rowKind)] : kUnknownAlias);
  if (icon) {
    icon->SetPrefix(kIconFolder);
    icon->SetPath(known ? std::string(kIconPrefix) + kIconSuffixes[static_cast<std::size_t>(rowKind)]
                        : std::string(kFallbackIcon));
  }
  if (infoButton) {
    // Set can run again on the same row; without clearing, one click would open a popup for each
    // earlier call.
    infoButton->onClick().RemoveAllListeners();
    const engine::Ref<PlayerStatRow> self(this);
    infoButton->onClick().AddListener([self] {
      if (self) self->ShowInfo();
    });
    infoButton->set_interactable(true);
  }
}

void PlayerStatRow::ShowInfo() {
  if (!popupTemplate) return;
  const engine::Vector3 at = popupAnchor ? popupAnchor->position() : transform()->position();
  auto popup = PopupLabel::Spawn(popupTemplate, PopupSingleton::Instance(), at.x, at.y, at.z, 10.0f, -1.0f, -1.0f);
  if (popup) popup->SetAlias(KnownKind(kind) ? kInfoAliases[static_cast<std::size_t>(kind)] : kUnknownAlias);
}

std::string PlayerStatsPanel::LastSeenText(int64_t now, int64_t t, protocol::PlayerStatus status) {
  if (t <= 0) return Localization::Get(kNeverAlias);
  const int64_t d = now - t;
  // A time ahead of the server clock gives a negative d and also lands here, as does a status
  // other than OFFLINE, however old the time.
  if (d < 60 || status != protocol::PlayerStatus::OFFLINE) return Localization::Get(kOnlineAlias);
  int64_t number = 0;
  const char* unit = kMinutesAlias;
  // The largest whole unit is used and the remainder dropped: d = 90000 gives 1 day, 7300 gives 2
  // hours, 3599 gives 59 minutes.
  if (const int64_t days = d / 86400; days >= 1) {
    number = std::min(days, kMaxDays);
    unit = kDaysAlias;
  } else if (const int64_t hours = (d % 86400) / 3600; hours != 0) {
    number = hours;
    unit = kHoursAlias;
  } else {
    number = std::max<int64_t>(1, (d % 3600) / 60);
  }
  return engine::FormatInt(number) + Localization::Get(unit) + kSeparator + Localization::Get(kAgoAlias);
}

std::optional<std::string> PlayerStatsPanel::LastSeen(const protocol::PublicPlayer& player, int64_t now) {
  const auto& bytes = player.get_client_profile();
  if (!bytes) return std::nullopt;
  const JsonNode::Ptr profile = ProfileSync::ParseClientProfile(*bytes);
  if (!profile) return std::nullopt;
  const auto& shortPlayer = player.get_short_player();
  const protocol::PlayerStatus status = shortPlayer ? shortPlayer->get_status() : protocol::PlayerStatus::OFFLINE;
  return LastSeenText(now, ProfileSync::GetLastActivity(profile), status);
}

void PlayerStatsPanel::Init(std::shared_ptr<protocol::PublicPlayer> player) {
  data = std::move(player);
  if (titleLabel) {
    titleLabel->set_color(UiPalette::TitleColor());
    titleLabel->SetAlias(kTitleAlias);
  }
  Refresh(0);
}

int PlayerStatsPanel::RowCount() const {
  if (!rows) return 0;
  int count = 0;
  for (int i = 0; i < rows->childCount(); ++i) {
    if (rows->GetChild(i)->gameObject()->GetComponent<PlayerStatRow>()) ++count;
  }
  return count;
}

void PlayerStatsPanel::Refresh(int) {
  if (rows) {
    for (int i = rows->childCount() - 1; i >= 0; --i) {
      auto child = rows->GetChild(i)->gameObject();
      child->SetActive(false);
      engine::Object::Destroy(child);
      // Detached at once so that RowCount leaves it out; going from the last child down keeps the
      // lower indexes valid.
      child->transform()->SetParent(nullptr);
    }
  }
  if (!data) return;
  if (const auto& stats = data->get_player_stats()) {
    // The position in this array is the row kind, so its order must match the tables
    // PlayerStatRow::Set indexes.
    const std::int32_t values[] = {stats->get_best_season_rating(), stats->get_avg_damage_per_round(),
                                   stats->get_raid_count(), stats->get_raid_wins(), stats->get_raid_left(),
                                   stats->get_raid_first_places()};
    for (int kind = 0; kind < 6; ++kind) AddRow(kind, NumberText::Format(values[kind]));
  }
  if (const auto seen = LastSeen(*data, OnlineClient::ServerNowSeconds())) AddRow(PlayerStatRow::kLastSeen, *seen);
  if (rows) {
    rows->set_sizeDelta({rows->sizeDelta().x, kRowHeight * static_cast<float>(RowCount())});
    rows->set_anchoredPosition({rows->anchoredPosition().x, 0.0f});
  }
}

engine::Ref<PlayerStatRow> PlayerStatsPanel::AddRow(int rowKind, const std::string& value) {
  if (!rowTemplate || !rows) return nullptr;
  auto copy = engine::Object::Instantiate(rowTemplate, rows, false);
  auto row = copy ? copy->GetComponent<PlayerStatRow>() : nullptr;
  if (!row) {
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  // The copy already hangs under rows and is counted, hence the minus one: the third row has index
  // 2 and sits at -2.5 row heights.
  const int index = RowCount() - 1;
  copy->SetActive(true);
  copy->transform()->SetAsLastSibling();
  if (auto rect = engine::RefCast<engine::RectTransform>(copy->transform())) {
    rect->set_anchoredPosition({0.0f, -kRowHeight * (static_cast<float>(index) + 0.5f)});
  }
  row->Set(rowKind, value);
  return row;
}

}  // namespace riposte
