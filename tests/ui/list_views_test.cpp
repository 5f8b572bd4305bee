/*
 * Tests how list items reach their data: the typed source of the owning screen or list view, the
 * value bound to the item, and the cell shown at an index. An item asks its live screen first and
 * falls back to the list view. Wrong types are reported differently: an item's source lookup
 * throws, while bound data and cells come back empty with a logged error.
 */
#include "ui/internal/list_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/engine_fixture.h"

namespace riposte {
namespace {

// The two sources are empty because only their types matter, one being the wrong type wherever the
// other is asked for.
class ShopSource : public IScrollerDataSource {};
class BagSource : public IScrollerDataSource {};

struct ListViewsOffer {
  std::string name;
};

class OfferCell : public ListItemView {};
class OtherCell : public ListItemView {};

class ListViewsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    UiBehaviourBase::ClearRegistryForTests();
    EngineTest::TearDown();
  }
  template <class T>
  static engine::Ref<T> Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  int Errors() { return static_cast<int>(log().Count(engine::LogType::Error)); }
};

TEST_F(ListViewsTest, TheScreensDataSourceComesFirstThenTheListViews) {
  ShopSource shop;
  BagSource bag;
  auto screen = Make<ListScreenView>("screen");
  auto view = Make<ScrollerView>("view");
  auto cell = Make<OfferCell>("cell");
  screen->SetDataSource(&shop);
  view->SetDataSource(&bag);
  EXPECT_EQ(screen->GetDataSource<ShopSource>(), &shop);
  // Asked directly, a screen answers null for a source of another type; the same mismatch through
  // a cell throws, as checked below.
  EXPECT_EQ(screen->GetDataSource<BagSource>(), nullptr);

  // The cell has no owner screen yet, so the list view's source answers.
  cell->SetListView(view.get());
  EXPECT_EQ(cell->GetDataSource<BagSource>(), &bag);
  cell->SetOwnerScreen(screen);
  EXPECT_EQ(cell->GetDataSource<ShopSource>(), &shop);
  // Another type is an invalid cast; a missing source stays null.
  EXPECT_THROW(cell->GetDataSource<BagSource>(), InvalidCastException);
  // A live screen without a source still decides the answer: the result is null and the list view
  // is not asked.
  screen->SetDataSource(nullptr);
  EXPECT_EQ(cell->GetDataSource<ShopSource>(), nullptr);
  // A destroyed screen no longer counts: the list view's source answers.
  engine::Object::DestroyImmediate(screen->gameObject());
  EXPECT_EQ(cell->GetDataSource<BagSource>(), &bag);
}

TEST_F(ListViewsTest, AnItemWithNeitherViewIsANullReferenceNotACrash) {
  auto cell = Make<OfferCell>("cell");
  EXPECT_THROW(cell->GetDataSource<ShopSource>(), engine::NullReferenceException);
}

TEST_F(ListViewsTest, WrongBoundDataLogsBothTypeNames) {
  auto cell = Make<OfferCell>("cell");
  struct Case {
    std::any bound;
    bool found;
    const char* logged;
  };
  const Case cases[] = {
      {ListViewsOffer{"sword"}, true, nullptr},
      {std::string("sword"), false, "std::"},
      {std::any(), false, ListItemView::kNothingBound},
  };
  for (const Case& c : cases) {
    cell->SetData(c.bound);
    // Cleared after SetData, so that the counts below cover GetData alone.
    log().Clear();
    const ListViewsOffer* offer = cell->GetData<ListViewsOffer>();
    EXPECT_EQ(offer != nullptr, c.found);
    if (c.found) {
      EXPECT_EQ(offer->name, "sword");
      EXPECT_EQ(Errors(), 0);
    } else {
      EXPECT_EQ(Errors(), 1);
      EXPECT_TRUE(log().Contains(engine::LogType::Error, "Offer"));
      EXPECT_TRUE(log().Contains(engine::LogType::Error, c.logged));
    }
  }
}

TEST_F(ListViewsTest, GetCellChecksTheShownCellsType) {
  auto view = Make<ScrollerView>("view");
  auto offer = Make<OfferCell>("offer");
  auto other = Make<OtherCell>("other");
  auto gone = Make<OfferCell>("gone");
  view->SetCellAt(0, offer);
  view->SetCellAt(1, other);
  view->SetCellAt(2, gone);
  // Destroyed after it was placed, so the view's entry at index 2 refers to a dead cell.
  engine::Object::DestroyImmediate(gone->gameObject());
  struct Case {
    int index;
    bool found;
  };
  // A cell of another type, a destroyed cell and an index without a cell all end the same way: an
  // empty reference and exactly one error.
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {7, false}};
  for (const Case& c : cases) {
    log().Clear();
    EXPECT_EQ(static_cast<bool>(ListItemView::GetCell<OfferCell>(*view, c.index)), c.found) << c.index;
    EXPECT_EQ(Errors(), c.found ? 0 : 1) << c.index;
  }
}

}  // namespace
}  // namespace riposte
