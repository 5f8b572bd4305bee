// Screen 7 as built for the runner: its tab popup, its option lists and its input handlers,
// driven through the input registry as keys and buttons drive them.
#include "screens/options/options_prefab.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/input/handler_registry.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "platform/engine/unicode.h"
#include "platform/engine/prefabs.h"
#include "profile/game_data.h"
#include "platform/engine/number_format.h"
#include "platform/ui/button.h"
#include "screens/options/tab_popup.h"
#include "screens/user_slots.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/source_files.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {
namespace {

constexpr const char* kUsers = R"(<UserData><UserSettings user="1"/><UserList>
  <User index="1" id="first"/>
</UserList></UserData>)";

class OptionsTabsTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "languages.xml"});
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "builtin", resources() / "builtin");
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "data" / "languages",
                                              resources() / "data" / "languages");
    WriteFile(GameData::GetUserFilePath(), kUsers);
    Localization::Init();
    GameData::Instance().LoadAll();
    HandlerRegistry::EnsureCreated();
  }
  void TearDown() override {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    SoundFacade::StopMusic();
    PopupBase::ClearForTests();
    ProfileFilesTest::TearDown();
  }
  void Open() {
    screen_ = OptionsPrefab::Build();
    screen_->Open({});
    Frames(3);
  }
  // A key press and its release, as the registry delivers them.
  void Press(int action) {
    auto registry = HandlerRegistry::Instance();
    registry->RaisePressed(InputSource::Keyboard, 0, action, false);
    registry->RaiseReleased(InputSource::Keyboard, 0, action);
  }
  OptionList& Tab(int tab) { return *screen_->tabs[static_cast<size_t>(tab)]; }
  int Highlighted(int tab) {
    int found = -1;
    for (int i = 0; i < Tab(tab).Count(); ++i) {
      if (Tab(tab).GetOption(i)->IsHighlighted()) found = found == -1 ? i : -2;
    }
    return found;
  }

  engine::Ref<OptionsScreen> screen_;
};

TEST_F(OptionsTabsTest, OpeningShowsTheFirstTabAndKeepsMusicThatPlays) {
  SoundFacade::PlayMusic("fight", true);
  const bool playing = SoundFacade::IsMusicPlaying();
  Open();
  EXPECT_EQ(screen_->currentTab, 0);
  EXPECT_TRUE(Tab(0).gameObject()->activeSelf());
  EXPECT_FALSE(Tab(1).gameObject()->activeSelf());
  ASSERT_TRUE(screen_->GetHintBar());
  ASSERT_TRUE(screen_->tabPopup);
  EXPECT_FALSE(screen_->tabPopup->IsShown());
  if (playing) EXPECT_EQ(SoundFacade::GetMusicName().value_or(""), "fight") << "the music that plays stays";
  // The language option lists the languages in capitals, the controller option its four levels.
  EXPECT_EQ(screen_->languageOption->entries.size(), Localization::Languages().size());
  for (const std::string& entry : screen_->languageOption->entries) {
    EXPECT_EQ(entry, engine::unicode::Trim(entry));
    for (char c : entry) EXPECT_FALSE(c >= 'a' && c <= 'z') << entry;
  }
  EXPECT_EQ(screen_->controllerOption->entries.size(), 4u);
  EXPECT_TRUE(screen_->userButton->activeSelf()) << "user 1 exists";
}

TEST_F(OptionsTabsTest, WithoutACurrentUserTheUserRowIsHidden) {
  GameData::SetUserIndex(-1);
  Open();
  EXPECT_FALSE(screen_->userButton->activeSelf());
  // Down from the controller row skips the hidden user row and wraps to the first row.
  screen_->tabs[0]->Select(2, false);
  Press(7);
  EXPECT_EQ(Tab(0).selectedIndex, 0);
  EXPECT_EQ(Highlighted(0), 0);
}

