// The stores the service settings fill.
#include "data/service_stores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace riposte {
namespace {

NewsEntry News(int id, std::string name) {
  NewsEntry entry;
  entry.id = id;
  entry.text1 = std::move(name);
  return entry;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : NewsStore::Entries()) names.push_back(entry.text1);
  return names;
}

// Adding a list at once leaves what adding its entries one by one leaves.
TEST(NewsStoreTest, AddingAllAtOnceIsAddingEachInTurn) {
  const std::vector<std::vector<NewsEntry>> lists = {
      {},
      {News(1, "a"), News(2, "b"), News(1, "c"), News(3, "d"), News(2, "e")},
      {News(7, "x"), News(7, "y"), News(7, "z")},
      {News(9, "new"), News(0, "zero")},
  };
  for (const auto& list : lists) {
    NewsStore::Clear();
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsStore::Add(std::move(held));
    }
    for (NewsEntry entry : list) NewsStore::Add(std::move(entry));
    const std::vector<std::string> one_by_one = Names();

    NewsStore::Clear();
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsStore::Add(std::move(held));
    }
    NewsStore::AddAll(list);
    EXPECT_EQ(Names(), one_by_one);
  }
  NewsStore::Clear();
}

}  // namespace
}  // namespace riposte
