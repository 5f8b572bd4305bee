// Screen 4's online list: where it opens (the raid client's page, or offline when the server's
// version is not supported), the page flips (the lower page in front, the old page going once no
// page moves; the header's next button, action button and sound around a flip), the mode
// switch's clicks, scripts taking a change over, the notifier's refresh and a selection of an
// online-only node.
#include <gtest/gtest.h>

#include <optional>

#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/online/lists/list_screen_fixture.h"

namespace riposte {
namespace {

using testing::kSlideFrames;
using testing::MakeMap;

class ListScreenOnlineTest : public testing::ListScreenTest {};

TEST_F(ListScreenOnlineTest, ItOpensOnTheRaidClientsPageOnlyWhileRaidsAreOnAndTheServerIsUnderstood) {
  struct Case {
    const char* what;
    bool raids;
    bool supported;
    int position;
    int mode;
    int place;
    bool raidsAfter;
    const char* page;
  };
  // The second row is the one that changes state: raids were on, but the opening finds the version
  // not understood, falls back to mode 0 and turns them off. The page at the client's position is
  // made in offline mode too, so peak stands ready behind the offline list.
  const Case cases[] = {
      {"raids on, version understood", true, true, 1, 1, 16, true, "deep"},
      {"raids on, version not understood", true, false, 2, 0, 15, false, "peak"},
      {"raids off", false, true, 0, 0, 15, false, "raids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetVersionSupported(c.supported);
    if (c.raids) RaidsOn(c.position);
    // RaidsOn has set the position already; this call is for the row that skips it.
    RaidClient::Instance().SetListPosition(c.position);
    Open();
    EXPECT_EQ(screen_->Mode(), c.mode);
    EXPECT_EQ(Place(), PlaceOf(c.place));
    EXPECT_EQ(RaidClient::IsAvailable(), c.raidsAfter);
    EXPECT_EQ(PageGroup(), c.page);
    EXPECT_EQ(Switch().State(), c.mode);
    // The online list opens at once, with no slide to wait for.
    EXPECT_FALSE(screen_->IsBusy());
    // The offline controller is closed exactly when the online list is the one shown.
    EXPECT_EQ(screen_->controller->IsClosed(), c.mode == 1);
    EXPECT_TRUE(events_.empty());
    engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
    // The raid client and the notifier outlive the screen, so each row puts them back before the
    // next one opens.
    RaidClient::Instance().SetOnline(false);
    OnlineNotifier::ResetForTests();
  }
}

TEST_F(ListScreenOnlineTest, PagesFlipOneAtATimeWithTheLowerPageInFront) {
  RaidsOn(0);
  Open();
  ASSERT_EQ(screen_->Mode(), 1);
  EXPECT_TRUE(NextShown());
  // On page 0 there is no page to step back to, and a back click would leave the online list
  // instead.
  EXPECT_FALSE(Switch().BackPages());
  struct Step {
    const char* what;
    int delta;
    int index;
    const char* page;
    bool newSlides;  // back: the new page slides in over the old; forward: the old one slides off
    bool nextShown;
    bool backPages;
  };
  // The rows form one walk, 0 to 1, 2, 1 and 0, so each depends on the page the row before it
  // reached. Both end pages are visited, where the next button or the back step goes away.
  const Step steps[] = {
      {"forward to the second page", 1, 1, "deep", false, true, true},
      {"forward to the last page", 1, 2, "peak", false, false, true},
      {"back to the second page", -1, 1, "deep", true, true, true},
      {"back to the first page", -1, 0, "raids", true, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.delta > 0) {
      screen_->NextPage();
    } else {
      // The back button steps a page while one lies before it.
      ASSERT_TRUE(Switch().BackPages());
      Switch().OnBackClick();
    }
    auto shown = screen_->OnlinePage();
    // While a flip runs, OnlinePage is already the new page and IncomingPage returns the one being
    // left.
    auto old = screen_->IncomingPage();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(old);
    EXPECT_EQ(screen_->OnlineIndex(), s.index);
    EXPECT_EQ(PageGroup(), s.page);
    EXPECT_EQ(RaidClient::Instance().ListPosition(), s.index);
    EXPECT_TRUE(screen_->IsBusy());
    // Just one of the two pages moves, the one in front. From 0 to 1, raids hides and uncovers
    // deep; from 1 to 0, raids slides in over deep, which stays still.
    EXPECT_EQ(shown->IsShowing(), s.newSlides);
    EXPECT_EQ(old->IsHiding(), !s.newSlides);
    // Of the two, the page of the lower index is drawn later, over the other.
    const bool newInFront = shown->transform()->GetSiblingIndex() > old->transform()->GetSiblingIndex();
    // A later sibling is drawn on top. With a delta of -1 the new page has the lower page index
    // and so needs the higher sibling index; with 1 the old page has it.
    EXPECT_EQ(newInFront, s.delta < 0);
    // Both stay behind the offline page.
    EXPECT_LT(shown->transform()->GetSiblingIndex(), screen_->controller->transform()->GetSiblingIndex());
    EXPECT_FALSE(NextShown()) << "the header waits for the flip";
    Frames(kSlideFrames);
    EXPECT_FALSE(screen_->IsBusy());
    // The Ref still names the page that was left, and tests false because its object has been
    // destroyed.
    EXPECT_FALSE(old) << "the old page goes once no page moves";
    EXPECT_EQ(NextShown(), s.nextShown);
    EXPECT_EQ(Switch().BackPages(), s.backPages);
  }
  EXPECT_EQ(screen_->Mode(), 1);
  // Flips stay inside the online list, so they must not be reported as a change of list.
  EXPECT_TRUE(events_.empty());
}

TEST_F(ListScreenOnlineTest, AFlipToAMissingPageChangesNothing) {
  RaidsOn(2);
  Open();
  ASSERT_EQ(screen_->OnlineIndex(), 2);
  EXPECT_FALSE(NextShown()) << "the last page has no next";
  auto page = screen_->OnlinePage();
  // Index 2 is the last of three pages, so this asks for index 3, which no group has. The move
  // must be given up before page, index or incoming page is touched, or the screen would wait for
  // a slide that never starts.
  screen_->MovePage(1);
  EXPECT_EQ(screen_->OnlinePage(), page);
  EXPECT_FALSE(screen_->IncomingPage());
  EXPECT_EQ(screen_->OnlineIndex(), 2);
  // Valid indices run from 0 to 2; the two calls try one step outside each end and must get an
  // empty view.
  EXPECT_FALSE(screen_->CreateItemView(-1));
  EXPECT_FALSE(screen_->CreateItemView(3));
}

TEST_F(ListScreenOnlineTest, TheSwitchTakesThePlayerOnlineAndBackWhenNoScriptStepsIn) {
  // Online mode without raids: the screen opens offline, and the click on the switch is what turns
  // the raids on.
  OnlineNotifier::SetOnlineMode(true);
  Open();
  ASSERT_EQ(screen_->Mode(), 0);
  Switch().OnGoOnlineClick();
  EXPECT_EQ(screen_->Mode(), 1) << "the mode changes at once, the place when the slide ends";
  EXPECT_TRUE(RaidClient::IsAvailable());
  Frames(kSlideFrames);
  EXPECT_EQ(Place(), PlaceOf(16));
  EXPECT_TRUE(screen_->controller->IsClosed());
  EXPECT_EQ(Switch().State(), 1);
  // Both triggers fire once although no script answers them here. Firing them is what gives a
  // script the chance to take the change over.
  EXPECT_EQ(Fired(ListScreen::kRaidsTrigger), 1);
  EXPECT_EQ(Fired(ListScreen::kEnterOnlineTrigger), 1);

  // The list stands on page 0, so this click leaves the online list rather than stepping a page.
  Switch().OnBackClick();
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  EXPECT_EQ(Place(), PlaceOf(15));
  EXPECT_TRUE(screen_->controller->IsOpen());
  EXPECT_EQ(Switch().State(), 0);
  EXPECT_FALSE(RaidClient::IsAvailable()) << "the offline list leaves the raids";
  // The order matters as well as the content: the raids are announced before the online list
  // reports itself shown.
  EXPECT_EQ(events_, (std::vector<std::string>{"raids", "online shown", "offline shown"}));
}

TEST_F(ListScreenOnlineTest, AScriptThatTakesAChangeOverLeavesTheListWhereItWas) {
  struct Case {
    const char* what;
    bool startOnline;
    int stageTrigger;
    int mode;
    int switchState;
  };
  // Trigger 19 is the place change, used in both directions, and 35 the online trigger. In each
  // row the expected mode is the one the screen opened in, because a change taken over must leave
  // nothing half switched.
  const Case cases[] = {
      {"going offline refused by the place change", true, 19, 1, 1},
      {"going online taken by the online trigger", false, 35, 0, 0},
      {"going online refused by the place change", false, 19, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlineNotifier::SetOnlineMode(true);
    if (c.startOnline) RaidsOn(0);
    scripts_->stageTriggers = {c.stageTrigger};
    scripts_->scriptRuns = 0;
    Open();
    // Read after the opening, since the mode reached there decides which place name has to survive
    // the click.
    const int placeBefore = screen_->Mode() == 1 ? 16 : 15;
    if (c.startOnline) {
      Switch().OnBackClick();
    } else {
      Switch().OnGoOnlineClick();
    }
    Frames(kSlideFrames);
    EXPECT_EQ(screen_->Mode(), c.mode);
    EXPECT_EQ(Switch().State(), c.switchState);
    EXPECT_EQ(Place(), PlaceOf(placeBefore));
    EXPECT_EQ(screen_->controller->IsClosed(), c.mode == 1);
    EXPECT_GE(scripts_->scriptRuns, 1) << "the script that stepped in runs";
    EXPECT_TRUE(events_.empty());
    // One of the two buttons must take clicks again, or a change that a script took over would
    // leave the player stuck in the list.
    EXPECT_TRUE(Switch().GoOnlineButton()->interactable() || Switch().BackButton()->interactable());
    engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
    events_.clear();
    RaidClient::Instance().SetOnline(false);
    OnlineNotifier::ResetForTests();
  }
}

TEST_F(ListScreenOnlineTest, GoingOnlineStaysOfflineForAServerNotUnderstoodOrABlockedPlayer) {
  struct Case {
    const char* what;
    bool supported;
    std::optional<std::int64_t> blockEnd;
  };
  // Each row breaks one condition and keeps the other: the first has an unlock time of 0, which
  // does not block, and the other two have a version that is understood. A missing unlock time
  // blocks just as one in the future does.
  const Case cases[] = {
      {"version not understood", false, 0},
      {"no unlock time", true, std::nullopt},
      {"unlock time still to come", true, std::int64_t{4102444800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlineNotifier::SetOnlineMode(true);
    Open();
    // Version and unlock time are changed after Open, so it is the click that has to find them,
    // not the opening.
    SetVersionSupported(c.supported);
    rules_->blockEnd = c.blockEnd;
    Switch().OnGoOnlineClick();
    Frames(kSlideFrames);
    EXPECT_EQ(screen_->Mode(), 0);
    EXPECT_EQ(Switch().State(), 0);
    EXPECT_EQ(Place(), PlaceOf(15));
    EXPECT_FALSE(RaidClient::IsAvailable());
    EXPECT_TRUE(screen_->controller->IsOpen());
    EXPECT_TRUE(Switch().GoOnlineButton()->interactable()) << "the player may try again";
    // The refusal comes before the trigger is fired, so a script waiting for it does not hear of
    // an attempt that leads nowhere.
    EXPECT_EQ(Fired(ListScreen::kEnterOnlineTrigger), 0);
    engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
    // The next row's opening starts from an understood version again.
    SetVersionSupported(true);
    OnlineNotifier::ResetForTests();
  }
}

TEST_F(ListScreenOnlineTest, TheNotifiersRefreshReturnsTheOnlineListToTheOfflineOne) {
  Open();
  screen_->Refresh();
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  EXPECT_TRUE(events_.empty()) << "offline it does nothing";
  engine::Object::DestroyImmediate(screen_->gameObject());

  RaidsOn(1);
  Open();
  ASSERT_EQ(screen_->Mode(), 1);
  // Called on the notifier and not on the screen, so it also shows that an open screen is reached
  // by the notifier.
  OnlineNotifier::Refresh();
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  EXPECT_EQ(Place(), PlaceOf(15));
  EXPECT_TRUE(screen_->controller->IsOpen());
  // Screen and raid client part here, 0 against 1. A page flip writes its index to the client, so
  // this return to the first page must not go through the same step.
  EXPECT_EQ(screen_->OnlineIndex(), 0) << "back at the first page";
  EXPECT_EQ(RaidClient::Instance().ListPosition(), 1) << "the raid client keeps the place for the next opening";
  EXPECT_EQ(events_, (std::vector<std::string>{"offline shown"}));
}

TEST_F(ListScreenOnlineTest, SelectingANodeOnlyTheOnlineListHoldsSwitchesToIt) {
  OnlineNotifier::SetOnlineMode(true);
  Open();
  // lich is in raids and in no offline group, so finding the node is what decides the list.
  const MapNodePtr lich = GameData::GetSecondGroups()[0]->Entries[1];
  screen_->SelectEntry(lich, 0.0f);
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 1);
  EXPECT_EQ(Place(), PlaceOf(16));
  ASSERT_TRUE(screen_->OnlinePage()->CurrentView());
  EXPECT_EQ(screen_->OnlinePage()->CurrentView()->Selected(), lich);

  // A node of the offline list brings that list back.
  screen_->SelectEntry(GameData::GetFirstGroups()[1]->Entries[0], 0.0f);
  Frames(kSlideFrames);
  EXPECT_EQ(screen_->Mode(), 0);
  // Group 1 is south: besides coming back, the offline list has to move to the map that holds the
  // node.
  EXPECT_EQ(screen_->controller->CurrentIndex(), 1);
}

TEST_F(ListScreenOnlineTest, TheSwitchShowsOnceThePlayerMayUseIt) {
  GameData::Profile()->GetOptions().SetTutorialState(-20, true);
  Open();
  EXPECT_FALSE(Switch().gameObject()->activeSelf()) << "a player before the tutorial's end has one list";
  // The open screen follows the profile at once, in both directions; no frame is run between the
  // call and the check.
  GameData::Profile()->SetRaidListSwitch(true);
  EXPECT_TRUE(Switch().gameObject()->activeSelf());
  EXPECT_TRUE(Switch().GoOnlineButton()->interactable());
  GameData::Profile()->SetRaidListSwitch(false);
  EXPECT_FALSE(Switch().gameObject()->activeSelf());
}

TEST_F(ListScreenOnlineTest, TheDelayedRefreshMovesASelectionThatClosedMeanwhile) {
  RaidsOn(0);
  Open();
  auto view = screen_->OnlinePage()->CurrentView();
  ASSERT_TRUE(view);
  const MapNodePtr ogre = GameData::GetSecondGroups()[0]->Entries[0];
  const MapNodePtr lich = GameData::GetSecondGroups()[0]->Entries[1];
  view->SetSelected(lich);
  // The node is locked after it was selected, which leaves the view on a closed node until a
  // refresh moves it to the map's other one, ogre.
  lich->SetUnlocked(false);
  screen_->ScheduleRefresh();
  EXPECT_EQ(view->Selected(), lich) << "the refresh waits a frame";
  Frames(2);
  EXPECT_EQ(view->Selected(), ogre);

  // The map of a screen gone before the frame is left alone.
  lich->SetUnlocked(true);
  view->SetSelected(lich);
  lich->SetUnlocked(false);
  // The refresh is pending when the screen is destroyed, so the delayed call has to notice that
  // its screen is gone.
  screen_->ScheduleRefresh();
  engine::Object::DestroyImmediate(screen_->gameObject());
  screen_ = {};
  Frames(2);
  // The view outlives the screen here, so a selection moved by mistake could still be seen on it.
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Selected(), lich);
}

TEST_F(ListScreenOnlineTest, TheActionButtonHidesDuringAFlipOnlyForTheSettingOne) {
  struct Case {
    int setting;
    bool shownDuringFlip;
  };
  // Setting 1 takes the button off the screen for the flip, while 2 leaves it visible. In both
  // cases it refuses clicks until the page has come to rest.
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.setting);
    // The scene's own action button (this one's scene has none).
    RaidsOn(0);
    Open();
    auto actionObject = engine::GameObject::CreateWith<engine::RectTransform>("Action", screen_->header->transform());
    auto action = actionObject->AddComponent<engine::Button>();
    // The button is attached after the opening, so the end of the change is run once more below
    // for the header to take it up.
    screen_->header->onlineAction = action;
    screen_->hideOnFlip = c.setting;
    // The online list's end of a change shows the header's online parts.
    screen_->CompleteOnline();
    ASSERT_EQ(screen_->Mode(), 1);
    ASSERT_TRUE(action->gameObject()->activeSelf());
    screen_->NextPage();
    // One frame lets the header react to the flip and is short of the slide's end.
    Frame();
    EXPECT_EQ(action->gameObject()->activeSelf(), c.shownDuringFlip);
    EXPECT_FALSE(action->interactable()) << "no page may be entered while one moves";
    Frames(kSlideFrames);
    EXPECT_TRUE(action->gameObject()->activeSelf());
    EXPECT_TRUE(action->interactable());
    engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
  }
}

TEST_F(ListScreenOnlineTest, OnlyTheNextButtonSoundsAFlipAndOneGroupHasNone) {
  // The recent list may hold sounds from before, so the checks compare with a count taken first
  // instead of with zero.
  const auto popups = [] {
    int n = 0;
    for (const auto& e : SoundFacade::RecentList()) n += e.first == SoundCues::kPopup ? 1 : 0;
    return n;
  };
  RaidsOn(1);
  Open();
  const int before = popups();
  // From page 1 this goes back to 0, and MovePage returns to 1; both flips must be silent.
  // NextPage then goes from 1 to 2 and adds the single sound.
  screen_->PreviousPage();
  Frames(kSlideFrames);
  screen_->MovePage(1);
  Frames(kSlideFrames);
  EXPECT_EQ(popups(), before);
  screen_->NextPage();
  Frames(kSlideFrames);
  EXPECT_EQ(popups(), before + 1);
  EXPECT_EQ(screen_->OnlineIndex(), 2);
  engine::Object::DestroyImmediate(screen_->gameObject());

  // Cut before the opening, so page 0 is first and last at once and the list has neither a next
  // page nor a back step.
  GameData::GetSecondGroups().resize(1);
  RaidsOn(0);
  Open();
  ASSERT_EQ(screen_->Mode(), 1);
  EXPECT_FALSE(screen_->header->nextButton->gameObject()->activeInHierarchy()) << "one group, no next page";
  EXPECT_FALSE(Switch().BackPages());
}

TEST_F(ListScreenOnlineTest, AScriptedPlaceTheListAlreadyMatchesChangesNothing) {
  struct Case {
    const char* what;
    bool raids;
    int code;
  };
  // The first two codes name the list already shown, and 7 names neither list. None of them may
  // start a slide.
  const Case cases[] = {
      {"the online place with raids on", true, 16},
      {"the offline place with raids off", false, 15},
      {"another place", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.raids) RaidsOn(0);
    Open();
    const int mode = screen_->Mode();
    const std::string place = Place();
    screen_->OnScriptedPlace(c.code);
    // Checked right after the call to rule out a slide that has begun; the frames below then rule
    // out a change that comes late.
    EXPECT_FALSE(screen_->IsBusy());
    Frames(kSlideFrames);
    EXPECT_EQ(screen_->Mode(), mode);
    EXPECT_EQ(Place(), place);
    EXPECT_TRUE(events_.empty());
    engine::Object::DestroyImmediate(screen_->gameObject());
    screen_ = {};
    RaidClient::Instance().SetOnline(false);
    OnlineNotifier::ResetForTests();
  }
}

}  // namespace
}  // namespace riposte
