/*
 * Pins down how JSON nodes behave when read, written, compared and stored. Asking for a missing
 * member gives a placeholder that knows the node it was read from; the first typed read or write
 * through it attaches a real node there, creating missing parents on the way. A placeholder can
 * attach once, after which the member has to be fetched again from its parent. The other tests
 * cover positions, conversions, equality, changes during enumeration and nodes that contain
 * themselves.
 */
#include "foundation/json/json_node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace riposte {
namespace {

using Ptr = JsonNode::Ptr;

Ptr Str(std::string_view s) {
  return JsonNode::FromString(s);
}
Ptr Num(double v) {
  return JsonNode::FromDouble(v);
}

TEST(JsonPlaceholder, ChainMaterialisesInsideOut) {
  auto root = JsonObject::New();
  // Neither Get stores anything. SetInt creates the number, which makes "a" an object to hold "b",
  // and that object is then stored in root.
  root->Get("a")->Get("b")->SetInt(5);
  ASSERT_EQ(root->Count(), 1);
  Ptr a = root->Get("a");
  ASSERT_TRUE(a->IsObject());
  EXPECT_EQ(a->Get("b")->GetInt(), 5);
  EXPECT_TRUE(a->Get("b")->IsNumber());

  // Through an array and with GetAt on a placeholder: [ [7] ] under "list".
  root->Get("list")->GetAt(0)->Add(Num(7));
  // How a placeholder is used decides what it becomes: GetAt or Add makes an array, Get with a key
  // makes an object.
  ASSERT_TRUE(root->Get("list")->IsArray());
  EXPECT_EQ(root->Get("list")->GetAt(0)->GetAt(0)->GetInt(), 7);
  EXPECT_EQ(root->ToString(), "{\"a\":{\"b\":5},\"list\":[[7]]}");
}

TEST(JsonPlaceholder, SecondWriteFailsAndChangesNothing) {
  auto root = JsonObject::New();
  Ptr p = root->Get("x");
  p->SetInt(1);
  // After its first write p does not turn into the stored number; it is spent, and the value is
  // reached through root->Get("x").
  EXPECT_THROW(p->SetInt(2), JsonError);
  EXPECT_THROW(p->Add(Num(3)), JsonError);
  EXPECT_THROW(p->Set("k", Num(3)), JsonError);
  // GetObject would have to attach the object it returns, so it throws, while the plain value
  // reads below fall back to defaults.
  EXPECT_THROW(p->GetObject(), JsonError);
  EXPECT_EQ(root->Get("x")->GetInt(), 1);
  EXPECT_EQ(root->Count(), 1);
  // A read through a spent placeholder gives the default and attaches nothing.
  EXPECT_EQ(p->GetInt(), 0);
  EXPECT_FALSE(p->GetBool());
  EXPECT_EQ(root->ToString(), "{\"x\":1}");

  // The child of a spent placeholder can not attach either.
  auto other = JsonObject::New();
  Ptr q = other->Get("q");
  Ptr child = q->Get("c");
  // Storing the bool spends q, so "c" no longer has a parent that it could turn into an object.
  q->SetBool(true);
  EXPECT_THROW(child->SetInt(4), JsonError);
  EXPECT_EQ(other->ToString(), "{\"q\":true}");
}

TEST(JsonPlaceholder, ReadsOnMissingMembers) {
  auto obj = JsonObject::New();
  Ptr x = obj->Get("x");
  EXPECT_TRUE(JsonNode::Equal(x, nullptr));
  EXPECT_TRUE(JsonNode::Equal(x, JsonNull::Obtain()));
  EXPECT_FALSE(JsonNode::ToStringValue(x).has_value());
  EXPECT_EQ(x->Value(), "");
  EXPECT_EQ(JsonNode::ToInt(x), 0);
  EXPECT_EQ(obj->Count(), 0);  // none of these materialise
  EXPECT_EQ(x->ToString(), "null");

  // Unlike the static ToInt above, the member GetInt attaches the default it returns, so "n" is
  // stored as 0 from here on.
  EXPECT_EQ(obj->Get("n")->GetInt(), 0);
  EXPECT_TRUE(obj->HasKey("n"));
  EXPECT_EQ(obj->Get("n")->GetInt(), 0);

  struct Case {
    const char* name;
    void (*read)(const Ptr&);
    const char* text;
  };
  // The text column is what a new Get finds under "k" after the call: the default for a read, the
  // given value for a write.
  const Case cases[] = {
      {"GetBool", [](const Ptr& p) { p->GetBool(); }, "false"},
      {"GetLong", [](const Ptr& p) { p->GetLong(); }, "0"},
      {"GetFloat", [](const Ptr& p) { p->GetFloat(); }, "0"},
      {"GetArray", [](const Ptr& p) { p->GetArray(); }, "[]"},
      {"GetObject", [](const Ptr& p) { p->GetObject(); }, "{}"},
      {"SetLong", [](const Ptr& p) { p->SetLong(-9); }, "-9"},
      {"SetFloat", [](const Ptr& p) { p->SetFloat(0.5f); }, "0.5"},
  };
  for (const Case& c : cases) {
    auto o = JsonObject::New();
    c.read(o->Get("k"));
    EXPECT_EQ(o->Get("k")->ToString(), c.text) << c.name;
  }
}

TEST(JsonArray, IndexRules) {
  auto arr = JsonArray::New();
  for (int i = 0; i < 3; ++i) arr->Add(Num(i));
  EXPECT_EQ(arr->GetAt(-1)->Kind(), JsonNodeKind::Placeholder);
  EXPECT_EQ(arr->GetAt(3)->Kind(), JsonNodeKind::Placeholder);
  // An index outside the array appends and leaves no gap: 10 lands at 3 and 11 at 4. The
  // placeholder for index 5 appends as well, and so does one asked for by key.
  arr->SetAt(-1, Num(10));
  arr->SetAt(7, Num(11));
  arr->GetAt(5)->SetInt(2);
  arr->SetAt(0, nullptr);  // absent is stored as null
  arr->Get("ignored")->SetInt(12);
  EXPECT_EQ(arr->ToString(), "[null,1,2,10,11,2,12]");
  EXPECT_EQ(arr->RemoveAt(9), nullptr);
  EXPECT_TRUE(JsonNode::Equal(arr->RemoveAt(1), 1));
  EXPECT_EQ(arr->Count(), 6);

  auto two = JsonArray::New();
  two->Add(Str("a"));
  two->Add(Str("a"));
  Ptr given = Str("a");
  // Remove finds its element by value and takes out one match. It returns the node it was given,
  // not the equal one that was stored.
  EXPECT_EQ(two->Remove(given), given);
  EXPECT_EQ(two->Count(), 1);
  // A bool node equals no node, so nothing is removed.
  auto bools = JsonArray::New();
  Ptr t = JsonNode::FromBool(true);
  bools->Add(t);
  bools->Remove(t);
  EXPECT_EQ(bools->Count(), 1);
}

TEST(JsonObject, MembersAndPositions) {
  auto obj = JsonObject::New();
  EXPECT_EQ(obj->GetAt(0), nullptr);  // not a placeholder
  // Add without a key stores under the empty key, so B replaces A and the count stays at 1.
  obj->Add(Str("A"));
  obj->Add(Str("B"));
  ASSERT_EQ(obj->Count(), 1);
  EXPECT_EQ(obj->KeyAt(0), "");
  EXPECT_TRUE(JsonNode::Equal(obj->Get(""), "B"));

  obj->Add(nullptr, Num(1));
  ASSERT_EQ(obj->Count(), 2);
  const std::string& uuid = obj->KeyAt(1);
  // A null key, unlike an empty one, gets a generated UUID: 36 characters, with its version digit
  // 4 at index 14.
  ASSERT_EQ(uuid.size(), 36u);
  EXPECT_EQ(uuid[8], '-');
  EXPECT_EQ(uuid[14], '4');
  EXPECT_THROW(obj->KeyAt(2), JsonError);
  EXPECT_THROW(obj->KeyAt(-1), JsonError);

  obj->Set("z", Num(1));
  obj->Set("y", Num(2));
  obj->Set("z", Num(3));  // replaced in place
  EXPECT_EQ(obj->KeyAt(2), "z");
  EXPECT_EQ(obj->Get("z")->GetInt(), 3);
  // Setting by position replaces the value and keeps the key.
  obj->SetAt(3, Num(4));
  EXPECT_EQ(obj->KeyAt(3), "y");
  EXPECT_EQ(obj->Get("y")->GetInt(), 4);
  // A position past the end is ignored here, whereas an array would append.
  obj->SetAt(9, Num(5));
  EXPECT_EQ(obj->Count(), 4);

  EXPECT_EQ(obj->Remove("nope"), nullptr);
  EXPECT_TRUE(JsonNode::Equal(obj->Remove("z"), 3));
  EXPECT_EQ(obj->KeyAt(2), "y");  // later members move up, the index follows
  EXPECT_EQ(obj->Get("y")->GetInt(), 4);
  obj->Set("w", Num(6));
  EXPECT_EQ(obj->KeyAt(3), "w");

  EXPECT_EQ(obj->Remove(Num(99)), nullptr);
  Ptr four = Num(4);
  // Matched by value again: the stored 4 is a different node, and the given one comes back.
  EXPECT_EQ(obj->Remove(four), four);
  EXPECT_FALSE(obj->HasKey("y"));
  EXPECT_EQ(obj->GetOrDefault("y", Num(8))->GetInt(), 8);
  EXPECT_TRUE(obj->Get("Y")->Kind() == JsonNodeKind::Placeholder);  // keys are case-sensitive
}

TEST(JsonNode, TypedReads) {
  // A number reads as true even when it is 0. A text is false when it is empty or spells false in
  // any case, blanks around it ignored.
  EXPECT_TRUE(Num(0)->GetBool());
  EXPECT_FALSE(Str("false")->GetBool());
  EXPECT_FALSE(Str(" FALSE ")->GetBool());
  EXPECT_TRUE(Str("x")->GetBool());
  EXPECT_FALSE(Str("")->GetBool());
  EXPECT_FALSE(JsonArray::New()->GetBool());
  EXPECT_EQ(JsonNode::FromBool(true)->GetInt(), 0);  // "True" is no number

  Ptr s = Str("12.5");
  // GetInt accepts the fraction and drops it, but GetLong wants a whole number in the text and
  // gives 0 for 12.5.
  EXPECT_EQ(s->GetInt(), 12);
  EXPECT_EQ(s->GetLong(), 0);
  EXPECT_DOUBLE_EQ(s->GetDouble(), 12.5);
  EXPECT_EQ(Str(" -42 ")->GetLong(), -42);
  EXPECT_EQ(Str("1,5")->GetDouble(), 0.0);  // no group separators here
  EXPECT_EQ(Num(-3.9)->GetInt(), -3);
  // Values out of range clamp to the nearest limit and NaN gives 0; a plain cast from double would
  // be undefined for them.
  EXPECT_EQ(Num(1e12)->GetInt(), INT32_MAX);
  EXPECT_EQ(Num(-1e300)->GetLong(), INT64_MIN);
  EXPECT_EQ(Num(std::nan(""))->GetInt(), 0);
  EXPECT_EQ(Num(std::nan(""))->GetLong(), 0);

  Ptr b = JsonNode::FromBool(false);
  b->SetValue(" tRuE ");
  EXPECT_TRUE(b->GetBool());
  b->SetValue("yes");
  EXPECT_TRUE(b->GetBool());
  // A bool node's own text is True, whereas SetBool on a text node, further down, stores true.
  EXPECT_EQ(b->Value(), "True");

  Ptr n = Num(1);
  n->SetValue("2.5e1");
  EXPECT_EQ(n->GetDouble(), 25.0);
  // Text that does not parse as a number leaves the old value in place.
  n->SetValue("abc");
  EXPECT_EQ(n->GetDouble(), 25.0);
  Ptr text = Str("");
  text->SetInt(7);
  EXPECT_EQ(text->Value(), "7");
  text->SetBool(true);
  EXPECT_EQ(text->Value(), "true");

  Ptr nul = JsonNull::Obtain();
  EXPECT_FALSE(nul->GetBool());
  EXPECT_EQ(nul->Value(), "null");
}

TEST(JsonNode, LongsAndLongAsString) {
  // 2^53 + 1 is the first whole number a double cannot hold, so a number node reads back as 2^53.
  const int64_t big = (int64_t{1} << 53) + 1;
  Ptr n = JsonNode::FromLong(big);
  EXPECT_TRUE(n->IsNumber());
  EXPECT_EQ(n->GetLong(), int64_t{1} << 53);

  // The setting acts when a node is made, and that includes the default which GetLong attaches for
  // the missing "id". It is static, so it is switched off again before the checks.
  JsonNode::LongAsString = true;
  Ptr s = JsonNode::FromLong(big);
  auto obj = JsonObject::New();
  obj->Get("id")->GetLong();
  JsonNode::LongAsString = false;
  EXPECT_TRUE(s->IsString());
  EXPECT_EQ(s->Value(), "9007199254740993");
  EXPECT_EQ(s->GetLong(), big);
  EXPECT_TRUE(obj->Get("id")->IsString());
  EXPECT_EQ(obj->Get("id")->Value(), "0");
}

TEST(JsonNode, Equality) {
  EXPECT_TRUE(JsonNode::Equal(JsonNull::Obtain(), Ptr()));
  EXPECT_TRUE(JsonNode::Equal(Ptr(), Ptr()));
  EXPECT_TRUE(JsonNode::Equal(Str("a"), "a"));
  EXPECT_TRUE(JsonNode::Equal(Str("a"), Str("a")));
  EXPECT_FALSE(JsonNode::Equal(Str("a"), "A"));
  EXPECT_TRUE(JsonNode::Equal(Num(1), 1));
  EXPECT_TRUE(JsonNode::Equal(Num(1), 1.0f));
  EXPECT_TRUE(JsonNode::Equal(Num(1), int64_t{1}));
  // Comparison does not convert between numbers and texts.
  EXPECT_FALSE(JsonNode::Equal(Num(1), "1"));
  EXPECT_TRUE(JsonNode::Equal(JsonNode::FromBool(true), true));
  // A bool node equals a plain bool, but two separate bool nodes differ even with the same value.
  EXPECT_FALSE(JsonNode::Equal(JsonNode::FromBool(true), JsonNode::FromBool(true)));
  Ptr t = JsonNode::FromBool(true);
  EXPECT_TRUE(JsonNode::Equal(t, t));  // same node
  EXPECT_FALSE(JsonNode::Equal(JsonArray::New(), JsonArray::New()));
  EXPECT_FALSE(JsonNode::Equal(Num(std::nan("")), Num(std::nan(""))));
  EXPECT_TRUE(JsonNode::NotEqual(Str("a"), nullptr));
  // The placeholder of a missing member counts as null.
  EXPECT_FALSE(JsonNode::NotEqual(JsonObject::New()->Get("m"), nullptr));

  // With sharing off, Obtain makes a separate node, which still equals the shared one.
  JsonNull::ShareInstance = false;
  Ptr fresh = JsonNull::Obtain();
  JsonNull::ShareInstance = true;
  EXPECT_NE(fresh, JsonNull::Obtain());
  EXPECT_TRUE(JsonNode::Equal(fresh, JsonNull::Obtain()));
}

TEST(JsonNode, EnumerationIsChecked) {
  auto obj = JsonObject::New();
  obj->Set("a", Num(1));
  obj->Set("b", Num(2));
  EXPECT_EQ(obj->Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(obj->Values().size(), 2u);

  JsonEnumerator e = obj->GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "a");
  // Adding a member after the enumerator was made invalidates it, so the next MoveNext throws
  // instead of walking a changed object.
  obj->Set("c", Num(3));
  EXPECT_THROW(e.MoveNext(), JsonError);

  auto arr = JsonArray::New();
  arr->Add(Str("x"));
  auto pairs = arr->Pairs();
  ASSERT_EQ(pairs.size(), 1u);
  // Array elements have no key, so their pairs carry an empty one; a text node has no pairs at
  // all.
  EXPECT_EQ(pairs[0].first, "");
  EXPECT_TRUE(Str("x")->Pairs().empty());
}

TEST(JsonNode, SelfContainmentIsRefused) {
  auto arr = JsonArray::New();
  EXPECT_THROW(arr->Add(arr), JsonError);
  auto obj = JsonObject::New();
  EXPECT_THROW(obj->Set("me", obj), JsonError);
  EXPECT_EQ(arr->Count() + obj->Count(), 0);
  // A placeholder holds on to the node it was read from: stored there, it would own its owner.
  EXPECT_THROW(obj->Set("x", obj->Get("y")), JsonError);
  // The check follows the whole chain: "z" was read from the placeholder of "y", which in turn was
  // read from obj.
  EXPECT_THROW(obj->Add("x", obj->Get("y")->Get("z")), JsonError);
  EXPECT_THROW(arr->Add(arr->GetAt(3)), JsonError);
  EXPECT_THROW(arr->SetAt(0, arr->Get("k")), JsonError);
  EXPECT_EQ(arr->Count() + obj->Count(), 0);
  auto other = JsonObject::New();
  other->Set("x", obj->Get("y"));  // read from another node: no cycle
  EXPECT_EQ(other->Count(), 1);

  // A longer cycle can not be seen when it is made, but writing it fails cleanly.
  auto a = JsonArray::New();
  auto b = JsonArray::New();
  a->Add(b);
  b->Add(a);
  // Each add was accepted since neither array contained itself directly; the loop shows up once
  // the writer goes down into it.
  EXPECT_THROW(a->ToString(), JsonError);
  b->RemoveAt(0);  // break the cycle so both are freed
}

}  // namespace
}  // namespace riposte
