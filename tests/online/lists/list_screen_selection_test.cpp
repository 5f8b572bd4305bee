// Screen 4's remembered picks (one per list, kept in the profile and shown again at the next
// opening, never taking the player to the other list), the scripts' selections and marks, the
// offline maps following the profile's tint, the overlay of script-placed objects following the
// registry, the reset after a script changed the entries, and the popup over the switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/lists/node_map_panel.h"
#include "online/lists/script_object_host.h"
#include "profile/progress_record.h"
#include "tests/online/lists/list_screen_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/selectors.h"

namespace riposte {
namespace {

using testing::kSlideFrames;

// Tests around the two keys the profile keeps, one per list. Nodes are written as map|node, the
// form that Node takes and Shown gives back, so a case can hold one text for both picking and
// checking.
class ListScreenSelectionTest : public testing::ListScreenTest {
 protected:
  void SetUp() override {
    // The base fills the groups, so it has to run before fights can be added to their nodes.
    ListScreenTest::SetUp();
    // A node is a pick worth keeping once it has a fight.
    for (auto* groups : {&GameData::GetFirstGroups(), &GameData::GetSecondGroups()}) {
      for (const auto& group : *groups) {
        for (const auto& node : group->Entries) node->AddFight(std::make_shared<FightSetup>(), 0);
      }
    }
  }
  void TearDown() override {
    // The registry hangs on the shared UiManager, so objects left in it would reach the next test.
    UiManager::Instance().Objects().Clear();
    ListScreenTest::TearDown();
  }
  // Ends one opening and empties the event record for the next. The profile is left as it is,
  // which is what lets a kept pick carry over.
  void Close() {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
    events_.clear();
  }
  // Finds a node from its key text without going through the screen, so it can be used before
  // Open.
  static MapNodePtr Node(const std::string& key) {
    SelectionMemo memo{TwoPartKey(key)};
    return memo.GetEntry();
  }
  // The current list's map and its selected node, as "map|node".
  std::string Shown() const {
    // CurrentPage follows the mode, so this reads whichever list is shown. Without a page, view or
    // map the answer is a plain none; a map with nothing selected gives, for example, south|none.
    auto page = screen_->CurrentPage();
    auto view = page ? page->CurrentView() : engine::Ref<NodeMapPanel>();
    if (!view || !view->Map()) return "none";
    return view->Map()->Name + "|" + (view->Selected() ? view->Selected()->GetId() : std::string("none"));
  }
  // Looks at the header's direct children only, and gives an empty Ref when no popup stands there.
  engine::Ref<PopupLabel> Popup() const {
    const auto header = screen_->header->transform();
    for (int i = 0; i < header->childCount(); ++i) {
      if (auto popup = header->GetChild(i)->GetComponent<PopupLabel>()) return popup;
    }
    return {};
  }
};

TEST_F(ListScreenSelectionTest, EachListKeepsThePlayersPickAndOpensOnItAgain) {
  struct Case {
    const char* what;
    bool online;
    const char* picked;
    const char* offlineKey;  // the profile's keys afterwards
    const char* onlineKey;
  };
  const Case cases[] = {
      {"offline, the second map's node", false, "south|fort", "south|fort", "raid|first"},
      {"online, the first boss page's second boss", true, "raids|lich", "", "raids|lich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::Profile()->SetPrimaryEntryKeyText("");
    GameData::Profile()->SetSecondaryEntryKeyText("");
    if (c.online) RaidsOn(0);
    Open();
    screen_->SelectEntry(Node(c.picked), 0.0f);
    Frames(2);
    ASSERT_EQ(Shown(), c.picked);
    // The keys are read after the node has been entered; the same call opens the offer.
    screen_->EnterSelected();
    EXPECT_TRUE(screen_->IsOfferOpen());
    const auto& profile = GameData::Profile();
    EXPECT_EQ(profile->GetPrimaryEntryKey().GetPrefix(), std::string(c.offlineKey).empty() ? "|" : c.offlineKey);
    EXPECT_EQ(profile->GetSecondaryEntryKey().GetPrefix(), c.onlineKey);
    EXPECT_EQ((c.online ? screen_->OnlineMemo() : screen_->OfflineMemo()).GetEntry(), Node(c.picked));

    // A new screen over the same profile. The raids are still on in the online row, so the mode
    // comes from the raid client and the node from the kept key.
    Close();
    Open();
    Frames(2);
    EXPECT_EQ(screen_->Mode(), c.online ? 1 : 0);
    EXPECT_EQ(Shown(), c.picked) << "the next opening shows the pick";
    Close();
    RaidClient::Instance().SetOnline(false);
    OnlineNotifier::ResetForTests();
  }
}

TEST_F(ListScreenSelectionTest, AKeyOfTheOtherListOrOfNothingLeavesTheListItOpensOn) {
  struct Case {
    const char* what;
    bool online;
    const char* offlineKey;
    const char* onlineKey;
    const char* shown;
  };
  // The first row has a boss in the offline key: the screen must not follow it online and shows
  // north|camp. The second has an offline node in the online key and shows raids|ogre, the first
  // node of its page. The third names a map that no group has.
  const Case cases[] = {
      {"offline, the key of a boss", false, "raids|ogre", "raids|ogre", "north|camp"},
      {"online, the key of an offline node", true, "north|camp", "south|fort", "raids|ogre"},
      {"offline, a map that is gone", false, "east|hut", "raid|first", "north|camp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::Profile()->SetPrimaryEntryKeyText(c.offlineKey);
    GameData::Profile()->SetSecondaryEntryKeyText(c.onlineKey);
    if (c.online) RaidsOn(0);
    Open();
    Frames(kSlideFrames);
    EXPECT_EQ(screen_->Mode(), c.online ? 1 : 0);
    EXPECT_FALSE(screen_->IsBusy());
    EXPECT_EQ(Shown(), c.shown);
    // An empty record shows that the screen did not change lists and come back while the frames
    // ran.
    EXPECT_TRUE(events_.empty());
    Close();
    RaidClient::Instance().SetOnline(false);
    OnlineNotifier::ResetForTests();
  }
}

// The notifier's refresh takes the online list back offline and rebuilds its page: the
// player's online pick is shown on it again, ready for the next time it comes up.
TEST_F(ListScreenSelectionTest, TheRefreshBackOfflineKeepsTheOnlinePick) {
  // Set before the opening, so that the page starts on its second node; ogre would be the sign of
  // a lost pick.
  GameData::Profile()->SetSecondaryEntryKeyText("raids|lich");
  RaidsOn(0);
  Open();
  Frames(kSlideFrames);
  ASSERT_EQ(screen_->Mode(), 1);
  ASSERT_EQ(Shown(), "raids|lich");
  screen_->Refresh();
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  // Shown would read the offline list by now, so the online page behind it is asked directly.
  auto view = screen_->OnlinePage() ? screen_->OnlinePage()->CurrentView() : engine::Ref<NodeMapPanel>();
  ASSERT_TRUE(view && view->Selected());
  EXPECT_EQ(view->Selected()->GetId(), "lich");
  Close();
  RaidClient::Instance().SetOnline(false);
  OnlineNotifier::ResetForTests();
}

TEST_F(ListScreenSelectionTest, ANodeWithoutAFightIsNotKept) {
  const MapNodePtr fort = Node("south|fort");
  // Drops the fight that SetUp added. Selecting and entering the node must then leave the
  // profile's key empty.
  fort->ReleaseSetups();
  Open();
  screen_->SelectEntry(fort, 0.0f);
  Frames(2);
  screen_->EnterSelected();
  EXPECT_TRUE(GameData::Profile()->GetPrimaryEntryKey().IsEmpty());
}

TEST_F(ListScreenSelectionTest, TheScriptsSelectionsFindTheirNodeOrChangeNothing) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*select)(ListScreen&);
    int mode;
    const char* shown;
  };
  // The first three rows find a node and the last three find none. North|camp is what the screen
  // opens on, so seeing it means that nothing moved. The boss key alone leads to mode 1.
  const Case cases[] = {
      {"a group by name", [](ListScreen& s) { s.SelectGroupByName("south", 0.0f); }, 0, "south|fort"},
      {"a key of a boss", [](ListScreen& s) { s.SelectByKeyText("raids|lich", 0.0f); }, 1, "raids|lich"},
      {"a fight record", [](ListScreen& s) { s.SelectRecord(Node("south|fort")->GetFights().front(), 0.0f); }, 0,
       "south|fort"},
      {"a group no map shows", [](ListScreen& s) { s.SelectGroupByName("east", 0.0f); }, 0, "north|camp"},
      {"a key of nothing", [](ListScreen& s) { s.SelectByKeyText("east|hut", 0.0f); }, 0, "north|camp"},
      {"no record", [](ListScreen& s) { s.SelectRecord(nullptr, 0.0f); }, 0, "north|camp"},
  };
  OnlineNotifier::SetOnlineMode(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    c.select(*screen_);
    Frames(kSlideFrames);
    EXPECT_EQ(screen_->Mode(), c.mode);
    EXPECT_EQ(Shown(), c.shown);
    Close();
    // The boss row leaves the raids on, and the next row has to open offline. The notifier is not
    // reset, because online mode must last through all the rows.
    RaidClient::Instance().SetOnline(false);
  }
}

TEST_F(ListScreenSelectionTest, AMarkedNodeAndANodesValuesDrawItsMarkerAgain) {
  Open();
  const MapNodePtr camp = Node("north|camp");
  auto view = screen_->controller->ViewAt(0);
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->MarkerOf(camp)->Hidden());
  pugi::xml_document states;
  // The state is built on a node of the local document, which therefore has to stay alive while
  // the state is used.
  camp->SetProgress(std::make_shared<EntryState>(states.append_child("state")));
  camp->GetProgress()->SetMarked(true);
  // The state is changed first and the screen told afterwards, since the marker is drawn from what
  // the state says at the call. A marked node has its marker hidden.
  screen_->MarkEntry(camp);
  EXPECT_TRUE(view->MarkerOf(camp)->Hidden());

