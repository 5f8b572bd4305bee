// Finding objects and components, and messages sent by name.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// An empty component: a type to search for that no other test object carries, and a receiver for
// messages.
class GameObjectMarker : public MonoBehaviour {};

using GameObjectTest = EngineTest;

TEST_F(GameObjectTest, FindSeesActiveObjectsByNameOrPath) {
  auto ui = GameObject::Create("UI");
  auto menu = GameObject::Create("Menu", ui->transform());
  auto button = GameObject::Create("Button", menu->transform());
  auto hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto under_hidden = GameObject::Create("Inner", hidden->transform());

  // A path may start at any level, so "Menu/Button" matches below UI; a leading slash ties its
  // first name to a root.
  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Menu/Button"), button);
  EXPECT_EQ(GameObject::Find("UI/Menu/Button"), button);
  EXPECT_EQ(GameObject::Find("/UI/Menu"), menu);
  EXPECT_FALSE(GameObject::Find("/Menu/Button"));  // Menu is not a root
  // Each step of a path must be a direct child, and Button is a child of Menu, not of UI.
  EXPECT_FALSE(GameObject::Find("UI/Button"));
  EXPECT_FALSE(GameObject::Find("Hidden"));
  // Inner was not switched off itself; its inactive parent is enough to hide it.
  EXPECT_FALSE(GameObject::Find("Inner"));
  EXPECT_FALSE(GameObject::Find(""));
  menu->SetActive(false);
  EXPECT_FALSE(GameObject::Find("Button"));
  menu->SetActive(true);

  // Persistent objects are found too.
  auto keeper = GameObject::Create("Keeper");
  // The call moves the object to a scene of its own, so Find has to look beyond the scene it was
  // created in.
  Object::DontDestroyOnLoad(keeper);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
}

TEST_F(GameObjectTest, TagsFindActiveObjects) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  auto c = GameObject::Create("c");
  EXPECT_EQ(a->tag(), "Untagged");
  a->set_tag("Player");
  c->set_tag("Player");
  b->set_tag("Player");
  // Losing its active state takes b out of the results although it keeps the tag, which leaves a
  // and c.
  b->SetActive(false);
  EXPECT_TRUE(a->CompareTag("Player"));
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  auto all = GameObject::FindGameObjectsWithTag("Player");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], c);
}

TEST_F(GameObjectTest, FindObjectsOfTypeReportsActiveObjectsInCreationOrder) {
  CallLog calls;
  auto first = GameObject::Create("first")->AddComponent<Recorder>(&calls, "1");
  auto off = GameObject::Create("off");
  off->AddComponent<Recorder>(&calls, "off");
  off->SetActive(false);
  auto disabled = GameObject::Create("disabled")->AddComponent<Recorder>(&calls, "2");
  disabled->set_enabled(false);  // disabled behaviours still count
  auto third = GameObject::Create("third")->AddComponent<Recorder>(&calls, "3");

  auto found = Object::FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], first);
  EXPECT_EQ(found[1], disabled);
  EXPECT_EQ(found[2], third);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), first);
  // A search by base class also matches derived components, here the Recorder on the first object.
  EXPECT_EQ(Object::FindObjectOfType<MonoBehaviour>(), first);
  EXPECT_FALSE(Object::FindObjectOfType<GameObjectMarker>());
  // The destroyed object leaves the search at once, without waiting for a frame, so the next in
  // creation order takes its place.
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), disabled);
}

TEST_F(GameObjectTest, ComponentSearchesUpAndDownTheTree) {
  auto root = GameObject::Create("root");
  auto mid = GameObject::Create("mid", root->transform());
  auto leaf = GameObject::Create("leaf", mid->transform());
  auto root_marker = root->AddComponent<GameObjectMarker>();
  auto leaf_marker = leaf->AddComponent<GameObjectMarker>();
  // This makes leaf inactive in the tree too, though its own flag is untouched. Root stays the one
  // active object carrying a marker.
  mid->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<GameObjectMarker>(), root_marker);  // itself first
  auto active_only = root->GetComponentsInChildren<GameObjectMarker>();
  ASSERT_EQ(active_only.size(), 1u);
  auto all = root->GetComponentsInChildren<GameObjectMarker>(true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], leaf_marker);
  // The start object gets no exception: mid is inactive, so without the flag neither it nor
  // anything below it is searched.
  EXPECT_FALSE(mid->GetComponentInChildren<GameObjectMarker>());
  EXPECT_EQ(mid->GetComponentInChildren<GameObjectMarker>(true), leaf_marker);

  EXPECT_EQ(leaf->GetComponentInParent<GameObjectMarker>(true), leaf_marker);
  // With its own marker gone, leaf has to climb past mid, which has none, to reach the one on
  // root.
  Object::DestroyImmediate(leaf_marker);
  EXPECT_EQ(leaf->GetComponentInParent<GameObjectMarker>(true), root_marker);
  // Without includeInactive each inactive object on the way is skipped, not the search.
  EXPECT_EQ(leaf->GetComponentInParent<GameObjectMarker>(), root_marker);
  EXPECT_FALSE(leaf->GetComponentInChildren<GameObjectMarker>());
  // The upward search begins at the object itself, so the leaf's own Transform wins over those of
  // its parents.
  EXPECT_EQ(leaf->transform()->GetComponentInParent<Transform>(true), leaf->transform());
  EXPECT_EQ(root_marker->GetComponent<Transform>(), root->transform());
}