// Left and right go to the selected option; up and down never do, they move the selection.
TEST_F(OptionsTabsTest, DirectionsMoveThroughTheTabAndSideStepsChangeTheOption) {
  SoundSettings::SetSoundVolume(0.5f);
  Open();
  ASSERT_EQ(Tab(0).selectedIndex, 0);
  Press(5);  // left on the sound volume
  EXPECT_FLOAT_EQ(screen_->soundOption->value, 0.4f);
  EXPECT_FLOAT_EQ(SoundSettings::GetSoundVolume(), 0.4f);
  Press(6);  // up: wraps to the last row, the sound volume stays
  EXPECT_FLOAT_EQ(screen_->soundOption->value, 0.4f);
  EXPECT_EQ(Tab(0).selectedIndex, 3);
  Press(7);
  EXPECT_EQ(Tab(0).selectedIndex, 0);
  Press(7);
  Press(4);  // right on the music volume
  EXPECT_EQ(Tab(0).selectedIndex, 1);
  // The volume steps in tenths to a whole volume and no further.
  for (int i = 0; i < 12; ++i) Press(4);
  EXPECT_FLOAT_EQ(screen_->musicOption->value, 1.0f);
  EXPECT_EQ(screen_->musicOption->ShownText(), "100 %");
  Press(7);
  Press(5);  // left on the controller level wraps to the strongest
  EXPECT_EQ(screen_->controllerOption->selectedIndex, 3);
  EXPECT_EQ(GameData::Settings()->GetVibrationLevel(), 3);
}

TEST_F(OptionsTabsTest, TriggersChangeTabAndEachTabKeepsItsSelection) {
  Open();
  Press(7);
  Press(21);
  EXPECT_EQ(screen_->currentTab, 1);
  EXPECT_EQ(screen_->previousTab, 0);
  Frames(20);  // the change's tweens end
  EXPECT_TRUE(Tab(1).gameObject()->activeSelf());
  EXPECT_FALSE(Tab(0).gameObject()->activeSelf());
  EXPECT_EQ(Highlighted(1), 0);
  Press(19);
  Frames(20);
  EXPECT_EQ(screen_->currentTab, 0);
  EXPECT_EQ(Tab(0).selectedIndex, 1) << "the tab's own selection survives";
  // By name, in any case; a name that is no tab only warns.
  screen_->ShowTabByName("GAME");
  EXPECT_EQ(screen_->currentTab, 1);
  screen_->ShowTabByName("video");
  EXPECT_EQ(screen_->currentTab, 1);
  EXPECT_TRUE(log().Contains(std::string(OptionsScreen::kBadTabText) + "video"));
}

// The popup takes the input while shown: the screen below gets none, and closing gives it back.
TEST_F(OptionsTabsTest, TheTabPopupStepsThroughTheTabsAndHandsTheInputBack) {
  Open();
  Press(3);
  auto popup = screen_->tabPopup;
  ASSERT_TRUE(popup->IsShown());
  ASSERT_EQ(popup->buttons.size(), 2u);
  EXPECT_EQ(popup->current, popup->buttons[0]);
  EXPECT_TRUE(InputBlock::IsBlocked(TabPopup::kInputLayer));
  EXPECT_EQ(popup->buttons[0]->label->get_Alias(), TabButton::kFirstAlias);
  EXPECT_EQ(popup->buttons[1]->label->get_Alias(), TabButton::kSecondAlias);
  auto pageShown = [&](int id) {
    for (const auto& page : popup->pages) {
      if (page->GetId() == id) return page->gameObject()->activeSelf();
    }
    return false;
  };
  EXPECT_TRUE(pageShown(0));
  EXPECT_FALSE(pageShown(1));
  Press(21);
  EXPECT_EQ(popup->current, popup->buttons[1]);
  EXPECT_TRUE(pageShown(1));
  EXPECT_FALSE(pageShown(0));
  Press(21);  // from the second, the first
  EXPECT_EQ(popup->current, popup->buttons[0]);
  Press(19);  // from the first, the second
  EXPECT_EQ(popup->current, popup->buttons[1]);
  Press(7);  // the screen below hears nothing
  EXPECT_EQ(Tab(0).selectedIndex, 0);
  // Selecting the current tab again selects it anew and shows its pages again.
  popup->Select(popup->current);
  EXPECT_TRUE(popup->current->IsSelected());
  EXPECT_TRUE(pageShown(1));
  Press(1);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(InputBlock::IsBlocked(TabPopup::kInputLayer)) << "the input layers are balanced";
  Press(7);
  EXPECT_EQ(Tab(0).selectedIndex, 1) << "the screen has its input back";
}

