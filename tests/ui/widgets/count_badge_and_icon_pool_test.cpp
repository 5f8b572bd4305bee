#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"
#include "generic/type_codes.h"
#include "ui/badge_button.h"
#include "ui/internal/widgets/control_icon_pool.h"
#include "ui/widgets/count_badge.h"

namespace riposte {
namespace {

class CountBadgeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Badge");
    badge_ = root->AddComponent<CountBadge>();
    badge_->smallBadge = engine::GameObject::Create("Small", root->transform())->transform();
    badge_->largeBadge = engine::GameObject::Create("Large", root->transform())->transform();
    badge_->text = engine::GameObject::CreateWith<engine::RectTransform>("Text", root->transform())
                       ->AddComponent<engine::Text>();
    Frame();  // Start draws count 0
  }
  bool Shown(const engine::Ref<engine::Component>& part) { return part->gameObject()->activeSelf(); }

  engine::Ref<CountBadge> badge_;
};

TEST_F(CountBadgeTest, CountsPickTheBadge) {
  struct Case {
    int32_t count;
    bool small;
    bool large;
    bool text;
  };
  const Case cases[] = {{0, false, false, false}, {9, true, false, true}, {10, false, true, true},
                        {-1, false, false, false}, {1, true, false, true}};
  EXPECT_FALSE(Shown(badge_->text));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    badge_->SetCount(c.count);
    EXPECT_EQ(badge_->Count(), c.count);
    EXPECT_EQ(Shown(badge_->smallBadge), c.small);
    EXPECT_EQ(Shown(badge_->largeBadge), c.large);
    EXPECT_EQ(Shown(badge_->text), c.text);
    if (c.text) {
      EXPECT_EQ(badge_->text->text(), std::to_string(c.count));
    }
  }
}

TEST_F(CountBadgeTest, TheSameCountTwiceRedrawsOnce) {
  badge_->SetCount(12);
  badge_->text->set_text("stale");
  badge_->SetCount(12);
  EXPECT_EQ(badge_->text->text(), "stale");
  // A badge button hands its count on to its badge.
  auto button = engine::GameObject::CreateWith<engine::RectTransform>("Tab")->AddComponent<BadgeButton>();
  button->countBadge = badge_;
  button->SetBadgeCount(4);
  EXPECT_EQ(badge_->Count(), 4);
  EXPECT_TRUE(Shown(badge_->smallBadge));
  EXPECT_EQ(badge_->text->text(), "4");
}

// A new count pops the shown badge down to half the scale it rests at and back within two
// tenths of a second; a count cut short leaves its badge at rest; the number sits on the shown
// badge at the place it had.
TEST_F(CountBadgeTest, ANewCountPopsTheShownBadgeAndLeavesItAtRest) {
  badge_->largeBadge->transform()->set_localScale({0.8f, 0.8f, 1.0f});
  const engine::Vector3 numberAt = badge_->text->transform()->position();
  badge_->SetCount(3);
  EXPECT_EQ(badge_->text->transform()->parent().get(), badge_->smallBadge->transform().get());
  EXPECT_EQ(badge_->text->transform()->position(), numberAt);
  EXPECT_TRUE(badge_->Popping());
  Frames(6);  // the tenth of a second down
  EXPECT_NEAR(badge_->smallBadge->transform()->localScale().x, 0.5f, 0.02f);
  Frames(8);
  EXPECT_FALSE(badge_->Popping());
  EXPECT_FLOAT_EQ(badge_->smallBadge->transform()->localScale().x, 1.0f);

  // Mid-pop, a count for the large badge: the small one is back at rest at once.
  badge_->SetCount(4);
  Frames(3);
  badge_->SetCount(12);
  EXPECT_FLOAT_EQ(badge_->smallBadge->transform()->localScale().x, 1.0f);
  EXPECT_EQ(badge_->text->transform()->parent().get(), badge_->largeBadge->transform().get());
  Frames(6);
  EXPECT_NEAR(badge_->largeBadge->transform()->localScale().x, 0.4f, 0.02f);
  Frames(8);
  EXPECT_FLOAT_EQ(badge_->largeBadge->transform()->localScale().x, 0.8f);

  // Zero hides everything and pops nothing.
  badge_->SetCount(0);
  EXPECT_FALSE(badge_->Popping());
}

TEST_F(CountBadgeTest, OnlyAnInteractableBadgeAnswersItsClick) {
  EXPECT_FALSE(badge_->Click());
  badge_->interactable = true;
  EXPECT_TRUE(badge_->Click());
}

TEST(IntTripleComponentTest, DefaultsAndSetters) {
  IntTripleComponent triple;
  EXPECT_EQ(triple.First(), -1);
  EXPECT_EQ(triple.Second(), 0);
  EXPECT_EQ(triple.Third(), 0);
  triple.SetFirst(4);
  triple.SetThird(-2);
  EXPECT_EQ(triple.First(), 4);
  EXPECT_EQ(triple.Second(), 0);
  EXPECT_EQ(triple.Third(), -2);
}

class ControlIconPoolTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
  }
  void TearDown() override {
    ControlIconPool::ResetForTests();
    engine::Prefabs::ResetForTests();
    engine::Resources::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(ControlIconPoolTest, OneIconPerCodeAndLookAfterStart) {
  EXPECT_FALSE(ControlIconPool::Exists());
  auto pool = ControlIconPool::Instance();
  ASSERT_TRUE(pool);
  EXPECT_TRUE(ControlIconPool::Exists());
  EXPECT_EQ(pool->gameObject()->name(), ControlIconPool::kObjectName);
  // Before it starts the lists are empty, not absent; a state other than 0 and 1 has none.
  ASSERT_TRUE(pool->GetIconObjects(0).has_value());
  EXPECT_TRUE(pool->GetIconObjects(0)->empty());
  EXPECT_FALSE(pool->GetIconObjects(2).has_value());
  EXPECT_FALSE(pool->GetIconObjectsForCodes(2, {0}).has_value());
  EXPECT_EQ(pool->GetList(-1), nullptr);
  Frame();
  const size_t codes = TypeCodes::AllCodes().size();
  for (int state : {0, 1}) {
    SCOPED_TRACE(state);
    const auto objects = pool->GetIconObjects(state);
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->size(), codes);
    const auto& parent = state == 1 ? pool->alternateParent : pool->normalParent;
    for (size_t i = 0; i < codes; ++i) {
      const auto icon = (*objects)[i]->GetComponent<ControlIcon>();
      EXPECT_EQ(icon->Code(), TypeCodes::AllCodes()[i]);
      EXPECT_EQ(icon->State(), state);
      EXPECT_EQ((*objects)[i]->transform()->parent().get(), parent.get());
    }
  }
  // Repeated codes give the same object twice; a code without an icon is left out.
  const auto picked = pool->GetIconObjectsForCodes(1, {3, 4, 3, 100});
  ASSERT_TRUE(picked.has_value());
  ASSERT_EQ(picked->size(), 3u);
  EXPECT_EQ((*picked)[0].get(), (*picked)[1].get());
  EXPECT_EQ((*picked)[2]->GetComponent<ControlIcon>()->Code(), 100);
  // A second refresh replaces the icons rather than piling them up.
  pool->Refresh();
  Frame();
  EXPECT_EQ(pool->normalParent->childCount(), static_cast<int>(codes));
  EXPECT_EQ(ControlIconPool::Instance().get(), pool.get());
}

}  // namespace
}  // namespace riposte
