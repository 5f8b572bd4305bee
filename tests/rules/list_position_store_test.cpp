// Remembered list positions: a later index replaces an earlier one, unknown keys give -1 and
// the two fixed keys their positions whatever was stored.
#include "rules/list_position_store.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(ListPositionStoreTest, StoredIndexesReplaceAndFixedKeysWin) {
  ListPositionStore store;
  store.Set("shop", 2);
  store.Set("shop", 5);
  store.Set(ListPositionStore::kFirstFixedKey, 9);
  struct Case {
    const char* key;
    int index;
  } cases[] = {{"shop", 5}, {"absent", -1}, {ListPositionStore::kFirstFixedKey, 4}, {ListPositionStore::kSecondFixedKey, 1}};
  for (const Case& c : cases) EXPECT_EQ(store.Get(c.key), c.index) << c.key;
}

}  // namespace
}  // namespace riposte
