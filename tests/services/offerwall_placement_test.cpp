/*
 * Exercises offer-wall placements, the service that plays them and the reading of the ad settings,
 * with a recording kit in place of a real one. Placements call the kit, which writes each call
 * down; a test then plays the kit's part through Succeed, Shown, Dismissed and Fail, and the
 * placements turn these into events that carry the caller's key. The order of those calls is
 * therefore the scenario. The connection and the pause event are static and not tied to one
 * placement, so tests connect before they expect content.
 */
#include "services/offerwall_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "core/startup/app_root.h"
#include "profile/game_data.h"
#include "rules/remote_grants.h"
#include "services/ad_settings.h"
#include "services/offerwall_service.h"
#include "tests/support/ad_kits_fake.h"
#include "tests/support/remote_grants_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

using Kit = testing::RecordingOfferwallKit;

class OfferwallPlacementTest : public testing::ShopProfileTest {
 protected:
  // The five kinds of event go into one list, each with its key, as in "loaded 4", so a single
  // comparison checks kind, key and order. The delegates hold this, so the fixture must outlive
  // their use.
  std::vector<std::string> Listen(IAdPlacement& p) {
    auto add = [this](engine::Event<int>& event, std::string what) {
      event.Add(engine::Delegate<void(int)>([this, what](int key) { heard.push_back(what + " " + std::to_string(key)); }));
    };
    add(p.Opened, "opened");
    add(p.ShowFailed, "show failed");
    add(p.Closed, "closed");
    add(p.Loaded, "loaded");
    add(p.LoadFailed, "load failed");
    return heard;
  }
  // Installed while the fixture is constructed, before SetUp and the test body, so the first
  // Connect already reaches the recording kit.
  std::shared_ptr<Kit> kit_ = Kit::Install();
  std::vector<std::string> heard;
};

// Not connected, a request connects again (with the settings first) and fails at once; so does
// the return from a pause. Once connected the kit gets the player's user id.
TEST_F(OfferwallPlacementTest, ARequestWithoutAConnectionReconnectsAndFailsAtOnce) {
  kit_->connects = false;
  OfferwallPlacement::SetUserId("riposte_u1");
  OfferwallPlacement::Connect("wall-key");
  OfferwallPlacement placement("fight_start");
  Listen(placement);
  placement.Request(3);
  EXPECT_EQ(heard, std::vector<std::string>{"load failed 3"});
  // Going into the pause must not connect. If it did, the list would hold a fourth group of calls.
  AppRoot::OnPause().Invoke(true);
  AppRoot::OnPause().Invoke(false);
  const std::vector<std::string> connect = {"setting plugin=riposte", "switch content_logging on", "connect wall-key"};
  std::vector<std::string> expected;
  // Each attempt repeats the setting and the switch before the connect, so three attempts give
  // nine entries.
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), connect.begin(), connect.end());
  EXPECT_EQ(kit_->calls, expected) << "the first connect, the request's and the resume's";

  kit_->calls.clear();
  kit_->connects = true;
  AppRoot::OnPause().Invoke(false);
  // The id was given before any connection existed. It is kept and handed over as the last call
  // once the connection succeeds.
  EXPECT_EQ(kit_->calls.back(), "user riposte_u1");
  kit_->calls.clear();
  OfferwallPlacement::Connect("wall-key");
  AppRoot::OnPause().Invoke(false);
  EXPECT_TRUE(kit_->calls.empty()) << "connected: nothing to do";
}

// The kit's placement is made once; content decides between loaded and load failed; the events
// of a name reach every placement of that name; a dismissed placement is unavailable again.
TEST_F(OfferwallPlacementTest, ContentAndEventsFollowThePlacementsName) {
  OfferwallPlacement::Connect("wall-key");
  OfferwallPlacement placement("fight_start");
  OfferwallPlacement twin("fight_start");
  OfferwallPlacement other("app_resume");
  Listen(placement);
  int twinLoaded = 0;
  twin.Loaded.Add(engine::Delegate<void(int)>([&twinLoaded](int) { ++twinLoaded; }));
  // Drops the calls made by Connect, so the list checked at the end starts with the placement's
  // creation.
  kit_->calls.clear();
  // The key of the latest request comes back with the events: the first answer finds no content
  // and gives "load failed 3", and the request with 4 then gives "loaded 4".
  placement.Request(3);
  Kit::Succeed("fight_start");  // no content
  kit_->content.insert("fight_start");
  placement.Request(4);
  // Another name's success must not reach this placement, and without content for app_resume it
  // does not make that placement ready either.
  Kit::Succeed("app_resume");
  Kit::Succeed("fight_start");
  EXPECT_TRUE(placement.IsReady());
  // The twin never made a request. The first success came without content, so only the second one
  // counts as loaded.
  EXPECT_EQ(twinLoaded, 1) << "the twin heard its name's events";
  EXPECT_FALSE(other.IsReady());
  placement.Show(4);
  Kit::Shown("fight_start");
  Kit::Dismissed("fight_start");
  EXPECT_FALSE(placement.IsReady());
  // The content was used up by the dismissal, so this call fails at once with "show failed 4" and
  // the kit hears of no second show.
  placement.Show(4);
  Kit::Fail("fight_start");
  // Two requests share one create, and two calls of Show lead to one show. The twin and the other
  // placement add nothing, since they requested nothing.
  EXPECT_EQ(kit_->calls, (std::vector<std::string>{"create fight_start", "request fight_start", "request fight_start",
                                                   "show fight_start"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"load failed 3", "loaded 4", "opened 4", "closed 4", "show failed 4",
                                             "load failed 4"}));
}

