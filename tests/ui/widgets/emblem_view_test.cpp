/*
 * Checks how an emblem view turns a comma-separated code and a level into layered sprites, tints
 * and a level badge. A small catalogue is installed through a static override before each test,
 * and the view consults it when Set is called, so changing the override affects later calls on an
 * existing view. Most results are read back through DumpState, where a dash stands for a layer or
 * badge that is not shown.
 */
#include "ui/widgets/emblem_view.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

class EmblemViewTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Valid indices are 0 to 2 for the base and second layer, 0 to 5 for the third layer and 0 to
    // 1 for the colour pair.
    catalog_.first = {"b0", "b1", "b2"};
    catalog_.second = {"s0", "s1", "s2"};
    catalog_.third = {"t0", "t1", "t2", "t3", "t4", "t5"};
    catalog_.colours = {{kWhite, kWhite}, {kRed, kBlue}};
    EmblemView::SetCatalogOverride(&catalog_);
    view_ = EmblemView::Create(engine::GameObject::Create("parent")->transform(), 0.5f);
    ASSERT_TRUE(view_);
    badgeColour_ = view_->badgeImage->color();
  }
  void TearDown() override {
    // The override points at a member of this fixture, so it is cleared before the catalogue is
    // destroyed.
    EmblemView::SetCatalogOverride(nullptr);
    EngineTest::TearDown();
  }
  EmblemCatalog catalog_;
  engine::Ref<EmblemView> view_;
  engine::Color badgeColour_;
};

TEST_F(EmblemViewTest, CodesChooseLayersColoursAndTheBadge) {
  struct Case {
    const char* code;
    int level;
    const char* dump;
    bool tinted;
    bool blackBadge;
  };
  // The first number picks both base and second layer, the next the third layer, the last a colour
  // pair: "2,5,1" gives b2, s2 in red and t5 in blue. A part that is not a number counts as 0, as
  // "x" shows. A third number blackens the badge even when it is out of range, as in "1,-1,7".
  const Case cases[] = {
      {"", 7, "emblem base=emblem_default second=- third=- badge=-", false, false},
      {"2,5", 7, "emblem base=b2 second=s2 third=t5 badge=7", false, false},
      {"2,5,1", 7, "emblem base=b2 second=s2 third=t5 badge=7", true, true},
      {"x", 3, "emblem base=b0 second=s0 third=- badge=3", false, false},
      {"9,1", 2, "emblem base=emblem_default second=- third=- badge=2", false, false},  // base out of range
      {"1,-1,7", 2, "emblem base=b1 second=s1 third=- badge=2", false, true},  // bad indices skipped
      {"0,1,1,5", 0, "emblem base=b0 second=s0 third=t1 badge=-", true, false},  // a fourth part is ignored
  };
  for (const Case& c : cases) {
    auto view = EmblemView::Create(nullptr, 1.0f);
    view->Set(c.code, c.level);
    EXPECT_EQ(view->DumpState(), c.dump) << c.code;
    EXPECT_EQ(view->secondImage->color() == kRed, c.tinted) << c.code;
    EXPECT_EQ(view->thirdImage->color() == kBlue, c.tinted) << c.code;
    if (c.level >= 1 && *c.code != '\0') {
      EXPECT_EQ(view->badgeImage->color() == kBlack, c.blackBadge) << c.code;
      EXPECT_EQ(view->badgeImage->GetPath(), EmblemView::kBadgeSprite);
    }
  }
}

TEST_F(EmblemViewTest, TheSameCodeAndLevelDoNothingAndANewLevelRedrawsOnlyTheBadge) {
  EXPECT_TRUE(view_->IsChanged("", -1));
  view_->Set("2,5", 7);
  EXPECT_EQ(view_->badgeImage->color(), badgeColour_);
  EXPECT_FALSE(view_->IsChanged("2,5", 7));
  EXPECT_TRUE(view_->IsChanged("2,5", 8));
  EXPECT_TRUE(view_->IsChanged("2,4", 7));

  // What Set would redo is moved by hand: a repeat must leave it alone.
  view_->baseImage->SetPath("moved");
  view_->levelLabel->SetText("moved");
  view_->Set("2,5", 7);
  EXPECT_EQ(view_->baseImage->GetPath(), "moved");
  EXPECT_EQ(view_->levelLabel->GetText(), "moved");
  view_->Set("2,5", 9);
  EXPECT_EQ(view_->baseImage->GetPath(), "moved");
  EXPECT_EQ(view_->levelLabel->GetText(), "9");
  EXPECT_EQ(view_->ShownLevel(), 9);

  // A new code forgets the shown level, so the badge is drawn again at the same level.
  view_->Set("1", 9);
  EXPECT_EQ(view_->baseImage->GetPath(), "b1");
  EXPECT_EQ(view_->levelLabel->GetText(), "9");
  view_->Set("1", 0);
  EXPECT_EQ(view_->DumpState(), "emblem base=b1 second=s1 third=- badge=-");
  EXPECT_FLOAT_EQ(view_->transform()->localScale().x, 0.5f);
}

TEST_F(EmblemViewTest, WithoutACatalogueEveryCodeShowsTheDefault) {
  // The view was created with the catalogue in place; Set now finds none, yet the level badge is
  // still drawn.
  EmblemView::SetCatalogOverride(nullptr);
  view_->Set("1,2,0", 4);
  EXPECT_EQ(view_->DumpState(), "emblem base=emblem_default second=- third=- badge=4");
}

}  // namespace
}  // namespace riposte
