// The row under the maps: centred buttons, the marker and caption, the glow filter that stops
// at the first map with nothing playable, and the two-group blink.
#include "online/lists/item_row_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/tier_values.h"
#include "online/lists/list_prefabs.h"
#include "platform/engine/game_object.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeMap;

// Each test gets a row assembled by hand from the list prefabs, with buttons, glows and marker
// under one parent, so their local x positions compare directly.
class ItemRowViewTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PresentationTuning::Reset();
    auto& blink = PresentationTuning::GetGroup1();
    // The 5 is the fade length in frames: 255 / 5 gives the alpha step of 51 seen in the blink
    // test. The nodes that are expected to glow carry the listed id "ready".
    blink = {0, 5, 0, {"ready"}};
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Row");
    row_ = root->AddComponent<ItemRowView>();
    row_->buttonPrefab = ListPrefabs::RowButton();
    row_->glowPrefab = ListPrefabs::RowGlow();
    row_->buttonParent = root->transform();
    row_->glowParent = root->transform();
    row_->marker = engine::GameObject::CreateWith<engine::RectTransform>("Marker", root->transform())->transform();
    row_->ItemClicked.Add(engine::Delegate<void(std::int32_t)>(this, [this](std::int32_t i) { clicks_.push_back(i); }));
    // Init comes last, once the tuning, prefabs, parents, marker and click handler are all set.
    row_->Init();
  }
  void TearDown() override {
    // The tuning is shared by the whole program and tests change it, so it is put back here or the
    // values would reach later tests.
    PresentationTuning::Reset();
    EngineTest::TearDown();
  }
  // Returns the x positions in button order and checks on the way that every button sits on the
  // same line, y = -55.
  std::vector<float> Centres() const {
    std::vector<float> xs;
    for (const auto& b : row_->Buttons()) {
      EXPECT_FLOAT_EQ(b->transform()->localPosition().y, -55.0f);
      xs.push_back(b->transform()->localPosition().x);
    }
    return xs;
  }
  engine::Ref<NodeMapPanel> View(const EntryGroupPtr& map) {
    auto view = engine::GameObject::CreateWith<engine::RectTransform>("View")->AddComponent<NodeMapPanel>();
    view->SetMap(map);
    return view;
  }

  engine::Ref<ItemRowView> row_;
  std::vector<std::int32_t> clicks_;
};

TEST_F(ItemRowViewTest, ButtonsAreCentredInOneLine) {
  struct Case {
    int n;
    std::vector<float> centres;
  };
  // Buttons stand 90 apart around zero, so button i of n is at (i - (n - 1) / 2) * 90; for n = 4
  // the first is at -1.5 * 90 = -135. A count of 0 leaves no buttons.
  const Case cases[] = {{1, {0.0f}}, {3, {-90.0f, 0.0f, 90.0f}}, {4, {-135.0f, -45.0f, 45.0f, 135.0f}}, {0, {}}};
  for (const auto& c : cases) {
    row_->ClearItems();
    row_->LayoutItems(c.n);
    EXPECT_EQ(Centres(), c.centres) << c.n;
  }
}

TEST_F(ItemRowViewTest, SelectMovesTheMarkerAndClicksReportTheIndex) {
  row_->LayoutItems(3);
  row_->Select(2, "map_b");
  EXPECT_EQ(row_->SelectedIndex(), 2);
  // The marker takes the x of the selected button: index 2 of 3 is one spacing right of the
  // centre.
  EXPECT_FLOAT_EQ(row_->marker->localPosition().x, 90.0f);
  // Indexes outside the row leave everything as it was.
  row_->Select(3, "other");
  row_->Select(-1, "other");
  row_->MoveMarker(7);
  EXPECT_EQ(row_->SelectedIndex(), 2);
  EXPECT_FLOAT_EQ(row_->marker->localPosition().x, 90.0f);
  engine::PointerEventData click;
  row_->Buttons()[1]->OnPointerClick(click);
  Frame();
  EXPECT_EQ(clicks_, (std::vector<std::int32_t>{1}));
}