// Through the service: an offer-wall placement plays with the blocker up until it closes and
// the music paused while it plays; its close asks the server for rewards and the next content.
TEST_F(OfferwallPlacementTest, AnOfferWallPlaysWithTheBlockerBalancedAndTheMusicBack) {
  // The host and its settings are in place before the wall plays, because closing it posts the
  // reward check to them.
  auto grants = std::make_shared<testing::FakeGrantsHost>();
  RemoteGrants::Instance().SetHost(grants);
  RemoteGrants::Instance().SetSettings({"https://grants.example", 1000});
  // The settings and the music file are copied before the sound and the service are started, so
  // both are there when first needed.
  WriteFile(resources() / "data" / "ad_settings.xml", ReadFile(testing::SourceAssets() / AdSettings::kFile));
  WriteFile(resources() / "sounds" / "music" / "theme.audio.json",
            ReadFile(testing::SourceAssets() / "sounds" / "music" / "theme.audio.json"));
  SoundFacade::Initialize();
  SoundFacade::PlayMusic("theme", true);
  ASSERT_TRUE(SoundFacade::IsMusicPlaying());
  // Content has to exist before Succeed is called, or the answer would count as a failed load and
  // nothing would play.
  kit_->content.insert("shop_offer_wall");

  OfferwallService& service = OfferwallService::get_Instance();
  // Nothing is loaded yet, so the service requests the placement and puts the blocker up at once,
  // before the kit has answered.
  service.ShowPlacement(OfferwallService::kOfferwall, true);
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  Kit::Succeed("shop_offer_wall");
  Kit::Shown("shop_offer_wall");
  EXPECT_TRUE(SoundFacade::IsMusicPaused());
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  // Counted just before the close, so posts made earlier do not matter and the difference is the
  // close's alone.
  const std::size_t posted = grants->posts.size();
  Kit::Dismissed("shop_offer_wall");
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  EXPECT_TRUE(SoundFacade::IsMusicPlaying());
  EXPECT_EQ(grants->posts.size(), posted + 1) << "the reward check";
  const auto requests = std::count(kit_->calls.begin(), kit_->calls.end(), "request shop_offer_wall");
  EXPECT_EQ(requests, 2) << "the show's and the close's";
  EXPECT_NE(std::find(kit_->calls.begin(), kit_->calls.end(), "connect offerwall-key-placeholder"), kit_->calls.end());
  // The sound facade is static, so music left playing would carry on into later tests.
  SoundFacade::StopMusic();
}

TEST_F(OfferwallPlacementTest, TheShippedSettingsNameSixPlacements) {
  std::string error;
  const AdSettings settings = AdSettings::Parse(ReadFile(testing::SourceAssets() / AdSettings::kFile), &error);
  EXPECT_EQ(error, "");
  // Keys start at 1 and the last one equals the count, hence the inclusive bound.
  for (int key = 1; key <= AdSettings::kPlacementCount; ++key) EXPECT_FALSE(settings.PlacementName(key).empty()) << key;
  EXPECT_FALSE(settings.offerwallKey.empty());
  EXPECT_FALSE(settings.mediationToken.empty());

  struct Case {
    const char* text;
    const char* error;
    const char* first;
  };
  // One byte over the limit is enough to be refused. The table below keeps only a pointer into
  // tooLong, so that string must live as long as the loop.
  const std::string big(AdSettings::kMaxTextBytes + 1, 'x');
  const std::string tooLong = "<ad_settings><offerwall><placement key='1' name='" + big + "'/></offerwall></ad_settings>";
  // A repeated key is no error and the first name stays. Key 7 lies past the last placement and x1
  // is not a number; both are reported as out of range.
  const Case cases[] = {
      {"<ad_settings><offerwall><placement key='1' name='a'/><placement key='1' name='b'/></offerwall></ad_settings>", "", "a"},
      {"<ad_settings><offerwall><placement key='7' name='a'/><placement key='x1' name='b'/></offerwall></ad_settings>",
       "a placement key is out of range", ""},
      {tooLong.c_str(), "a text is too long", ""},
      {"<other/>", "the document has no settings", ""},
      {"<ad_settings", "the document does not parse", ""},
  };
  for (const Case& c : cases) {
    std::string why;
    // Parse returns settings even when it fails, with the reason in why. In the failing rows the
    // name of placement 1 is then empty.
    EXPECT_EQ(AdSettings::Parse(c.text, &why).PlacementName(1), c.first) << c.text;
    EXPECT_EQ(why, c.error) << c.text;
  }
}

}  // namespace
}  // namespace riposte
