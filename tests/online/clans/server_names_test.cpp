// Names from the server reach the screen as they stand: every box and row that shows a player's,
// a clan's or a chat sender's text draws its characters, never an alias, argument or markup.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/clans/clan_notices.h"
#include "online/clans/clan_raid_client.h"
#include "online/internal/chat_message_row.h"
#include "online/lobby_views.h"
#include "online/seasons/league_row_view.h"
#include "online/seasons/season_leaderboard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/label_alias.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// The leader has another id than the local player, so the raid-exists box has someone else to
// name.
constexpr std::int64_t kServerNamesOwnId = 7;
constexpr std::int64_t kLeaderId = 8;
constexpr std::int32_t kServerNamesBoss = 3;

// What the label draws: its characters, marked when the generator still reads tags in them.
std::string Drawn(engine::Text& label) {
  // The flag is read from the settings made for the generator; the size passed is just an argument
  // the call needs. With tags read, <b>x</b> comes back as "markup: <b>x</b>"; otherwise it comes
  // back as it stands.
  const bool markup = label.GetGenerationSettings({1000.0f, 1000.0f}).richText;
  return (markup ? "markup: " : "") + label.text();
}

class ServerNamesTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // The boxes here are real dialog windows, so both their prefab and a window host must be in
    // place before a test opens one.
    DialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  }
  void TearDown() override {
    WindowCoverPass::ResetForTests();
    EngineTest::TearDown();
  }
  // Reads the top window's body and closes the box. With no box it returns "no box", which holds
  // none of the tested names, so the caller's search fails instead of passing on nothing.
  std::string OpenBoxBody() {
    Frame();
    auto box = engine::RefCast<DialogWindow>(WindowManager::Instance().TopWindow());
    if (!box || !box->get_BodyLabel()) return "no box";
    // The text is copied out before the close. The next place reads the top window again, so a box
    // left open could be taken for its own.
    const std::string drawn = Drawn(*box->get_BodyLabel());
    box->CloseWithResult(0);
    Frame();
    return drawn;
  }


 public:
  // The raid-exists box: the leader of the clan's raid against the boss is named.
  std::string ExistsBox(const std::string& name) {
    ClanRaidClient client;
    ClanRaidClient::Sources s;
    s.localPlayerId = [] { return kServerNamesOwnId; };
    s.inClan = [] { return true; };
    // Answers the same name for any id, so the box can show no other member name.
    s.memberName = [name](std::int64_t) -> std::optional<std::string> { return name; };
    client.SetSources(s);
    auto clan = std::make_shared<protocol::Clan>();
    auto raid = std::make_shared<protocol::ClanRaid>();
    raid->set_id(1);
    raid->set_boss_id(kServerNamesBoss);
    raid->get_members() = {kLeaderId};
    clan->get_raids().push_back(raid);
    // The clan must be set before the request: its raid against boss 3, the boss asked for next,
    // is what brings up the box instead of a new raid.
    client.SetClan(clan);
    client.Request(kServerNamesBoss, nullptr);
    return OpenBoxBody();
  }
  // The box that tells of a clan lost while away.
  std::string LostClanBox(const std::string& name) {
    KickedFromClanNotice notice(kServerNamesOwnId, name);
    notice.Show();
    return OpenBoxBody();
  }
  std::string LeagueRow(const std::string& name) {
    auto object = engine::Object::Instantiate(LeagueRowView::Prefab()->gameObject());
    auto row = object->GetComponent<LeagueRowView>();
    // The row is set up before it is given data, and its label comes from the prefab instead of
    // being wired by hand.
    row->Setup();
    row->SetData(std::make_shared<LeaderboardEntry>(1, 4, name, 500, false, 0, 0));
    return Drawn(*row->nameLabel);
  }
  std::string PlayerRow(const std::string& name) {
    auto row = engine::GameObject::Create("Row")->AddComponent<PlayerRowButton>();
    // This row is built without a prefab, so its label must be assigned before SetData writes to
    // it.
    row->nameLabel = engine::GameObject::Create("Name")->AddComponent<LabelAlias>();
    row->SetData(std::any(PlayerRowRecord{42, name}));
    return Drawn(*row->nameLabel);
  }
  std::string ChatLine(const std::string& text) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Row");
    auto row = go->AddComponent<ChatMessageRow>();
    auto label = engine::GameObject::CreateWith<engine::RectTransform>("Text", go->transform());
    row->messageText = label->AddComponent<engine::Text>();
    // Both fields point at the one text component, so what the row does through either shows in
    // the label read below.
    row->textGraphic = row->messageText;
    row->timeLabel = engine::GameObject::CreateWith<engine::RectTransform>("Time", go->transform())
                         ->AddComponent<LabelAlias>();
    row->Set(ChatMessage{1, text, 0});
    return Drawn(*row->messageText);
  }
};

TEST_F(ServerNamesTest, EveryPlaceShowingAServerNameDrawsItsCharacters) {
  struct Place {
    const char* name;
    // Holds a pointer to a fixture method, called with the fixture as first argument. The methods
    // are public because the test body is a derived class and could not name them through
    // ServerNamesTest if they were protected.
    std::function<std::string(ServerNamesTest&, const std::string&)> show;
  };
  const std::vector<Place> places = {
      {"raid-exists box", &ServerNamesTest::ExistsBox},
      {"lost-clan box", &ServerNamesTest::LostClanBox},
      {"league row", &ServerNamesTest::LeagueRow},
      {"player row", &ServerNamesTest::PlayerRow},
      {"chat line", &ServerNamesTest::ChatLine},
  };
  for (const std::string name : {"%button_ok", "<b>x</b>", "@Mate{0}", "{0}"}) {
    for (const Place& place : places) {
      const std::string drawn = place.show(*this, name);
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // drawn text begins with the mark.
      EXPECT_EQ(drawn.rfind("markup: ", 0), std::string::npos) << place.name << " reads tags in " << name;
      // A search, not an equality, because a box may put the name inside a longer sentence.
      EXPECT_NE(drawn.find(name), std::string::npos) << place.name << " drew \"" << drawn << "\" for " << name;
    }
  }
}

}  // namespace
}  // namespace riposte
