// The step grid before a multi-fight entry: rows and cell placement by the step count, the
// states and caption by the entry's type, the hidden last step, and cells kept for a refill.
#include "fight_view/internal/step_progress_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class StepProgressGridTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefabs::Register("tests/StepCell", "StepCell", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto cell = root.AddComponent<StepCell>();
      cell->image = root.AddComponent<ResolutionImage>();
    });
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("Grid");
    object->GetComponent<engine::RectTransform>()->set_sizeDelta({600.0f, 10.0f});
    grid_ = object->AddComponent<StepProgressGrid>();
    grid_->cellPrefab = engine::Prefabs::Template("tests/StepCell");
  }
  static std::vector<StepProgressGrid::Step> Steps(int n) { return std::vector<StepProgressGrid::Step>(n); }
  std::vector<float> Xs(int from, int count) const {
    std::vector<float> xs;
    for (int i = from; i < from + count; ++i) xs.push_back(grid_->Slots()[i].cell->transform()->localPosition().x);
    return xs;
  }
  int InUse() const {
    int n = 0;
    for (const auto& s : grid_->Slots()) n += s.inUse && s.cell->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  engine::Ref<StepProgressGrid> grid_;
};

TEST_F(StepProgressGridTest, RowsAndPlacesByTheStepCount) {
  grid_->Fill(1, Steps(4), -1);
  EXPECT_EQ(Xs(0, 4), (std::vector<float>{-136.5f, -45.5f, 45.5f, 136.5f}));
  EXPECT_FLOAT_EQ(grid_->GetComponent<engine::RectTransform>()->rect().height, 96.0f);
  EXPECT_FLOAT_EQ(grid_->Slots()[0].cell->transform()->localPosition().y, 0.0f);

  grid_->Fill(1, Steps(7), -1);  // scale 0.71: cell 68.16, spacing -3.55, rows of 6 and 1
  EXPECT_FLOAT_EQ(grid_->Slots()[0].cell->Scale(), 0.71f);
  EXPECT_NEAR(grid_->Slots()[0].cell->transform()->localPosition().y, 34.08f, 1e-3f);
  EXPECT_NEAR(grid_->Slots()[6].cell->transform()->localPosition().y, -34.08f, 1e-3f);
  EXPECT_NEAR(Xs(6, 1)[0], 0.0f, 1e-3f);
  EXPECT_NEAR(Xs(0, 1)[0], 68.16f / 2 - (68.16f * 6 - 3.55f * 5) / 2, 1e-3f);

  grid_->Fill(1, Steps(13), -1);  // rows of 8 and 5
  EXPECT_EQ(InUse(), 13);
  EXPECT_FLOAT_EQ(grid_->Slots()[8].cell->transform()->localPosition().x, Xs(8, 1)[0]);
  EXPECT_NEAR(Xs(8, 1)[0], 68.16f / 2 - (68.16f * 5 - 3.55f * 4) / 2, 1e-3f);
  EXPECT_NEAR(grid_->GetComponent<engine::RectTransform>()->rect().height, 68.16f * 2, 1e-3f);

  // Fewer steps again: the surplus cells are hidden, not destroyed.
  grid_->Fill(1, Steps(4), -1);
  EXPECT_EQ(InUse(), 4);
  EXPECT_EQ(grid_->Slots().size(), 13u);
  Frame();
  EXPECT_TRUE(grid_->Slots()[12].cell);
}

TEST_F(StepProgressGridTest, StatesAndCaptionsByType) {
  auto steps = Steps(3);
  steps[0].state = 1;
  grid_->Fill(9, steps, -1);
  EXPECT_EQ(grid_->Slots()[0].cell->State(), 0);
  EXPECT_EQ(grid_->Slots()[1].cell->State(), 1);
  EXPECT_EQ(grid_->Slots()[2].cell->State(), 1);
  EXPECT_EQ(grid_->CaptionAlias(), StepProgressGrid::kStepAlias);
  EXPECT_EQ(grid_->CaptionArguments(), (std::vector<std::string>{"2", "3"}));

  // Type 11: the last step is not shown, and a set-up at the end hides every cell.
  auto six = Steps(6);
  six[1].special = true;
  grid_->Fill(11, six, 3);
  EXPECT_EQ(InUse(), 5);
  EXPECT_EQ(grid_->Slots()[1].cell->State(), 2);
  EXPECT_EQ(grid_->CaptionAlias(), StepProgressGrid::kLastStepAlias);
  grid_->Fill(11, six, 5);
  EXPECT_EQ(InUse(), 0);
  EXPECT_TRUE(grid_->CaptionAlias().empty());
  // Other codes leave the caption empty; no steps of type 2 is none, not -1.
  grid_->Fill(23, Steps(2), -1);
  EXPECT_TRUE(grid_->CaptionAlias().empty());
  grid_->Fill(2, Steps(0), -1);
  EXPECT_EQ(InUse(), 0);
}

}  // namespace
}  // namespace riposte
