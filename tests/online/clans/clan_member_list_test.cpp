// The clan member list over a fixed position table and a recording player source: tiers and
// places, stripes across headers, the leader's crown, the buttons each viewer gets, player
// details applied in place, and the four requests relayed to the owner.
#include "online/clans/clan_member_list.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/localized_fixture.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

using protocol::ClanRole;

// Ids run from 101 in the order of the pairs, because id is raised before it is used: the second
// pair becomes player 102, named "M102". The tests name members by these ids, so moving a pair
// changes what they expect.
std::shared_ptr<protocol::Clan> ClanOf(const std::vector<std::pair<ClanRole, int>>& members) {
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(3);
  std::int64_t id = 100;
  for (const auto& [role, rating] : members) {
    auto member = std::make_shared<protocol::ClanMember>();
    member->set_player_id(++id);
    member->set_display_name("M" + std::to_string(id));
    member->set_role(role);
    member->set_rating(rating);
    clan->get_members().push_back(member);
  }
  return clan;
}

// The panel and its scroll container sit on one view object, and the panel's sources read the
// fixture's fields when called. A test steers the panel by changing tiers_ or records_ before the
// call that reads them.
class ClanMemberListTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    scene_.Install();
    auto view = engine::GameObject::CreateWith<engine::RectTransform>("Members");
    view->GetComponent<engine::RectTransform>()->set_sizeDelta({760.0f, 600.0f});
    auto content = prefab_kit::Child(view->transform(), "Content", {760.0f, 0.0f}, {0.0f, 300.0f}, {0.5f, 1.0f});
    content->GetComponent<engine::RectTransform>()->set_pivot({0.5f, 1.0f});
    auto group = content->AddComponent<engine::VerticalLayoutGroup>();
    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    layout_ = view->AddComponent<LayoutContainer>();
    layout_->set_content(content->GetComponent<engine::RectTransform>());
    layout_->set_viewport(view->GetComponent<engine::RectTransform>());
    layout_->set_horizontal(false);
    layout_->set_vertical(true);
    panel_ = view->AddComponent<ClanMemberListPanel>();
    panel_->sources.tiers = [this] { return tiers_; };
    // The completion is kept, not run, so a test chooses when the player details arrive. A second
    // request overwrites the first one's completion.
    panel_->sources.players = [this](const protocol::PlayerIds& ids, std::function<void()> done) {
      asked_.push_back(ids);
      done_ = std::move(done);
    };
    panel_->sources.find = [this](std::int64_t id) -> std::shared_ptr<const protocol::ShortPlayer> {
      auto it = records_.find(id);
      return it == records_.end() ? nullptr : it->second;
    };
  }
  void TearDown() override {
    // Destroying the view takes the panel with it, while the scene is still installed. The check
    // covers a SetUp that ended before layout_ was set.
    if (layout_) engine::Object::DestroyImmediate(layout_->gameObject());
    scene_.Uninstall();
    LocalizedEngineTest::TearDown();
  }
  // Init runs only while the panel has no tiers, so a second Show in a test rebuilds a panel
  // already in use. The flags go in before Rebuild, and two frames pass so the layout can settle
  // before it is read.
  void Show(const std::shared_ptr<protocol::Clan>& clan, bool kick, bool roles, int ownRole) {
    if (panel_->Tiers().empty()) panel_->Init(layout_, nullptr, nullptr);
    panel_->SetClan(clan);
    panel_->SetKickFlags(kick, ownRole);
    panel_->SetRoleFlags(roles, ownRole);
    panel_->Rebuild();
    Frames(2);
  }
  // The shown rows as "T0" for a tier header, "3" for a member's place, a '*' when lit.
  std::string Layout() const {
    std::string out;
    // The place comes from the entry, so the leader, whose place label is hidden, still reads as
    // 1. A child of neither kind between the rows would leave a double space.
    for (const auto& child : layout_->Children()) {
      if (!out.empty()) out += ' ';
      if (auto tier = engine::RefCast<RatingTierRowView>(child)) {
        out += "T" + std::to_string(tier->Entry()->index);
      } else if (auto row = engine::RefCast<ClanMemberRowView>(child)) {
        out += std::to_string(row->Entry()->place) + (row->IsHighlighted() ? "*" : "");
      }
    }
    return out;
  }
  static std::string Buttons(const ClanMemberRowView& row) {
    std::string out;
    if (row.kickButton->gameObject()->activeSelf()) out += "k";
    if (row.promoteButton->gameObject()->activeSelf()) out += "p";
    if (row.demoteButton->gameObject()->activeSelf()) out += "d";
    return out.empty() ? "-" : out;
  }

  testing::ClanRoomScene scene_;
  engine::Ref<LayoutContainer> layout_;
  engine::Ref<ClanMemberListPanel> panel_;
  // The first number is the last place a tier covers, not its size: tier 0 takes places 1 to 3 and
  // tier 1 places 4 to 10. The second is a fraction, so 1.0 shows as "100 %".
  std::vector<std::pair<std::int32_t, float>> tiers_ = {{3, 1.0f}, {10, 0.25f}};
  std::vector<protocol::PlayerIds> asked_;
  std::function<void()> done_;
  std::map<std::int64_t, std::shared_ptr<protocol::ShortPlayer>> records_;
};