  camp->GetProgress()->SetMarked(false);
  screen_->ShowCardValues(TwoPartKey("north|camp"), 1, 0, 1);
  EXPECT_FALSE(view->MarkerOf(camp)->Hidden());

  // A node without a saved state, or of a map no page shows, is left alone.
  camp->GetProgress()->SetMarked(true);
  const auto state = camp->GetProgress();
  // With its state taken away the node gives MarkEntry nothing to read, and east|camp names no
  // listed map. The marker must stay visible although the detached state says marked.
  camp->ClearProgress();
  screen_->MarkEntry(camp);
  screen_->ShowCardValues(TwoPartKey("east|camp"), 1, 0, 1);
  EXPECT_FALSE(view->MarkerOf(camp)->Hidden());
  camp->SetProgress(state);

  // Emptying the Ref gives the case of a screen without an offline page; the count has to be 0
  // instead of going through the empty Ref.
  screen_->controller = {};
  EXPECT_EQ(screen_->CountOfflineHighlights(), 0) << "no offline page, no highlight";
}

TEST_F(ListScreenSelectionTest, TheOfflineMapsTakeTheProfilesTintAndFollowIt) {
  const engine::Color blue(0.2f, 0.4f, 0.6f, 1.0f);
  const engine::Color red(0.8f, 0.1f, 0.1f, 1.0f);
  GameData::Profile()->SetTagColor(blue);
  Open();
  // The second map is taken, not the one the screen opens on, so the tint has to reach maps out of
  // view too.
  auto view = screen_->controller->ViewAt(1);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->BackgroundColor(), blue);
  // The new tint must arrive through the profile's own notice: neither a refresh nor a frame comes
  // before the check.
  GameData::Profile()->SetTagColor(red);
  EXPECT_EQ(view->BackgroundColor(), red);
  auto online = screen_->OnlinePage()->ViewAt(0);
  ASSERT_TRUE(online);
  EXPECT_EQ(online->BackgroundColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "the online pages keep theirs";
  Close();
  // A screen gone hears no more.
  GameData::Profile()->SetTagColor(blue);
}

