#include "generic/id_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/event.h"

namespace {

using IdRegistryCallback = engine::Delegate<void(const std::string&)>;
using Registry = riposte::IdRegistry<IdRegistryCallback>;

struct IdRegistryWindow {
  virtual ~IdRegistryWindow() = default;
  std::string got;
  void OnRecord(const std::string& r) { got = r; }
};
struct IdRegistryPanel {
  virtual ~IdRegistryPanel() = default;
};
struct ListWindow : IdRegistryPanel, IdRegistryWindow {};

TEST(IdRegistryTest, IdsStartAtOneAndAreNeverReused) {
  Registry r;
  IdRegistryWindow w;
  const IdRegistryCallback cb = IdRegistryCallback::Of(&w, &IdRegistryWindow::OnRecord);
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
  IdRegistryWindow other;
  ListWindow closing;  // bound through a base that is not the first one
  for (int i = 0; i < 4; ++i) r.Add(IdRegistryCallback::Of(&other, &IdRegistryWindow::OnRecord));
  const int mine = r.Add(IdRegistryCallback::Of(static_cast<IdRegistryWindow*>(&closing),
                                                &IdRegistryWindow::OnRecord));
  const int theirs = r.Add(IdRegistryCallback::Of(&other, &IdRegistryWindow::OnRecord));
  ASSERT_EQ(mine, 5);

  r.RemoveByTarget(static_cast<IdRegistryPanel*>(&closing));
  EXPECT_FALSE(r.Find(5));
  EXPECT_TRUE(r.Find(theirs));
  EXPECT_TRUE(r.Remove(5));  // the id stays until the answer path removes it

  r.RemoveByTarget(static_cast<IdRegistryWindow*>(nullptr));
  EXPECT_EQ(r.size(), 5u);
}

}  // namespace