TEST_F(ItemRowViewTest, FilterLightsReadyMapsAndStopsAtTheFirstWithNothingPlayable) {
  const std::vector<engine::Ref<NodeMapPanel>> views = {
      View(MakeMap("lit", {{"tower", "ready"}})),
      View(MakeMap("closed", {{"tower", "ready", false}}, 0, EntryGroup::kLocked)),  // disabled: skipped
      View(MakeMap("unready", {{"tower", "ready", true, 3}})),                       // wrong kind
      View(MakeMap("nothing", {{"gauntlet", "ready"}})),                             // no open 2/22/8: stop
      View(MakeMap("late", {{"arena", "ready"}})),
  };
  // Views and buttons pair by position, so the row is laid out with one button per view before
  // filtering.
  row_->LayoutItems(5);
  row_->Filter(views);
  ASSERT_EQ(row_->LitButtons().size(), 1u);
  EXPECT_EQ(row_->LitButtons()[0], row_->Buttons()[0]);
  // A flagged map never glows.
  row_->Filter({View(MakeMap("flagged", {{"bonus", "ready"}}, 1)), View(MakeMap("ok", {{"bonus", "ready"}}))});
  // The second call replaces the earlier result, as button 0 is no longer lit. A flagged map is
  // passed over without ending the search, so the one after it still lights.
  ASSERT_EQ(row_->LitButtons().size(), 1u);
  EXPECT_EQ(row_->LitButtons()[0], row_->Buttons()[1]);
}

TEST_F(ItemRowViewTest, BlinkStepsByTheConfiguredFrames) {
  row_->LayoutItems(1);
  row_->Filter({View(MakeMap("lit", {{"tower", "ready"}}))});
  // The threshold at which one group hands over to the other. A reaches 51, under 60, on the fifth
  // step, so B first rises on the sixth.
  PresentationTuning::GetGroup1().g1a = 60;
  std::vector<int> a, b;
  for (int i = 0; i < 12; ++i) {
    row_->Step();
    a.push_back(row_->AlphaA());
    b.push_back(row_->AlphaB());
  }
  // A fades out in steps of 51; B starts once A is at the threshold, fades in on the glows,
  // and A comes back once B is down at the threshold again.
  EXPECT_EQ(a, (std::vector<int>{255, 204, 153, 102, 51, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(b, (std::vector<int>{0, 0, 0, 0, 0, 51, 102, 153, 204, 255, 204, 153}));
  EXPECT_FLOAT_EQ(row_->Buttons()[0]->targetGraphic()->color().a, 0.0f);
  // Glow alpha follows B as a fraction: after twelve steps B is 153, and 153 / 255 = 0.6.
  EXPECT_FLOAT_EQ(row_->Glows()[0]->color().a, 0.6f);
  // B goes 102, 51, 0. It is under the threshold after the second of these steps, so A rises to 51
  // on the third.
  for (int i = 0; i < 3; ++i) row_->Step();
  EXPECT_EQ(row_->AlphaB(), 0);
  EXPECT_EQ(row_->AlphaA(), 51);

  // 300 frames give a step of 0: nothing changes.
  PresentationTuning::GetGroup1().g1b = 300;
  // A fresh row is initialised after the change, so the new length applies from its start. The
  // integer division 255 / 300 is 0, which leaves both groups at their starting alphas. This row
  // has no buttons, so stepping an empty row must work too.
  auto other = engine::GameObject::Create("Other")->AddComponent<ItemRowView>();
  other->Init();
  for (int i = 0; i < 10; ++i) other->Step();
  EXPECT_EQ(other->AlphaA(), 255);
  EXPECT_EQ(other->AlphaB(), 0);
}

}  // namespace
}  // namespace riposte
