// Transform math, the object tree, and what reparenting does to activation.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Compares each component on its own, so a failure names the axis and prints both vectors. The
// default tolerance leaves room for float error from rotations and matrix products.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
  EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
  EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}

class TransformTest : public EngineTest {
 protected:
  // parent at (1, 2, 3), turned 90 degrees about z, scaled 2.
  Ref<Transform> MakeParent() {
    auto t = GameObject::Create("parent")->transform();
    // The three differ from identity, so a step left out or applied in the wrong order shows up in
    // the world values of a child.
    t->set_localPosition({1, 2, 3});
    t->set_localRotation(Quaternion::Euler(0, 0, 90));
    t->set_localScale({2, 2, 2});
    return t;
  }
};

TEST_F(TransformTest, WorldValuesComposeDownTheChain) {
  auto parent = MakeParent();
  auto child = GameObject::Create("child", parent)->transform();
  EXPECT_EQ(child->localPosition(), Vector3::zero());  // made under the parent: identity local
  child->set_localPosition({1, 0, 0});
  child->set_localRotation(Quaternion::Euler(0, 0, 30));
  child->set_localScale({1, 3, 1});

  // (1,2,3) + rot90z * (2 * (1,0,0)) = (1, 4, 3)
  ExpectNear(child->position(), {1, 4, 3});
  // Both turns are about z, so they add up: 90 + 30 = 120.
  ExpectNear(child->eulerAngles(), {0, 0, 120});
  // Scales multiply axis by axis: 2 * (1, 3, 1) = (2, 6, 2).
  ExpectNear(child->lossyScale(), {2, 6, 2});
  // The direct call and the matrix must agree, and the inverse must lead back to the starting
  // point.
  ExpectNear(child->TransformPoint({0, 1, 0}),
             child->localToWorldMatrix().MultiplyPoint3x4({0, 1, 0}));
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -2, 7})), {0.5f, -2, 7});
  ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(child->position()), Vector3::zero());
  // Directions are only rotated, so the length stays 1; vectors are also scaled, so the same input
  // comes out with length 2. Neither is moved by the parent's position.
  ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});
  ExpectNear(parent->InverseTransformDirection({0, 1, 0}), {1, 0, 0});
  ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});
  ExpectNear(parent->InverseTransformVector({0, 2, 0}), {1, 0, 0});

  // Setting world values writes the matching local ones.
  child->set_position({3, 2, 3});
  // The parent's transform is undone in reverse: (3, 2, 3) - (1, 2, 3) = (2, 0, 0), turned back 90
  // degrees to (0, -2, 0), then halved to (0, -1, 0).
  ExpectNear(child->localPosition(), {0, -1, 0});
  child->set_rotation(Quaternion::Euler(0, 0, 90));
  // The world angle of 90 is all supplied by the parent, which leaves no local turn.
  ExpectNear(child->localEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
  auto parent = MakeParent();
  auto a = GameObject::Create("a")->transform();
  a->set_localPosition({5, 6, 7});
  a->set_localRotation(Quaternion::Euler(0, 0, 45));
  a->SetParent(parent);  // worldPositionStays defaults to true
  ExpectNear(a->position(), {5, 6, 7});
  ExpectNear(a->eulerAngles(), {0, 0, 45});
  ExpectNear(a->lossyScale(), {1, 1, 1});
  // To keep a world scale of 1 under a parent scaled 2, the local scale becomes 1 / 2.
  ExpectNear(a->localScale(), {0.5f, 0.5f, 0.5f});

  auto b = GameObject::Create("b")->transform();
  b->set_localPosition({1, 0, 0});
  // With false the local values stay as they are, so the object jumps in the world from (1, 0, 0)
  // to (1, 4, 3).
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  ExpectNear(b->position(), {1, 4, 3});

  b->SetParent(nullptr);  // back to the scene's roots, world kept
  ExpectNear(b->position(), {1, 4, 3});
  EXPECT_FALSE(b->parent());
  EXPECT_EQ(b->gameObject()->scene(), a->gameObject()->scene());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
  auto t = GameObject::Create("t")->transform();
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 1});  // self: along its own forward, which is world +x
  ExpectNear(t->position(), {1, 0, 0});
  t->Translate({0, 0, 1}, Space::World);
  ExpectNear(t->position(), {1, 0, 1});
  t->Rotate(0, 0, 90, Space::World);
  // Forward points along world +x after the first turn, and 90 degrees about world z carries +x to
  // +y. The tolerance is wider because two rotations have been combined.
  ExpectNear(t->forward(), {0, 1, 0}, 1e-3f);
  // The position is (1, 0, 1) by now, so the target lies 4 units straight along +z.
  t->LookAt(Vector3(1, 0, 5));
  ExpectNear(t->forward(), {0, 0, 1}, 1e-3f);
}

TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
  auto root = GameObject::Create("root")->transform();
  auto a = GameObject::Create("a", root)->transform();
  auto b = GameObject::Create("b", root)->transform();
  auto c = GameObject::Create("c", root)->transform();
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(c->GetSiblingIndex(), 2);

  // The order goes from a, b, c to c, a, b and then to c, b, a.
  c->SetAsFirstSibling();
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(2), a);
  b->SetSiblingIndex(0);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  b->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(b->GetSiblingIndex(), 2);

  // A bad index gives an empty reference and a logged error, not an exception.
  EXPECT_FALSE(root->GetChild(3));
  EXPECT_TRUE(log().Contains(LogType::Error, "out of bounds"));

  // Roots are ordered within their scene the same way.
  auto other = GameObject::Create("other")->transform();
  // The first root created holds index 0 in the scene, so this one starts at 1.
  EXPECT_EQ(other->GetSiblingIndex(), 1);
  other->SetAsFirstSibling();
  EXPECT_EQ(root->gameObject()->scene().GetRootGameObjects().front(), other->gameObject());
}