TEST_F(ClanMemberListTest, MembersAreNumberedByRatingUnderTheirTiersAndStripedAcrossHeaders) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, float>> tiers;
    const char* layout;
  };
  // With {3, 3} the second tier would run from place 4 to place 3, so it gets no header and
  // members 4 and 5 get no row. In the first case 1, 3 and 5 are lit: the header after 3 does not
  // restart the stripes.
  const Case cases[] = {
      {"tiers 3 and 10", {{3, 1.0f}, {10, 0.25f}}, "T0 1* 2 3* T1 4 5*"},
      {"tiers 3 and 3", {{3, 1.0f}, {3, 0.5f}}, "T0 1* 2 3*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tiers_ = c.tiers;
    // Show skips Init once the panel has tiers, so without this call the second case would run on
    // the first case's table.
    panel_->Init(layout_, nullptr, nullptr);
    Show(ClanOf({{ClanRole::NOVICE, 300}, {ClanRole::LEADER, 100}, {ClanRole::ADEPT, 200}, {ClanRole::NOVICE, 200},
                 {ClanRole::OFFICER, 500}}),
         false, false, 4);
    EXPECT_EQ(Layout(), c.layout);
  }
  // By rating, the stable order keeping equal ratings as the clan lists them: 102, 103, 104, 101, 105.
  std::vector<std::int64_t> order;
  // The last case shows three rows, yet Members still holds five: a place without a tier loses its
  // row, not its entry.
  for (const auto& member : panel_->Members()) order.push_back(member->playerId);
  EXPECT_EQ(order, (std::vector<std::int64_t>{102, 103, 104, 101, 105}));
  // The leader shows the crown instead of the place.
  const auto rows = panel_->MemberRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows[0]->leaderCrown->activeSelf());
  EXPECT_FALSE(rows[0]->placeLabel->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->leaderCrown->activeSelf());
  EXPECT_EQ(rows[1]->placeLabel->GetText(), "2");
  const auto tier = engine::RefCast<RatingTierRowView>(layout_->Children().front());
  EXPECT_NE(tier->label->GetText().find("100 %"), std::string::npos) << tier->label->GetText();
}

