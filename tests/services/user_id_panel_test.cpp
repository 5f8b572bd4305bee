/*
 * Checks which of a panel's two objects the screen's shape turns on, and which identifier its
 * labels show as the profile comes and goes. The fixture starts a sample profile and holds on to
 * it, so a test can take it out of GameData and hand it back later. Setup comes first, then
 * activation starts the panel, and the frames run after that let it fill its labels.
 */
#include "services/user_id_panel.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

class UserIdPanelTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    profile_ = GameData::Profile();
    // The two identifiers differ, so a label's text tells which source it came from.
    GameData::Instance().SetUserId("login-1");
    profile_->SetId("profile-9");
  }
  // An inactive panel with its two objects and two labels; enabling it is the test's.
  engine::Ref<UserIdPanel> MakePanel() {
    auto object = engine::GameObject::Create("UserIdPanel");
    // Inactive before the component is added, so the panel is not enabled while its objects and
    // labels are still unset.
    object->SetActive(false);
    auto panel = object->AddComponent<UserIdPanel>();
    panel->wideObject = engine::GameObject::Create("Wide");
    panel->narrowObject = engine::GameObject::Create("Narrow");
    for (const char* name : {"Label1", "Label2"}) {
      panel->labels.push_back(engine::GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<engine::Text>());
    }
    return panel;
  }
  std::shared_ptr<PlayerProfile> profile_;
};

TEST_F(UserIdPanelTest, TheScreensShapeChoosesTheObject) {
  struct Case {
    int width, height;
    bool wide;
  };
  // The first two cases sit close on either side of the limit: 1920/1080 is about 1.778 and counts
  // as wide, 1136/640 is 1.775 and does not.
  for (const Case c : {Case{1920, 1080, true}, Case{1136, 640, false}, Case{2436, 1125, true}, Case{1024, 768, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height, false);
    auto panel = MakePanel();
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->wideObject->activeSelf(), c.wide);
    EXPECT_EQ(panel->narrowObject->activeSelf(), !c.wide);
    EXPECT_EQ(panel->Current(), c.wide ? panel->wideObject : panel->narrowObject);
  }
}

// The login identifier first; the profile's once there is a profile with one, skipping a label
// destroyed meanwhile. A panel disabled before that keeps the login identifier.
TEST_F(UserIdPanelTest, LabelsShowTheLoginIdentifierThenTheProfilesOwn) {
  // The fixture's shared pointer keeps the profile alive while GameData has none.
  GameData::SetProfile(nullptr);
  auto panel = MakePanel();
  panel->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(panel->labels[0]->text(), std::string(UserIdPanel::kPrefix) + "login-1");
  EXPECT_TRUE(panel->IsFilling());
  engine::Object::DestroyImmediate(panel->labels[1]->gameObject());
  GameData::SetProfile(profile_);
  Frames(2);
  EXPECT_EQ(panel->labels[0]->text(), std::string(UserIdPanel::kPrefix) + "profile-9");
  // The destroyed label keeps its place in the list and reads as null; the fill neither removes it
  // nor stops at it.
  EXPECT_FALSE(panel->labels[1]);
  EXPECT_FALSE(panel->IsFilling());

  GameData::SetProfile(nullptr);
  auto stopped = MakePanel();
  stopped->gameObject()->SetActive(true);
  Frame();
  stopped->gameObject()->SetActive(false);
  EXPECT_FALSE(stopped->IsFilling());
  GameData::SetProfile(profile_);
  // One frame more than the first panel was given to pick up its profile, so an unchanged label
  // means the fill really ended.
  Frames(3);
  EXPECT_EQ(stopped->labels[1]->text(), std::string(UserIdPanel::kPrefix) + "login-1");

  // An empty identifier clears the label completely, without leaving the prefix behind.
  UserIdPanel::SetLabel(stopped->labels[0], "");
  EXPECT_EQ(stopped->labels[0]->text(), "");
  UserIdPanel::SetLabel(nullptr, "x");  // no label: nothing
}

}  // namespace
}  // namespace riposte