TEST_F(ListScreenSelectionTest, TheOverlayHostsTheRegistrysObjectsOfItsListOnceAFrame) {
  Open();
  UiObjectRegistry& registry = UiManager::Instance().Objects();
  auto badge = engine::GameObject::CreateWith<engine::RectTransform>("badge");
  auto tip = engine::GameObject::CreateWith<engine::RectTransform>("tip");
  auto elsewhere = engine::GameObject::CreateWith<engine::RectTransform>("elsewhere");
  // The path decides where an object belongs. Of the three, the two under Overlay go to the host,
  // and the one under Hub is left where it is.
  registry.Add("Overlay/online/badge", badge);
  registry.Add("Overlay/offline/tip", tip);
  registry.Add("Hub/tip", elsewhere);
  // Adding only marks the overlay, so several additions in one frame are served by one rebuild.
  EXPECT_TRUE(screen_->IsOverlayDirty());
  EXPECT_EQ(screen_->overlayHost->Count(), 0u) << "made again at the frame's end";
  Frames(1);
  EXPECT_FALSE(screen_->IsOverlayDirty());
  EXPECT_EQ(screen_->overlayHost->Count(), 2u);
  EXPECT_EQ(tip->transform()->parent(), screen_->overlayHost->transform());
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_FALSE(badge->activeSelf()) << "the online list's object waits for that list";
  EXPECT_NE(elsewhere->transform()->parent(), screen_->overlayHost->transform());

  // Removal works like adding: it marks the overlay now, and the host lets go of the object at the
  // next frame.
  ASSERT_TRUE(registry.Remove("Overlay/offline/tip"));
  EXPECT_TRUE(screen_->IsOverlayDirty());
  Frames(1);
  EXPECT_EQ(screen_->overlayHost->Count(), 1u);
  EXPECT_TRUE(badge) << "an object the registry still holds stays";

  Close();
  // An object added now must not reach the destroyed screen. Clear follows so that it does not
  // stay in the shared registry.
  registry.Add("Overlay/offline/late", engine::GameObject::CreateWith<engine::RectTransform>("late"));
  registry.Clear();
}

