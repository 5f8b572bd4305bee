/*
 * Exercises helpers for lists and maps, then random shuffling and picking. Some helpers change the
 * list they are given, while others build a new one and leave the source as it was, and the tests
 * check both the result and that difference. Empty input gets the most attention, since some calls
 * answer it with a default value and others throw. The random tests check properties that hold for
 * every draw, so they do not depend on the seed.
 */
#include "generic/collection_ext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace riposte {
namespace {

using V = std::vector<int>;

TEST(CollectionExtTest, NullOrEmptyAndMultisetInclusion) {
  // A typed pointer, so that a null list can be told from an empty one.
  const V* none = nullptr;
  EXPECT_TRUE(CollectionExt::IsNullOrEmpty(none));
  EXPECT_TRUE(CollectionExt::IsNullOrEmpty(V{}));
  EXPECT_FALSE(CollectionExt::IsNullOrEmpty(V{1}));

  // Each wanted element needs its own match: {1, 2, 2} holds two 2s, while {1, 2} holds only one.
  EXPECT_TRUE(CollectionExt::ContainsAll(V{1, 2, 2}, V{2, 2}));
  EXPECT_FALSE(CollectionExt::ContainsAll(V{1, 2}, V{2, 2}));
  EXPECT_FALSE(CollectionExt::ContainsAll(V{1, 2}, V{1, 1}));
  EXPECT_TRUE(CollectionExt::ContainsAll(V{}, V{}));
  EXPECT_FALSE(CollectionExt::ContainsAll(V{1}, V{1, 1}));
}

TEST(CollectionExtTest, ResizeCutsFromTheEndOrAppendsFactoryResults) {
  V list{1, 2, 3};
  CollectionExt::Resize<int>(list, 1);
  EXPECT_EQ(list, V{1});
  V three{1, 2, 3};
  CollectionExt::Resize<int>(three, 3);
  EXPECT_EQ(three, (V{1, 2, 3}));
  V empty;
  int next = 10;
  // The factory runs once per missing element, in order, so the counter yields 10 and then 11.
  CollectionExt::Resize<int>(empty, 2, [&next] { return next++; });
  EXPECT_EQ(empty, (V{10, 11}));

  std::vector<std::shared_ptr<std::string>> objects;
  CollectionExt::Resize(objects, 2);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_NE(objects[0], nullptr);
  // Each slot gets an object of its own, not one pointer copied into both.
  EXPECT_NE(objects[0], objects[1]);
}

TEST(CollectionExtTest, NewListsAreNewObjects) {
  const V source{1, 2, 3};
  // A count above the size is cut to the 3 elements there are, but a negative count is an error
  // and not treated as zero.
  const V taken = CollectionExt::Take(source, 5);
  EXPECT_EQ(taken, source);
  EXPECT_NE(&taken, &source);
  EXPECT_TRUE(CollectionExt::Take(source, 0).empty());
  EXPECT_THROW(CollectionExt::Take(source, -1), std::invalid_argument);
  // The first occurrence decides the order: 3, 1, then 2, with the later 3 and 1 skipped.
  EXPECT_EQ(CollectionExt::Distinct(V{3, 1, 3, 2, 1}), (V{3, 1, 2}));
  EXPECT_EQ(CollectionExt::Where<int>(source, [](const int& x) { return x != 2; }), (V{1, 3}));
}

TEST(CollectionExtTest, PopsAndTheLoggingReadersOfEmptyLists) {
  V empty;
  EXPECT_EQ(CollectionExt::PopLastOrDefault(empty), 0);
  EXPECT_THROW(CollectionExt::PopLast(empty), std::out_of_range);
  EXPECT_THROW(CollectionExt::FirstOrLog(empty), std::out_of_range);
  EXPECT_THROW(CollectionExt::LastOrLog(empty), std::out_of_range);
  V list{4, 5};
  EXPECT_EQ(CollectionExt::PopLast(list), 5);
  EXPECT_EQ(list, V{4});
  // The result is signed, so an empty list gives -1 and not a wrapped unsigned value.
  EXPECT_EQ(CollectionExt::LastIndex(V{}), -1);
}

TEST(CollectionExtTest, AddUniqueReturnsTheIndexAndAddAllUniqueTheCount) {
  std::vector<std::string> list{"a", "b"};
  // A value already present returns its existing index, here 1, and the list does not grow.
  EXPECT_EQ(CollectionExt::AddUnique(list, std::string("b")), 1);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(CollectionExt::AddUnique(list, std::string("c")), 2);
  std::vector<std::string> two{"a", "b"};
  // "b" is present and the second "c" meets the one just added, so only one element counts as new.
  EXPECT_EQ(CollectionExt::AddAllUnique(two, {"b", "c", "c"}), 1);
  EXPECT_EQ(two, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CollectionExtTest, RandomElementAndCompanions) {
  // An empty list gives a default-constructed element here, whereas RandomPicks throws on one.
  EXPECT_EQ(CollectionExt::RandomElement(std::vector<std::string>{}), "");
  EXPECT_EQ(CollectionExt::RandomElement(std::vector<std::string>{"x"}), "x");

  std::map<std::string, int> map{{"k", 1}};
  DictionaryExt::Put(map, std::string("k"), 2);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map["k"], 2);
  EXPECT_EQ(DictionaryExt::FirstOrDefault(std::map<int, int>{}).second, 0);
  int a = 1, b = 2;
  CollectionExt::Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace riposte

#include "generic/internal/random_picks.h"

namespace riposte {
namespace {

TEST(RandomPicksTest, ShuffleIsASingleCycle) {
  RandomUtils::SetSeed(1234);
  for (int round = 0; round < 20; ++round) {
    // Rebuilt in each round, because shuffling the same pair again would swap it back to a, b.
    std::vector<char> two{'a', 'b'};
    RandomPicks::Shuffle(two);
    EXPECT_EQ(two, (std::vector<char>{'b', 'a'}));
    std::vector<char> three{'a', 'b', 'c'};
    RandomPicks::Shuffle(three);
    // In a single cycle no element keeps its place. Of the six orders of three elements only these
    // two qualify.
    EXPECT_TRUE(three == (std::vector<char>{'b', 'c', 'a'}) ||
                three == (std::vector<char>{'c', 'a', 'b'}));
  }
}

TEST(RandomPicksTest, PicksComeFromTheItemsAndAnEmptyListFails) {
  const std::vector<int> list{5, 6, 7};
  for (int i = 0; i < 50; ++i) {
    const int x = RandomPicks::PickFromList(list);
    EXPECT_TRUE(x >= 5 && x <= 7);
  }
  EXPECT_EQ(RandomPicks::Pick(std::array<int, 1>{9}), 9);
  EXPECT_THROW(RandomPicks::PickFromList(std::vector<int>{}), std::out_of_range);
}

}  // namespace
}  // namespace riposte