TEST_F(OptionsTabsTest, TabButtonsAndPopupEdges) {
  Open();
  auto popup = screen_->tabPopup;
  popup->Show();
  popup->AddTab(-1);
  EXPECT_TRUE(popup->buttons.empty()) << "nothing added, and the first show cleared the tabs";
  popup->SelectNext();  // no tabs: nothing to step to
  EXPECT_FALSE(popup->current);
  for (int id : {0, 1, 7}) popup->AddTab(id);
  EXPECT_EQ(popup->buttons[2]->label->get_Alias(), "") << "an id without a caption";
  popup->SelectPrevious();  // none current: the one before the last
  EXPECT_EQ(popup->current, popup->buttons[1]);
  popup->current = nullptr;
  popup->SelectNext();  // none current: the first
  EXPECT_EQ(popup->current, popup->buttons[0]);
  popup->Hide();
  EXPECT_FALSE(InputBlock::IsBlocked(TabPopup::kInputLayer));
}

TEST_F(OptionsTabsTest, OptionListsWrapTakeClicksAndStayPutWhileLocked) {
  Open();
  OptionList& list = Tab(0);
  // A click selects the row, counts as pointer input and raises the row's click.
  int clicks = 0;
  list.GetOption(2)->clicked.Add(this, [&clicks] { ++clicks; });
  HandlerRegistry::Instance()->RaisePressed(InputSource::Keyboard, 0, 22, false);
  list.GetOption(2)->OnClicked();
  EXPECT_EQ(list.selectedIndex, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(OptionList::IsControllerInput());
  // The last active row wraps to the first.
  list.Select(3, false);
  list.SelectNext();
  EXPECT_EQ(list.selectedIndex, 0);
  // Locked: neither selection nor clearing changes anything.
  list.SetLocked(true);
  list.SelectNext();
  list.ClearHighlights();
  EXPECT_EQ(list.selectedIndex, 0);
  EXPECT_EQ(Highlighted(0), 0);
  list.SetLocked(false);
  // The fourth event clears the highlights, the fifth confirms the row.
  list.GetOption(0)->RaiseFourth();
  EXPECT_EQ(Highlighted(0), -1);
  int confirmed = 0;
  list.GetOption(1)->Bind(0).Add(this, [&confirmed] { ++confirmed; });
  list.GetOption(1)->RaiseFifth();
  EXPECT_EQ(confirmed, 1);
  // A name that is no action counts as back.
  int backs = 0;
  list.GetOption(1)->Bind(1).Add(this, [&backs] { ++backs; });
  list.GetOption(1)->HandleActionNamed("sideways");
  list.GetOption(1)->HandleActionNamed("BACK");
  list.GetOption(1)->HandleActionNamed("confirm");
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(confirmed, 2);
  // Without anything to scroll the list stays at the top.
  list.ScrollTo(0);
  EXPECT_EQ(ActionBinding::ParseAction("Right_Trigger"), 21);
  EXPECT_EQ(ActionBinding::ParseAction(""), -1);
}

}  // namespace
}  // namespace riposte

#include "platform/engine/application.h"
#include "tests/support/golden_picture.h"

