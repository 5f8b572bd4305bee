// Another player's statistics page: the last-seen text's worked times (never, online, the
// minute, days capped at 180, days only, hours only, online or in a raid), no row without a
// readable profile, only the last-seen row without stats, and a row's info popup.
#include "online/internal/player_stats_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/system/compression.h"
#include "core/util/resource_names.h"
#include "platform/engine/assets.h"
#include "foundation/event_hub.h"
#include "online/online_session.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/localized_fixture.h"
#include "ui/widgets/selectors.h"

namespace riposte {
namespace {

using protocol::PlayerStatus;

// The fixed present, in seconds. SetUp passes it on times 1000 because the hub takes milliseconds,
// and the cases subtract their time away from it.
constexpr int64_t kPlayerStatsPanelNow = 1800000000;  // s

// Builds the compressed JSON that a player carries as client profile, with just the two fields
// these tests need. Version 2 is the format the panel reads; the version 1 case below ends as
// "never seen".
protocol::Bytes Profile(int version, int64_t lastActivity) {
  const std::string text = "{\"version\": " + std::to_string(version) + ", \"lastActivity\": " +
                           std::to_string(lastActivity) + "}";
  return Compression::ZlibCompressText(text);
}

// With stats false the player has no stats object at all, rather than one full of zeros, and a
// nullopt profile stays absent. Both gaps change which rows Init makes.
std::shared_ptr<protocol::PublicPlayer> PlayerStatsPanelPlayer(
    bool stats, std::optional<protocol::Bytes> profile, PlayerStatus status) {
  auto player = std::make_shared<protocol::PublicPlayer>();
  auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
  shortPlayer->set_status(status);
  player->set_short_player(shortPlayer);
  if (stats) {
    auto s = std::make_shared<protocol::PlayerStats>();
    // The six values all differ, so two swapped rows would fail the test, and 1250 also shows the
    // thousands separator as "1,250".
    s->set_best_season_rating(1250);
    s->set_avg_damage_per_round(37);
    s->set_raid_count(12);
    s->set_raid_wins(7);
    s->set_raid_left(1);
    s->set_raid_first_places(3);
    player->set_player_stats(s);
  }
  player->set_client_profile(std::move(profile));
  return player;
}

// Supplies in code what the panel would get from assets: a row prefab, a popup prefab and a
// container for the rows.
class PlayerStatsPanelTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // Init takes no time argument, so the "2m ago" expected of its rows rests on this server time:
    // activity 120 s earlier is two minutes.
    EventHub::Instance()->OnServerTimeMillis(kPlayerStatsPanelNow * 1000);
    // SetUp runs before each test, so the check keeps a prefab that is still registered from being
    // registered again.
    if (!engine::Prefabs::IsRegistered(kRowPath)) {
      engine::Prefabs::Register(kRowPath, "StatRow", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta({600.0f, 80.0f});
        auto row = root.AddComponent<PlayerStatRow>();
        // The labels sit on child objects while the button is on the root itself. The row's fields
        // are set here by hand, and the tests read the texts through them.
        row->nameLabel = engine::GameObject::CreateWith<engine::RectTransform>("Name", root.transform())
                             ->AddComponent<LabelAlias>();
        row->valueLabel = engine::GameObject::CreateWith<engine::RectTransform>("Value", root.transform())
                              ->AddComponent<LabelAlias>();
        row->infoButton = root.AddComponent<engine::Button>();
      });
    }
    if (!engine::Prefabs::IsRegistered(kPopupPath)) {
      engine::Prefabs::Register(kPopupPath, "Popup", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<PopupLabel>();
      });
    }
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Stats");
    panel_ = go->AddComponent<PlayerStatsPanel>();
    // Both the container and the row template have to be set before a test calls Init.
    panel_->rows = engine::GameObject::CreateWith<engine::RectTransform>("Rows", go->transform())
                       ->GetComponent<engine::RectTransform>();
    panel_->rowTemplate = engine::Prefabs::Template(kRowPath);
  }
  // Needs at least one row: with none, the index would be -1. The last-seen row comes after the
  // stats, so this reads its text when a profile is present.
  std::string LastRowValue() const {
    auto row = panel_->rows->GetChild(panel_->rows->childCount() - 1)->gameObject()->GetComponent<PlayerStatRow>();
    return row ? row->valueLabel->GetText() : std::string("(none)");
  }
  static constexpr const char* kRowPath = "tests/stat_row";
  static constexpr const char* kPopupPath = "tests/stat_popup";
  engine::Ref<PlayerStatsPanel> panel_;
};

