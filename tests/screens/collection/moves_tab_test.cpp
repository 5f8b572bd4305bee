// The moves tab: the moves section as read (both input lists, an empty first list, no input
// data, entries past the limits), the list's order and new marks, what a move cell shows of its
// inputs, and the detail panel's texts and title place.
#include "screens/collection/moves_tab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

constexpr const char* kIconPrefab = "test/move_cell_icon";

constexpr const char* kSection = R"(<collectionMoves>
  <move id="jab" fightMove="jab" preview="true">
    <input first="3, 3" second="9"/>
    <effect kind="4" value="0.1"/>
    <effect kind="2" value="7"/>
    <effect kind="4" value="0.25"/>
  </move>
  <move id="kick"><input first="" second="10 x"/></move>
  <move id="taunt"/>
  <move fightMove="nameless"/>
  <list kind="9">
    <entry id="kick" image="kick" title="t_kick" description="d_kick" order="2"/>
    <entry id="jab" image="jab" title="t_jab" order="1"/>
    <entry id="taunt" order="2"/>
    <entry id="ghost" order="0"/>
  </list>
  <list kind="10"><entry id="kick"/></list>
</collectionMoves>)";

std::vector<std::string> Ids(const std::vector<LoadoutMove>& moves) {
  std::vector<std::string> ids;
  for (const LoadoutMove& move : moves) ids.push_back(move.id + (move.isNew ? "*" : ""));
  return ids;
}

class MovesTabTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(document_.load_string(kSection));
    log().Clear();
    MoveList::Instance().Load(document_.first_child());
    engine::Prefabs::Register(kIconPrefab, "Icon", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto icon = root.AddComponent<MoveInputIcon>();
      icon->image = root.AddComponent<ResolutionImage>();
    });
  }
  void TearDown() override {
    MoveList::Instance().Clear();
    EngineTest::TearDown();
  }
  engine::Ref<MoveCell> MakeCell() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Cell");
    auto cell = root->AddComponent<MoveCell>();
    cell->titleLabel = engine::GameObject::CreateWith<engine::RectTransform>("Title", root->transform())
                           ->AddComponent<LabelAlias>();
    cell->iconRoot = engine::GameObject::CreateWith<engine::RectTransform>("Icons", root->transform());
    cell->iconPrefab = engine::Resources::Load<engine::GameObject>(kIconPrefab);
    return cell;
  }
  LoadoutMove Listed(const std::string& id) {
    for (const LoadoutMove& move : MoveList::Instance().OfKind(MoveList::kShownKind)) {
      if (move.id == id) return move;
    }
    return {};
  }

  pugi::xml_document document_;
};