namespace riposte {
namespace {

// What a player sees of screen 7, and of its tab popup over it, every text legible.
// The saved user's slot is marked, each slot shows its number, and a click on a slot picks it.
TEST_F(OptionsTabsTest, TheUserSlotsMarkTheCurrentUserAndAClickPicksOne) {
  Open();
  ASSERT_TRUE(screen_->userSlots);
  const auto& slots = screen_->userSlots->slots;
  ASSERT_EQ(slots.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slots[static_cast<size_t>(i)]->highlight->activeSelf(), i == 1) << i;
    EXPECT_EQ(slots[static_cast<size_t>(i)]->numberLabel->text(), engine::FormatInt(i + 1)) << i;
  }
  EXPECT_EQ(slots[2]->label->text(), Localization::Get("user_slot_empty"));
  EXPECT_FALSE(screen_->IsSelectingSlot());
  slots[2]->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_TRUE(screen_->IsSelectingSlot());
}

// By keys: the user row's confirm hands the keys to the slots, starting on the current user's;
// left and right move the mark and wrap, up and down and the triggers do nothing meanwhile, back
// hands the keys to the list again and confirm picks the marked slot.
TEST_F(OptionsTabsTest, TheKeysChooseAUserSlotFromTheUserRow) {
  engine::Application::set_isPlaying(true);
  Open();
  const auto& slots = screen_->userSlots->slots;
  auto marked = [&] {
    int found = -1;
    for (int i = 0; i < 3; ++i) {
      if (slots[static_cast<size_t>(i)]->highlight->activeSelf()) found = found == -1 ? i : -2;
    }
    return found;
  };
  for (int i = 0; i < 3; ++i) Press(7);
  ASSERT_EQ(Tab(0).selectedIndex, 3);
  Press(0);
  ASSERT_TRUE(screen_->IsChoosingSlot());
  EXPECT_EQ(marked(), 1) << "the current user's slot first";
  EXPECT_EQ(Highlighted(0), -1) << "one mark on screen";
  struct Step {
    int action;
    int slot;
  };
  const Step steps[] = {{4, 2}, {4, 0}, {5, 2}, {8, 0}, {13, 2}, {6, 2}, {7, 2}, {21, 2}, {3, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    Press(step.action);
    EXPECT_EQ(screen_->userSlots->ChosenSlot(), step.slot);
    EXPECT_EQ(marked(), step.slot);
  }
  EXPECT_EQ(Tab(0).selectedIndex, 3);
  EXPECT_EQ(screen_->currentTab, 0);
  EXPECT_FALSE(screen_->tabPopup->IsShown());
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/screen_7_slot_choice.png");

  Press(1);
  EXPECT_FALSE(screen_->IsChoosingSlot());
  EXPECT_EQ(marked(), 1) << "the current user's slot marked again";
  EXPECT_EQ(Highlighted(0), 3);
  Press(7);
  EXPECT_EQ(Tab(0).selectedIndex, 0) << "the list has the keys again";

  Press(6);  // up from the first row: the user row
  Press(0);
  Press(4);
  EXPECT_FALSE(screen_->IsSelectingSlot());
  Press(0);
  EXPECT_TRUE(screen_->IsSelectingSlot()) << "confirm picks the marked slot";
  Press(4);
  EXPECT_EQ(screen_->userSlots->ChosenSlot(), 2) << "a pick under way keeps its slot";
  // Another tab ends the choice.
  screen_->ShowTabByName("game");
  EXPECT_FALSE(screen_->IsChoosingSlot());
}

TEST_F(OptionsTabsTest, TheScreenLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  Open();
  HandlerRegistry::Instance()->RaisePressed(InputSource::Keyboard, 0, 22, false);
  screen_->RefreshCurrentPanel();
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/screen_7.png");
  Press(3);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/screen_7_tabs.png");
}

}  // namespace
}  // namespace riposte
