#include "generic/id_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/event.h"

namespace {

using Callback = engine::Delegate<void(const std::string&)>;
using Registry = riposte::IdRegistry<Callback>;

struct Window {
  virtual ~Window() = default;
  std::string got;
  void OnRecord(const std::string& r) { got = r; }
};
struct Panel {
  virtual ~Panel() = default;
};
struct ListWindow : Panel, Window {};

TEST(IdRegistryTest, IdsStartAtOneAndAreNeverReused) {
  Registry r;
  Window w;
  const Callback cb = Callback::Of(&w, &Window::OnRecord);
  EXPECT_EQ(r.Add(cb), 1);
  EXPECT_EQ(r.Add(cb), 2);
  EXPECT_TRUE(r.Remove(1));
  EXPECT_FALSE(r.Remove(1));
  EXPECT_EQ(r.Add(cb), 3);
  EXPECT_FALSE(r.Find(1));
  EXPECT_FALSE(r.Find(77));  // never handed out
  r.Find(3)("short player");
  EXPECT_EQ(w.got, "short player");
}

TEST(IdRegistryTest, RemoveByTargetCutsOutOnlyThatTarget) {
  Registry r;
  Window other;
  ListWindow closing;  // bound through a base that is not the first one
  for (int i = 0; i < 4; ++i) r.Add(Callback::Of(&other, &Window::OnRecord));
  const int mine = r.Add(Callback::Of(static_cast<Window*>(&closing), &Window::OnRecord));
  const int theirs = r.Add(Callback::Of(&other, &Window::OnRecord));
  ASSERT_EQ(mine, 5);

  r.RemoveByTarget(static_cast<Panel*>(&closing));
  EXPECT_FALSE(r.Find(5));
  EXPECT_TRUE(r.Find(theirs));
  EXPECT_TRUE(r.Remove(5));  // the id stays until the answer path removes it

  r.RemoveByTarget(static_cast<Window*>(nullptr));
  EXPECT_EQ(r.size(), 5u);
}

}  // namespace
