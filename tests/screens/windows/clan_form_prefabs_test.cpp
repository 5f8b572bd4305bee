// Windows 32 and 33 through the window registry: the create-clan window shows the form with the
// price on its confirm button and an icon composed in its editor, and looks as its golden; the
// profile window shows the shown clan's name locked and the save caption without a price.
#include "screens/windows/clan_form_prefabs.h"

#include <gtest/gtest.h>

#include "online/clans/clan_profile_window.h"
#include "online/clans/create_clan_window.h"
#include "platform/engine/application.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using Scene = testing::ClanRoomScene;

// The create-clan window keeps saved state outside its instances, so it is reset before and after
// each test. Otherwise a name or icon entered in one test could turn up in the next.
class ClanFormPrefabsTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    ClanFormPrefabs::Register();
    CreateClanWindow::ResetSaved();
    scene_.Install();
  }
  void TearDown() override {
    CreateClanWindow::ResetSaved();
    // The scene is uninstalled while the window host still stands, in the reverse order of the
    // set-up.
    scene_.Uninstall();
    WindowHostTest::TearDown();
  }
  Scene scene_;
};

TEST_F(ClanFormPrefabsTest, TheCreateClanWindowShowsTheFormThePriceAndTheComposedIcon) {
  engine::Application::set_isPlaying(true);
  GameData::Profile()->SetGems(100, 0);
  auto window = engine::RefCast<CreateClanWindow>(WindowHelpers::ShowClanWindow32());
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->form);
  // The two spaces are deliberate: the draft's name comes out in capitals with a single space, as
  // "IRON WOLVES".
  window->form->nameInput->set_text("iron  wolves");
  window->form->iconEditor->SetIcon("4,0,12");
  Frames(3);
  EXPECT_EQ(window->Draft()->get_Name(), "IRON WOLVES");
  EXPECT_EQ(window->form->iconEditor->CurrentIcon(), "4,0,12");
  EXPECT_EQ(window->get_FirstButton()->caption->GetText(), "Found 40");
  EXPECT_EQ(window->titleLabel->GetText(), "Found a clan");
  // Both windows share the form, and its profile part is shown only in the profile window.
  EXPECT_FALSE(window->form->profilePart->activeSelf());
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_32.png");
}

TEST_F(ClanFormPrefabsTest, TheConfirmationShowsTheNewClansIconOnItsBodysPictureAndThePrice) {
  DialogWindow::RegisterPrefab();
  engine::Application::set_isPlaying(true);
  GameData::Profile()->SetGems(100, 0);
  auto window = engine::RefCast<CreateClanWindow>(WindowHelpers::ShowClanWindow32());
  ASSERT_TRUE(window);
  window->form->nameInput->set_text("ravens");
  window->form->iconEditor->SetIcon("4,0,12");
  // The draft is given the same icon code as the editor before the confirmation opens, so both
  // hold "4,0,12" when the dialog's icon is checked.
  window->Draft()->SetIcon("4,0,12");
  Frames(2);
  window->Confirm();
  // The raw pointer only gives access to the dialog's own members, and a null result means that
  // the confirmation is no DialogWindow.
  auto* box = dynamic_cast<DialogWindow*>(window->ConfirmDialog().get());
  ASSERT_TRUE(box);
  ASSERT_TRUE(window->DialogIcon());
  EXPECT_FALSE(window->DialogIcon()->gameObject()->activeSelf()) << "hidden until the body is laid out";
  Frames(3);
  ASSERT_FALSE(box->get_BodyLabel()->elements().empty());
  // The first element of the body text reserves the place for the icon. It exists only once the
  // label is laid out, hence the frames before and the check for an empty list.
  const auto& place = box->get_BodyLabel()->elements().front().rect;
  EXPECT_TRUE(window->DialogIcon()->gameObject()->activeSelf());
  // The rectangle's centre is in the element's own coordinates. It is turned into world
  // coordinates to be compared with the icon's position, with a small tolerance for rounding.
  const engine::Vector3 centre = place->TransformPoint({place->rect().center().x, place->rect().center().y, 0.0f});
  EXPECT_NEAR(window->DialogIcon()->transform()->position().x, centre.x, 0.01f);
  EXPECT_NEAR(window->DialogIcon()->transform()->position().y, centre.y, 0.01f);
  // An icon that shows no code yields "?", so the comparison fails with a readable value.
  EXPECT_EQ(window->DialogIcon()->ShownCode().value_or("?"), "4,0,12");
  EXPECT_EQ(box->firstButton->caption->GetText(), "Found 40");
  EXPECT_NE(box->get_BodyLabel()->GetVisibleText().find("RAVENS"), std::string::npos);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_32_confirm.png");
}

TEST_F(ClanFormPrefabsTest, TheProfileWindowLocksTheNameAndSavesWithoutAPrice) {
  scene_.SetClan(nullptr, protocol::ClanRole::LEADER);
  auto profile = std::make_shared<protocol::ClanProfile>();
  profile->set_description("We fight at dawn.");
  profile->set_icon("2,1,3");
  // The profile is attached before the window opens, because the form's description and icon are
  // expected to come from it.
  scene_.clan->set_profile(profile);
  auto window = engine::RefCast<ClanProfileWindow>(WindowHelpers::ShowClanWindow33(scene_.clan));
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(window->get_FirstButton()->caption->GetText(), "Save");
  // Unlike a name typed into the create-clan form, which the draft turns into capitals, this one
  // keeps its mixed case.
  EXPECT_EQ(window->form->nameInput->text(), "Ravens") << "the stored name as it is";
  EXPECT_FALSE(window->form->nameInput->interactable());
  EXPECT_EQ(window->form->descriptionInput->text(), "We fight at dawn.");
  EXPECT_EQ(window->form->iconEditor->CurrentIcon(), "2,1,3");
  EXPECT_TRUE(window->form->profilePart->activeSelf());
}

}  // namespace
}  // namespace riposte