TEST_F(ListScreenSelectionTest, AResetAfterTheEntriesChangedShowsTheOfflineListOnItsPick) {
  // Starts online and on page 1, so the reset has both the list and the page index to undo.
  RaidsOn(1);
  Open();
  ASSERT_EQ(screen_->Mode(), 1);
  // Written while the screen is open: the reset has to read the key again and not rely on what it
  // found at the opening.
  GameData::Profile()->SetPrimaryEntryKeyText("south|fort");
  screen_->ResetToOffline();
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  EXPECT_EQ(Place(), PlaceOf(15));
  EXPECT_EQ(Shown(), "south|fort");
  EXPECT_EQ(screen_->OnlineIndex(), 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"offline shown"}));
}

TEST_F(ListScreenSelectionTest, TheFlagThatOpensTheSwitchShowsItAndThePopupOverIt) {
  GameData::Profile()->GetOptions().SetTutorialState(-20, true);
  Open();
  ASSERT_FALSE(Switch().gameObject()->activeSelf()) << "a fresh player has one list";
  EXPECT_FALSE(Popup());
  // Switch and popup must both be there straight after this call, as no frame is run before the
  // checks.
  GameData::Profile()->SetFeatureFlag(true);
  EXPECT_TRUE(Switch().gameObject()->activeSelf());
  EXPECT_TRUE(Switch().GoOnlineButton()->interactable());
  auto popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->body->get_Alias(), ListScreen::kHeaderPopupAlias);
  // It stands over the switch, inside the screen.
  EXPECT_GT(popup->transform()->position().y, Switch().transform()->position().y);

  GameData::Profile()->SetFeatureFlag(true);
  int popups = 0;
  const auto header = screen_->header->transform();
  // Counts over all the children, since Popup stops at the first one and would not see a second.
  for (int i = 0; i < header->childCount(); ++i) popups += header->GetChild(i)->GetComponent<PopupLabel>() ? 1 : 0;
  EXPECT_EQ(popups, 1) << "an unchanged flag shows no second popup";
  // The Ref turns false when the popup's object is destroyed, which is what the wait looks for.
  ASSERT_TRUE(PumpUntil([&] { return !popup; }, 0.25)) << "the popup goes after its seconds";

  // The earlier popup has gone by now, so one found below could only have been raised by clearing
  // the flag.
  GameData::Profile()->SetFeatureFlag(false);
  EXPECT_FALSE(Switch().gameObject()->activeSelf());
  EXPECT_FALSE(Popup()) << "a flag gone has no news";
}

}  // namespace
}  // namespace riposte