TEST_F(MovesTabTest, TheSectionReadsMovesAndListsAndLeavesOutWhatNamesNothing) {
  MoveList& list = MoveList::Instance();
  // The move without id and the entry naming no move: one error for both.
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  ASSERT_TRUE(list.FindById("jab") && list.FindById("jab")->input);
  EXPECT_EQ(list.FindById("jab")->input->firstCodes, (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(list.FindById("kick")->input->firstCodes, std::vector<int32_t>{});
  EXPECT_EQ(list.FindById("kick")->input->secondCodes, std::vector<int32_t>{10});
  EXPECT_FALSE(list.FindById("taunt")->input);
  EXPECT_TRUE(list.FindById("jab")->preview);
  EXPECT_FALSE(list.FindById("kick")->preview);
  EXPECT_EQ(Ids(list.OfKind(MoveList::kShownKind)), (std::vector<std::string>{"kick", "jab", "taunt"}));
  EXPECT_TRUE(list.InList(MoveList::kUnlockKind, "kick"));
  EXPECT_FALSE(list.InList(MoveList::kUnlockKind, "jab"));
  EXPECT_FALSE(list.InList(MoveList::kUnlockKind, ""));
  // By order value, ties in list order; new where the profile names them.
  EXPECT_EQ(Ids(MovesTab::Ordered(list.OfKind(MoveList::kShownKind), {"kick"})),
            (std::vector<std::string>{"jab", "kick*", "taunt"}));
}

TEST_F(MovesTabTest, ACellShowsTheInputsItHasAndItsTitle) {
  struct Case {
    const char* id;
    size_t icons;  // the separator included
    bool rootShown;
    bool titleShown;
  };
  // Two and one codes with the separator; an empty first list, no separator; no input, nothing.
  const Case cases[] = {{"jab", 4, true, true}, {"kick", 1, true, true}, {"taunt", 0, false, false}};
  auto cell = MakeCell();
  for (const Case& c : cases) {
    cell->SetRecord(c.id, Listed(c.id));
    EXPECT_EQ(cell->Icons().size(), c.icons) << c.id;
    EXPECT_EQ(cell->iconRoot->activeSelf(), c.rootShown) << c.id;
    EXPECT_EQ(cell->titleLabel->gameObject()->activeSelf(), c.titleShown) << c.id;
  }
  // The icons of an earlier move are gone once the cell shows another.
  cell->SetRecord("jab", Listed("jab"));
  cell->SetRecord("kick", Listed("kick"));
  Frame();
  EXPECT_EQ(cell->iconRoot->transform()->childCount(), 1);
}

TEST_F(MovesTabTest, TheDetailPanelShowsTheSharesInPercentAndPlacesTheTitle) {
  EXPECT_EQ(MoveCell::EffectPercentages(Listed("jab")), (std::vector<float>{0.1f, 0.25f}));
  EXPECT_EQ(MoveCell::EffectPercentages(LoadoutMove{}), std::vector<float>{});
  EXPECT_EQ(MoveDetailPanel::PercentText("+", {0.1f, 0.25f}), "+10, +25");
  EXPECT_EQ(MoveDetailPanel::PercentText("+", {}), "");

  auto root = engine::GameObject::CreateWith<engine::RectTransform>("Detail");
  auto panel = root->AddComponent<MoveDetailPanel>();
  const auto label = [&root](const char* name, engine::Vector2 size) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
    engine::RefCast<engine::RectTransform>(go->transform())->set_sizeDelta(size);
    return go->AddComponent<LabelAlias>();
  };
  panel->titleLabel = label("Title", {300.0f, 90.0f});
  panel->titleLabel->transform()->set_localPosition({5.0f, 30.0f, 0.0f});
  panel->percentLabel = label("Shares", {300.0f, 40.0f});
  panel->previewButton = engine::GameObject::Create("Preview", root->transform());
  Frame();  // Start keeps the title's place

  panel->Show(Listed("jab"), {0.1f, 0.25f});
  EXPECT_FALSE(panel->titleLabel->gameObject()->activeSelf());  // no description
  EXPECT_TRUE(panel->percentLabel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->previewButton->activeSelf());
  EXPECT_FLOAT_EQ(panel->titleLabel->transform()->localPosition().y, 40.0f * 0.5f - 20.0f);
  // Tall texts put the title at the top.
  engine::RefCast<engine::RectTransform>(panel->percentLabel->transform())->set_sizeDelta({300.0f, 320.0f});
  panel->Show(Listed("kick"), {0.5f});
  EXPECT_TRUE(panel->titleLabel->gameObject()->activeSelf());
  EXPECT_EQ(panel->titleLabel->get_Alias(), "d_kick");
  EXPECT_FALSE(panel->previewButton->activeSelf());
  EXPECT_FLOAT_EQ(panel->titleLabel->transform()->localPosition().y, MoveDetailPanel::kTallTitleY);
  // Without shares the title goes back to where it started.
  panel->Show(Listed("kick"), {});
  EXPECT_FALSE(panel->percentLabel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->titleLabel->transform()->localPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(panel->titleLabel->transform()->localPosition().y, 30.0f);
}

}  // namespace
}  // namespace riposte