TEST_F(GameObjectTest, SendMessageCallsRegisteredHandlersOfActiveObjects) {
  auto go = GameObject::Create("Bridge");
  auto a = go->AddComponent<GameObjectMarker>();
  auto b = go->AddComponent<GameObjectMarker>();
  std::vector<std::string> got;
  a->RegisterMessage("OnData", [&](const std::string& arg) { got.push_back("a:" + arg); });
  b->RegisterMessage("OnData", [&](const std::string& arg) { got.push_back("b:" + arg); });
  b->set_enabled(false);  // disabled behaviours still answer

  // One message reaches every handler registered under the name on this object, in the order the
  // components were added. The result is true because a handler answered.
  EXPECT_TRUE(go->SendMessage("OnData", "1"));
  EXPECT_EQ(got, (std::vector<std::string>{"a:1", "b:1"}));

  // Handlers belong to the component that registered them, so b still answers to the same name.
  a->UnregisterMessage("OnData");
  EXPECT_TRUE(a->SendMessage("OnData", "2"));  // a component forwards to its object
  EXPECT_EQ(got.back(), "b:2");

  EXPECT_FALSE(go->SendMessage("Nope"));
  EXPECT_TRUE(log().Contains(LogType::Error, "SendMessage Nope has no receiver!"));
  // DontRequireReceiver changes the logging, not the result: the call still returns false, and the
  // error count stays at the one from the call before.
  EXPECT_FALSE(go->SendMessage("Nope", "", SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(log().Count(LogType::Error), 1u);

  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("OnData", "3"));
  // Still a:1, b:1 and b:2; the inactive object received nothing.
  EXPECT_EQ(got.size(), 3u);
}

// A kept list is the tree's search as it stands after every kind of change, and is not gathered
// again while nothing changed.
TEST_F(GameObjectTest, AKeptListOfChildComponentsFollowsEveryChangeOfTheTree) {
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a", root->transform());
  auto b = GameObject::Create("b", root->transform());
  auto outside = GameObject::Create("outside");
  a->AddComponent<GameObjectMarker>();
  outside->AddComponent<GameObjectMarker>();
  // b is inactive from the start because the kept list must match the search that includes
  // inactive objects.
  b->SetActive(false);
  KeptComponentsInChildren<GameObjectMarker> kept;
  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  // The steps run in order on one tree, each building on the last. The markers found under root go
  // from a alone to a, b; then a, outside, b; then b, a, outside; then b, outside; then b, c,
  // outside; then b, c; and at last none, as destroying b takes c with it.
  const std::vector<Step> steps = {
      {"a component added to an inactive child", [&] { b->AddComponent<GameObjectMarker>(); }},
      {"an object moved in", [&] { outside->transform()->SetParent(a->transform(), false); }},
      {"children reordered", [&] { b->transform()->SetSiblingIndex(0); }},
      {"a component destroyed",
       [&] { Object::DestroyImmediate(a->GetComponent<GameObjectMarker>()); }},
      {"an object made under it",
       [&] { GameObject::Create("c", b->transform())->AddComponent<GameObjectMarker>(); }},
      {"an object moved out", [&] { outside->transform()->SetParent(nullptr, false); }},
      {"an object destroyed", [&] { Object::DestroyImmediate(b); }},
  };
  EXPECT_EQ(kept.Get(root), root->GetComponentsInChildren<GameObjectMarker>(true));
  for (const Step& step : steps) {
    step.apply();
    // Stale has to be asked before Get, because Get gathers the list anew and clears the mark.
    EXPECT_TRUE(kept.Stale(root)) << step.change;
    EXPECT_EQ(kept.Get(root), root->GetComponentsInChildren<GameObjectMarker>(true)) << step.change;
    EXPECT_FALSE(kept.Stale(root)) << step.change;
  }
  // Moving, activating and renaming change no list: nothing is gathered again.
  a->transform()->set_localPosition(Vector3(3.0f, 4.0f, 0.0f));
  a->SetActive(false);
  a->set_name("renamed");
  EXPECT_FALSE(kept.Stale(root));
  EXPECT_TRUE(kept.Stale(outside)) << "another object asked for";
  // One kept list can serve another root: Get gathers for the object it is given.
  EXPECT_EQ(kept.Get(outside), outside->GetComponentsInChildren<GameObjectMarker>(true));
}

}  // namespace
}  // namespace engine::testing
