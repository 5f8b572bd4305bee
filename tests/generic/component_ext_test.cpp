/*
 * Checks helpers that add components on demand and collect them from an object hierarchy or from
 * the roots of a scene. A small marker component is placed on known objects, and the results are
 * compared by handle, so order and identity both count. Missing components are treated
 * differently: the add helper creates one, the hierarchy walk skips the object, and the scene
 * search keeps an empty entry.
 */
#include "generic/internal/component_ext.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::ComponentExt;

class Marker : public engine::MonoBehaviour {
 public:
  void Init(int value) { this->value = value; }
  int value = 0;
};

class ComponentExtTest : public engine::testing::EngineTest {};

TEST_F(ComponentExtTest, GetOrAddComponentAddsOnlyWhenMissingOrDestroyed) {
  auto object = engine::GameObject::Create("host");
  auto first = ComponentExt::GetOrAddComponent<Marker>(object);
  auto again = ComponentExt::GetOrAddComponent<Marker>(object);
  EXPECT_EQ(first, again);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
  // The destroyed component must not be taken for an existing one, so the next call has to add a
  // fresh marker. The count stays at 1 because the old one is gone from the object.
  engine::Object::DestroyImmediate(first);
  auto replaced = ComponentExt::GetOrAddComponent<Marker>(object);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

TEST_F(ComponentExtTest, GetOrAddComponentOnANullObjectIsANullReference) {
  EXPECT_THROW(ComponentExt::GetOrAddComponent<Marker>(nullptr), engine::NullReferenceException);
}

TEST_F(ComponentExtTest, HierarchyWalkIsChildrenFirstBoundedByDepthThenSelf) {
  auto root = engine::GameObject::Create("root");
  auto a = engine::GameObject::Create("a", root->transform());
  auto a1 = engine::GameObject::Create("a1", a->transform());
  auto b = engine::GameObject::Create("b", root->transform());
  auto mr = root->AddComponent<Marker>();
  auto ma = a->AddComponent<Marker>();
  auto ma1 = a1->AddComponent<Marker>();
  auto mb = b->AddComponent<Marker>();
  // Depth counts levels below the root: 0 reaches no child, 1 reaches a and b, and 2 adds a1. The
  // walk finishes a's branch before b, hence ma, ma1, mb, with the root's own marker last.
  struct Case {
    bool includeSelf;
    int depth;
    std::vector<engine::Ref<Marker>> expected;
  };
  const Case cases[] = {
      {false, 0, {}},
      {true, 0, {mr}},
      {false, 1, {ma, mb}},
      {true, 2, {ma, ma1, mb, mr}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComponentExt::GetComponentsInHierarchy<Marker>(root, c.includeSelf, c.depth), c.expected)
        << c.includeSelf << " " << c.depth;
  }
}

TEST_F(ComponentExtTest, SceneRootsGiveOneEntryPerRootMissingOnesIncluded) {
  auto with = engine::GameObject::Create("with");
  auto child = engine::GameObject::Create("child", with->transform());
  auto marker = child->AddComponent<Marker>();
  engine::GameObject::Create("without");
  auto found = ComponentExt::FindInSceneRoots<Marker>(with->scene(), false);
  // The marker sits on a child of the first root, and the second root has none, yet both have an
  // entry, so callers must test each one before use.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], marker);
  EXPECT_FALSE(found[1]);
}

}  // namespace