TEST_F(TransformTest, FindWalksChildNamesIncludingInactiveOnes) {
  auto root = GameObject::Create("root")->transform();
  auto panel = GameObject::Create("Panel", root);
  // The inactive panel sits in the middle of the path, so the lookups below must pass through it.
  panel->SetActive(false);
  auto button = GameObject::Create("Button", panel->transform())->transform();
  GameObject::Create("Label", button);

  EXPECT_EQ(root->Find("Panel/Button"), button);
  EXPECT_EQ(root->Find("Panel/Button/Label")->name(), "Label");
  EXPECT_FALSE(root->Find("Button"));  // only direct children at each step
  EXPECT_FALSE(root->Find("Panel/Nothing"));
  EXPECT_EQ(button->root(), root);
  EXPECT_TRUE(button->IsChildOf(root));
  // A transform counts as a child of itself, so callers that need a true descendant must rule out
  // equality.
  EXPECT_TRUE(button->IsChildOf(button));
  EXPECT_FALSE(root->IsChildOf(button));
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
  auto root = GameObject::Create("root")->transform();
  auto child = GameObject::Create("child", root)->transform();
  // Accepting this would close a loop between the two. The call leaves both links as they were and
  // logs an error.
  root->SetParent(child);
  EXPECT_FALSE(root->parent());
  EXPECT_EQ(child->parent(), root);
  EXPECT_TRUE(log().Contains(LogType::Error, "descendant"));
}

TEST_F(TransformTest, ReparentingChangesActivationWithCallbacks) {
  CallLog calls;
  auto hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto shown = GameObject::Create("shown");
  auto item = GameObject::Create("item", shown->transform());
  item->AddComponent<Recorder>(&calls, "item");
  // Drops the callbacks that ran when the component was added to the active item, so that only
  // those caused by reparenting are compared.
  calls.clear();

  item->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(item->activeInHierarchy());
  // Reparenting leaves the object's own flag alone; only the state derived from its ancestors
  // changes.
  EXPECT_TRUE(item->activeSelf());
  item->transform()->SetParent(shown->transform());
  // Awake is absent because it already ran when the component was added; coming back only enables
  // it again.
  EXPECT_EQ(calls, (CallLog{"item.OnDisable", "item.OnEnable"}));

  // An object made under an inactive parent awakes when moved out.
  auto late = GameObject::Create("late", hidden->transform());
  late->AddComponent<Recorder>(&calls, "late");
  calls.clear();
  late->transform()->SetParent(nullptr);
  // Awake was put off while the parent was inactive, and it must still run before OnEnable.
  EXPECT_EQ(calls, (CallLog{"late.Awake", "late.OnEnable"}));
}

TEST_F(TransformTest, DetachChildrenMakesThemRootsInPlace) {
  auto parent = MakeParent();
  auto child = GameObject::Create("child", parent)->transform();
  child->set_localPosition({1, 0, 0});
  parent->DetachChildren();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(child->parent());
  // The world position from under the parent, (1, 4, 3), is kept, so the local position had to be
  // rewritten.
  ExpectNear(child->position(), {1, 4, 3});
}

// Stands in for the UI kit's RectTransform.
class BoxTransform : public Transform {
 public:
  float width = 100;
};

TEST_F(TransformTest, ATransformSubtypeReplacesTheTransform) {
  auto parent = GameObject::Create("parent");
  // Placed between a parent and a kid so that the links in both directions can be checked after
  // the swap.
  auto go = GameObject::Create("go", parent->transform());
  GameObject::Create("kid", go->transform());
  // Keeps a reference to the first transform, which must turn empty once that object is replaced.
  Ref<Transform> old = go->transform();
  old->set_localPosition({4, 5, 6});

  Ref<BoxTransform> box = go->AddComponent<BoxTransform>();
  ASSERT_TRUE(box);
  EXPECT_FALSE(old);  // the old transform is gone
  EXPECT_EQ(go->transform(), box);
  // The replacement takes over the front slot in the component list instead of being appended.
  EXPECT_EQ(go->components().front(), box.get());
  EXPECT_EQ(go->GetComponent<BoxTransform>(), box);
  EXPECT_EQ(box->localPosition(), Vector3(4, 5, 6));
  EXPECT_EQ(box->parent(), parent->transform());
  EXPECT_EQ(parent->transform()->GetChild(0), box);
  ASSERT_EQ(box->childCount(), 1);
  // The kid's link upwards must be moved to the new transform too; otherwise it would still refer
  // to the one that is gone.
  EXPECT_EQ(box->GetChild(0)->parent(), box);
  EXPECT_EQ(go->AddComponent<BoxTransform>(), box);  // already one: the same

  // Here the object gets the subtype at creation, so there is no plain transform to replace.
  auto ui = GameObject::CreateWith<BoxTransform>("ui", parent->transform());
  EXPECT_TRUE(RefCast<BoxTransform>(ui->transform()));
  EXPECT_EQ(ui->transform()->parent(), parent->transform());
}

}  // namespace
}  // namespace engine::testing