TEST_F(PlayerStatsPanelTest, LastSeenTellsTheTimeSinceTheProfilesActivity) {
  struct Case {
    // Seconds since the last activity. Only the largest unit is shown: 3 days 5 hours gives "3d
    // ago", 5 hours 10 minutes gives "5h ago", and 3659 s gives "1h ago".
    int64_t away;
    PlayerStatus status;
    const char* text;
  } cases[] = {
      {59, PlayerStatus::OFFLINE, "online"},
      {60, PlayerStatus::OFFLINE, "1m ago"},
      {200 * 86400, PlayerStatus::OFFLINE, "180d ago"},
      {3 * 86400 + 5 * 3600, PlayerStatus::OFFLINE, "3d ago"},
      {5 * 3600 + 10 * 60, PlayerStatus::OFFLINE, "5h ago"},
      {3600 + 59, PlayerStatus::OFFLINE, "1h ago"},
      {3 * 86400, PlayerStatus::ONLINE, "online"},
      {3 * 86400, PlayerStatus::IN_RAID_BATTLE, "online"},
  };
  // Each case runs twice, once on plain numbers and once through a compressed profile, so a
  // decoding error shows up apart from a wording error.
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerStatsPanel::LastSeenText(kPlayerStatsPanelNow, kPlayerStatsPanelNow - c.away,
                                             c.status),
              c.text)
        << c.away;
    const auto seen = PlayerStatsPanel::LastSeen(
        *PlayerStatsPanelPlayer(false, Profile(2, kPlayerStatsPanelNow - c.away), c.status),
        kPlayerStatsPanelNow);
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(seen) << c.away;
    EXPECT_EQ(*seen, c.text) << c.away;
  }
  // Never seen: no activity, or a profile of another format version.
  EXPECT_EQ(PlayerStatsPanel::LastSeenText(kPlayerStatsPanelNow, 0, PlayerStatus::OFFLINE),
            "never seen");
  // Activity 600 s ago would read "10m ago" in a readable version, so this result comes from the
  // version alone.
  EXPECT_EQ(PlayerStatsPanel::LastSeen(
                *PlayerStatsPanelPlayer(false, Profile(1, kPlayerStatsPanelNow - 600),
                                        PlayerStatus::OFFLINE),
                kPlayerStatsPanelNow),
            "never seen");
  // No profile, or one that does not decode: no text at all.
  EXPECT_FALSE(PlayerStatsPanel::LastSeen(
      *PlayerStatsPanelPlayer(false, std::nullopt, PlayerStatus::OFFLINE), kPlayerStatsPanelNow));
  // Three bytes are too few for a whole zlib stream, so decompression fails before there is JSON
  // to parse.
  EXPECT_FALSE(PlayerStatsPanel::LastSeen(
      *PlayerStatsPanelPlayer(false, protocol::Bytes{0x78, 0x9c, 0x01}, PlayerStatus::OFFLINE),
      kPlayerStatsPanelNow));
}

TEST_F(PlayerStatsPanelTest, RowsFollowTheStatsAndTheProfile) {
  panel_->Init(
      PlayerStatsPanelPlayer(true, Profile(2, kPlayerStatsPanelNow - 120), PlayerStatus::OFFLINE));
  // Six stats and the last-seen row. The loop below indexes children up to 6, so a wrong count has
  // to stop the test here.
  ASSERT_EQ(panel_->RowCount(), 7);
  const char* values[] = {"1,250", "37", "12", "7", "1", "3", "2m ago"};
  for (int i = 0; i < 7; ++i) {
    auto row = panel_->rows->GetChild(i)->gameObject()->GetComponent<PlayerStatRow>();
    // A row's kind equals its position, and the name aliases are indexed by kind, so a new or
    // moved row must shift both together.
    EXPECT_EQ(row->kind, i);
    EXPECT_EQ(row->valueLabel->GetText(), values[i]) << i;
    EXPECT_EQ(row->nameLabel->get_Alias(), PlayerStatRow::kNameAliases[static_cast<std::size_t>(i)]);
  }
  // Each kind's icon is in the art set.
  for (const char* suffix : PlayerStatRow::kIconSuffixes) {
    // The temporary string lives until the whole expression ends, so the view into it stays valid
    // during Load.
    EXPECT_TRUE(ResourceNames::Load<engine::Sprite>(PlayerStatRow::kIconFolder,
                                                   std::string_view(std::string(PlayerStatRow::kIconPrefix) + suffix)))
        << suffix;
  }
  // No stats: the last-seen row alone; no profile either: no rows.
  panel_->Init(
      PlayerStatsPanelPlayer(false, Profile(2, kPlayerStatsPanelNow - 120), PlayerStatus::OFFLINE));
  // The same panel went from seven rows to one, so Init replaces the earlier rows instead of
  // adding to them.
  EXPECT_EQ(panel_->RowCount(), 1);
  EXPECT_EQ(LastRowValue(), "2m ago");
  panel_->Init(PlayerStatsPanelPlayer(false, std::nullopt, PlayerStatus::OFFLINE));
  EXPECT_EQ(panel_->RowCount(), 0);
  panel_->Init(PlayerStatsPanelPlayer(true, std::nullopt, PlayerStatus::OFFLINE));
  EXPECT_EQ(panel_->RowCount(), 6);
}

TEST_F(PlayerStatsPanelTest, TheInfoButtonPopsUpTheKindsExplanationAndABadKindFallsBack) {
  panel_->Init(PlayerStatsPanelPlayer(true, std::nullopt, PlayerStatus::OFFLINE));
  auto row = panel_->rows->GetChild(2)->gameObject()->GetComponent<PlayerStatRow>();
  // The row prefab sets no popup template, so it is given here before the click.
  row->popupTemplate = engine::Prefabs::Template(kPopupPath);
  // The popup parent is shared, so the test compares with the count before the click instead of
  // expecting exactly one.
  const int before = PopupSingleton::Instance()->childCount();
  row->infoButton->onClick().Invoke();
  ASSERT_EQ(PopupSingleton::Instance()->childCount(), before + 1);
  EXPECT_TRUE(row->infoButton->interactable());
  // Kinds run from 0 to 6, so 9 has no name of its own; the value is still written.
  row->Set(9, "x");
  EXPECT_EQ(row->nameLabel->get_Alias(), PlayerStatRow::kUnknownAlias);
  EXPECT_EQ(row->valueLabel->GetText(), "x");
}

}  // namespace
}  // namespace riposte
