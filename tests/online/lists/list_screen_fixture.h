/*
 * Gives every test built on it a fresh world and takes it down again. SetUp puts recording fakes
 * into the shared service hosts, fills GameData with a profile and groups, and leaves the screen
 * unbuilt, so that a test can still change versions, raid state or kept keys before Open builds
 * it. Open then hooks the screen's change events to events_, and the small accessors turn page,
 * place and fired triggers into plain values. Hosts, groups and notifier are reached through
 * statics and outlive a test, so TearDown has to put them back.
 */
#pragma once
// Screen 4 built by code over two small offline maps and three online groups (two bosses on the
// first), with a profile past the tutorial, a script context and recording rules, windows and
// scripts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/tier_values.h"
#include "online/online_services.h"
#include "core/util/stage_variables.h"
#include "data/settings_reader.h"
#include "generic/name_code_table.h"
#include "online/internal/lists/switch_button_pair.h"
#include "online/list_screen.h"
#include "online/lists/list_header.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "rules/rules_hosts.h"
#include "support/recorded_window_host.h"
#include "support/rules_services_fake.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_fake.h"
#include "ui/ui_hosts.h"
#include "tests/support/game_services_install.h"

namespace riposte::testing {

// Frames to run for a slide to end: the tests may find the screen busy right after a change, and
// expect it at rest after this many.
constexpr int kSlideFrames = 60;

class ListScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PresentationTuning::Reset();
    scripts_ = std::make_shared<testing::RecordingGameServices>();
    scripts_->context = std::make_shared<StageVariables>();
    InstallTestGameServices(scripts_);
    rules_ = std::make_shared<testing::RecordingRulesServices>();
    // Zero counts as an unlock time already past, so going online is open unless a test sets a
    // later time or none.
    rules_->blockEnd = 0;
    RulesHosts::Modify([this](RulesHosts& hosts) { hosts.services = rules_; });
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    ASSERT_TRUE(document_.load_string("<User/>"));
    // A pugi node is only a handle into its document, so the document is a member and lives as
    // long as the test does.
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    // With this state the mode switch is on show; tests that need it hidden set -20 instead.
    GameData::Profile()->GetOptions().SetTutorialState(50, true);
    SetVersionSupported(true);
    GameData::GetFirstGroups() = {MakeMap("north", {{"tower", "camp"}}), MakeMap("south", {{"tower", "fort"}})};
    // The order gives the page index the tests count on: raids is 0, deep 1 and peak 2, as north
    // and south are 0 and 1 offline. Two nodes in raids let a selection move within one page.
    GameData::GetSecondGroups() = {MakeMap("raids", {{"gauntlet", "ogre", true, 2, -90.0f, 20.0f},
                                                     {"gauntlet", "lich", true, 2, 90.0f, -20.0f}}),
                                   MakeMap("deep", {{"gauntlet", "wyrm"}}), MakeMap("peak", {{"gauntlet", "roc"}})};
  }
  void TearDown() override {
    // The screen goes first, while the profile, groups and hosts it was built over are still in
    // place.
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    OnlineNotifier::ResetForTests();
    GameData::GetFirstGroups().clear();
    GameData::GetSecondGroups().clear();
    GameData::SetProfile(nullptr);
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    InstallTestGameServices(nullptr);
    PresentationTuning::Reset();
    EngineTest::TearDown();
  }

  static void SetVersionSupported(bool supported) {
    const int version = SettingsReader::Instance().serverVersion();
    OnlineServices::Current().SetCurrentProtocolVersion(version);
    // With a settings version of 5 the current protocol is 5, and the minimum is 5 when supported
    // or 6 when not, one more than this side has.
    OnlineServices::Current().SetMinProtocolVersion(supported ? version : version + 1);
  }
  // Online with raids on, as the notifier leaves it once the player is in.
  static void RaidsOn(int position = 0) {
    OnlineNotifier::SetOnlineMode(true);
    RaidClient::Instance().SetOnline(true);
    // Index of the group whose page the next opening shows, so 1 stands for deep.
    RaidClient::Instance().SetListPosition(position);
  }
  void Open() {
    screen_ = ListScreenBuilder::Build();
    Frames(3);
    ASSERT_TRUE(screen_->shown());
    // The handlers are added after the opening frames, so events_ holds later changes and not the
    // opening itself.
    screen_->OfflineShown.Add(engine::Delegate<void()>(this, [this] { events_.push_back("offline shown"); }));
    screen_->OnlineShown.Add(engine::Delegate<void()>(this, [this] { events_.push_back("online shown"); }));
    screen_->RaidsAvailable.Add(engine::Delegate<void()>(this, [this] { events_.push_back("raids"); }));
  }
  SwitchButtonPair& Switch() { return *screen_->ModeSwitch(); }
  std::string PageGroup() const {
    auto page = screen_->OnlinePage();
    return page && page->Group() ? page->Group()->Name : std::string("none");
  }
  static std::string Place() { return ListScreen::Place(); }
  static const std::string& PlaceOf(int code) { return NameCodeTable::GetName(code); }
  // A missing, a hidden and a disabled button all count as not shown.
  bool NextShown() const {
    auto next = screen_->header->nextButton;
    return next && next->gameObject()->activeInHierarchy() && next->interactable();
  }
  int Fired(int trigger) const {
    int n = 0;
    for (int k : scripts_->fired) n += k == trigger ? 1 : 0;
    return n;
  }

  std::shared_ptr<testing::RecordingGameServices> scripts_;
  std::shared_ptr<testing::RecordingRulesServices> rules_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  pugi::xml_document document_;
  engine::Ref<ListScreen> screen_;
  // Changes in the order they were reported. Open does not clear it, so events of an earlier
  // screen stay until a test removes them.
  std::vector<std::string> events_;
};

}  // namespace riposte::testing