TEST_F(ClanMemberListTest, EachViewerGetsTheButtonsItsRoleAllows) {
  struct Case {
    const char* name;
    int ownRole;
    bool kick;
    bool roles;
    // The buttons of the leader, an officer, an adept and a novice.
    const char* buttons[4];
  };
  // A right counts only together with the viewer's role. The novice gets nothing with both flags
  // on, the leader keeps promote with both off, and the officer may promote a novice but not an
  // adept, who would reach the officer's own rank.
  const Case cases[] = {
      {"an officer with both rights", 2, true, true, {"-", "-", "kd", "kp"}},
      {"the leader without the rights", 1, false, false, {"-", "p", "p", "p"}},
      {"the leader with both rights", 1, true, true, {"-", "kpd", "kpd", "kp"}},
      {"a novice", 4, true, true, {"-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ratings 1 to 4 put the rows in the order of the buttons columns, since lower ratings come
    // first.
    Show(ClanOf({{ClanRole::LEADER, 1}, {ClanRole::OFFICER, 2}, {ClanRole::ADEPT, 3}, {ClanRole::NOVICE, 4}}), c.kick,
         c.roles, c.ownRole);
    const auto rows = panel_->MemberRows();
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Buttons(*rows[i]), c.buttons[i]) << i;
  }
}

TEST_F(ClanMemberListTest, PlayerDetailsArriveInPlaceAndAnUnchangedPushRefreshesNothing) {
  Show(ClanOf({{ClanRole::LEADER, 10}, {ClanRole::NOVICE, 20}}), false, false, 4);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].get_values(), (std::vector<std::int64_t>{101, 102}));
  auto rows = panel_->MemberRows();
  EXPECT_EQ(rows[0]->danLabel->GetText(), "0");
  auto record = std::make_shared<protocol::ShortPlayer>();
  record->set_player_id(102);
  record->set_dan(7);
  record->set_status(protocol::PlayerStatus::ONLINE);
  // The record must be in place before done_ runs: the completion carries no data, so the panel
  // has to look the player up through find.
  records_[102] = record;
  done_();
  EXPECT_EQ(rows[1]->danLabel->GetText(), "7");
  EXPECT_EQ(rows[1]->statusImage->GetPath(), ClanMemberRowView::kStatusSprites[1]);
  // A push with the same dan and status leaves the rows as they are, a new dan shows.
  rows[1]->danLabel->SetText("stale");
  // The hand-set text works as a probe: a refresh would write 7 over it.
  panel_->OnShortPlayer(RequestResult(std::string(protocol::Command::ShortPlayerUpdated), record, 0, std::nullopt, 0, {}));
  EXPECT_EQ(rows[1]->danLabel->GetText(), "stale");
  // The copy leaves the record already handed out at dan 7, so the push differs from what the
  // panel was given.
  auto newer = std::make_shared<protocol::ShortPlayer>(*record);
  newer->set_dan(8);
  panel_->OnShortPlayer(RequestResult(std::string(protocol::Command::ShortPlayerUpdated), newer, 0, std::nullopt, 0, {}));
  EXPECT_EQ(rows[1]->danLabel->GetText(), "8");
}

TEST_F(ClanMemberListTest, RowRequestsReachTheOwnerOnceAfterRebuildsAndNotAfterTheListIsGone) {
  std::vector<std::string> heard;
  panel_->KickRequested.Add(&heard, [&heard](std::shared_ptr<ClanMemberEntry> e) { heard.push_back("kick " + std::to_string(e->playerId)); });
  panel_->PromoteRequested.Add(&heard, [&heard](std::shared_ptr<ClanMemberEntry> e) { heard.push_back("promote " + std::to_string(e->playerId)); });
  panel_->RoleInfoRequested.Add(&heard, [&heard](engine::Ref<engine::Transform>, std::string alias) { heard.push_back(alias); });
  const auto clan = ClanOf({{ClanRole::LEADER, 10}, {ClanRole::NOVICE, 20}});
  Show(clan, true, true, 1);
  // The second rebuild is the point: a handler attached twice would report one press as two "kick
  // 102" entries.
  Show(clan, true, true, 1);
  const auto rows = panel_->MemberRows();
  rows[1]->kickButton->onClick().Invoke();
  rows[1]->promoteButton->onClick().Invoke();
  rows[0]->roleInfoButton->onClick().Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"kick 102", "promote 102", ClanMemberRowView::kRoleInfoAliases[0]}));
  // The completion is copied so that it can run after the panel is destroyed. No assertion
  // follows; a late answer just has to return without touching the dead panel.
  auto done = done_;
  engine::Object::DestroyImmediate(panel_);
  EXPECT_TRUE(panel_.get() == nullptr || panel_->IsDestroyed());
  done();
}

TEST_F(ClanMemberListTest, ARebuildKeepsTheListScrolledWhereItWas) {
  // One tier of 30 places gives each of the 30 members a row, enough to scroll in the 600 high
  // view.
  tiers_ = {{30, 1.0f}};
  std::vector<std::pair<ClanRole, int>> members;
  for (int i = 0; i < 30; ++i) members.emplace_back(ClanRole::NOVICE, i);
  const auto clan = ClanOf(members);
  Show(clan, false, false, 4);
  Frames(2);
  layout_->SetScrollOffset(300.0f);
  const float before = layout_->GetScrollOffset();
  // Without this guard a scroll that never took hold would compare 0 with 0 and pass.
  ASSERT_GT(before, 0.0f);
  Show(clan, false, false, 4);
  Frames(2);
  EXPECT_FLOAT_EQ(layout_->GetScrollOffset(), before);
}

}  // namespace
}  // namespace riposte
