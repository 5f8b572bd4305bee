/*
 * Checks the typed attribute readers, the date parser and the element writers on small documents
 * built in memory. A reader test wraps one text in an Attr, reads it back with a default that
 * differs from the right answer where that matters, and so shows whether the text or the fallback
 * won. The writer tests change a tree and then look at names, values, order and counts. Each test
 * builds its own documents and shares only a null attribute handle, so the tests do not depend on
 * their order.
 */
#include <gtest/gtest.h>

#include "data/xml_ext.h"
#include "data/xml_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

// One element whose attribute "v" holds the text.
class Attr {
 public:
  // The text is copied into the document. An empty text still makes an attribute that exists,
  // which is what sets Attr("") apart from kMissing.
  explicit Attr(const char* value) {
    doc_.append_child("e").append_attribute("v").set_value(value);
  }
  // The handle points into doc_ and is good only while this object lives. A temporary Attr lasts
  // to the end of the full expression, long enough for a reader call around it, but its handle
  // must not be stored.
  pugi::xml_attribute get() const { return doc_.document_element().attribute("v"); }

 private:
  pugi::xml_document doc_;
};

// A default-constructed pugixml handle is null and stands for an attribute that the element does
// not have.
const pugi::xml_attribute kMissing;

TEST(XmlReadersTest, ParseBoolReadsWordsThenNumbers) {
  struct Case {
    const char* text;
    bool def;
    bool expected;
  };
  // Words are read without regard to case or outer spaces. A number is true only above zero, so
  // "-3" gives false, and "1.9" counts as true. "yes" is neither word nor number and appears under
  // both defaults to show that the default decides.
  const Case cases[] = {
      {"TRUE", false, true}, {" false ", true, false}, {"1", false, true},  {"2", false, true},
      {"0", true, false},    {"-3", true, false},      {"yes", true, true}, {"yes", false, false},
      {"1.9", false, true},  {"", true, true},
  };
  for (const Case& c : cases) {
    // The quotes in the message make an empty or space-padded text visible when a case fails.
    EXPECT_EQ(XmlUtils::ParseBool(Attr(c.text).get(), c.def), c.expected) << "'" << c.text << "'";
  }
  EXPECT_TRUE(XmlUtils::ParseBool(kMissing, true));
}

TEST(XmlReadersTest, IntegersReadTheTextBeforeTheCutCharacter) {
  // The text is cut at the dot, so "xyz" is never looked at and 42 remains.
  EXPECT_EQ(XmlUtils::GetInt(Attr("42.9xyz").get(), -1), 42);
  EXPECT_EQ(XmlUtils::GetInt(Attr(".5").get(), -1), -1);  // the cut text is empty
  EXPECT_EQ(XmlUtils::GetInt(Attr(" -7 ").get(), 0), -7);
  // There is no dot to cut at, and an exponent is no part of an integer, so the default comes back
  // and neither 1 nor 1000.
  EXPECT_EQ(XmlUtils::GetInt(Attr("1e3").get(), 5), 5);
  // One more than the largest int: the default is returned, not a wrapped negative number.
  EXPECT_EQ(XmlUtils::GetInt(Attr("2147483648").get(), 5), 5);
  EXPECT_EQ(XmlUtils::GetInt(kMissing, 9), 9);
  // Plain digits, the common case, up to the largest value and past it.
  EXPECT_EQ(XmlUtils::GetInt(Attr("007").get(), -1), 7);
  EXPECT_EQ(XmlUtils::GetInt(Attr("999999999").get(), -1), 999999999);
  EXPECT_EQ(XmlUtils::GetInt(Attr("2147483647").get(), -1), 2147483647);
  EXPECT_EQ(XmlUtils::GetInt(Attr("12a").get(), -1), -1);
  EXPECT_EQ(XmlUtils::GetInt(Attr("").get(), 3), 3);
  // This is 2^53 + 1, which a double cannot hold, so a reader that went through double would
  // return a neighbouring number.
  EXPECT_EQ(XmlUtils::GetLong(Attr("9007199254740993").get(), 0), 9007199254740993LL);
  EXPECT_EQ(XmlUtils::GetUInt(Attr("4294967295").get(), 0), 4294967295u);
  // A negative text gives the default; it does not wrap round to 4294967295.
  EXPECT_EQ(XmlUtils::GetUInt(Attr("-1").get(), 3), 3u);
}

TEST(XmlReadersTest, FloatsReadTheWholeTextInTheInvariantCulture) {
  EXPECT_FLOAT_EQ(XmlUtils::GetFloat(Attr("1.5").get(), 0), 1.5f);
  // Outer spaces and an exponent are accepted: -2.5 times 10 is -25.
  EXPECT_FLOAT_EQ(XmlUtils::GetFloat(Attr(" -2.5e1 ").get(), 0), -25.0f);
  EXPECT_FLOAT_EQ(XmlUtils::GetFloat(Attr("3,5").get(), 0), 35.0f);  // ',' groups digits
  EXPECT_FLOAT_EQ(XmlUtils::GetFloat(Attr("abc").get(), 7), 7.0f);
}

TEST(XmlReadersTest, StringsKeepAnEmptyValue) {
  // An attribute that is present but empty has a value, so "def" is not used. IsEmpty treats empty
  // and missing alike; callers that must tell them apart need the string readers.
  EXPECT_EQ(XmlUtils::GetString(Attr("").get(), "def"), "");
  EXPECT_TRUE(XmlExt::IsEmpty(Attr("").get()));
  EXPECT_TRUE(XmlExt::IsEmpty(kMissing));
  EXPECT_EQ(XmlUtils::GetString(kMissing, "def"), "def");
  EXPECT_EQ(XmlUtils::GetNullableString(kMissing), std::nullopt);
}

TEST(XmlReadersTest, OptionalVectorNeedsExactlyTwoNumbers) {
  struct Case {
    const char* text;
    std::optional<engine::Vector2> expected;
  };
  // Space, ';' and '|' all separate, and empty pieces are dropped: "1;;2" leaves 1 and 2, while
  // "4;" leaves only 4 and fails. Three pieces fail too, as does a second piece that is no number.
  const Case cases[] = {
      {"1.5 2", engine::Vector2{1.5f, 2}},
      {"1;;2", engine::Vector2{1, 2}},
      {"-1|3.25", engine::Vector2{-1, 3.25f}},
      {"4", std::nullopt},
      {"4;", std::nullopt},
      {"1 2 3", std::nullopt},
      {"1 x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto v = XmlUtils::GetOptionalVector2(Attr(c.text).get());
    // This must stop the case on a mismatch, because the lines below dereference c.expected
    // whenever v is set.
    ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.text;
    if (v) {
      EXPECT_EQ(v->x, c.expected->x) << c.text;
      EXPECT_EQ(v->y, c.expected->y) << c.text;
    }
  }
}

TEST(XmlReadersTest, PairReadersFallBackPerAttribute) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("p");
  node.append_attribute(XmlNames::kPairFirstAttribute).set_value("3");
  // Only the first attribute exists, so Second takes its own default, 99, while First is still
  // read.
  const auto ints = XmlUtils::GetIntPair(node, -1, 99);
  EXPECT_EQ(ints.First, 3);
  EXPECT_EQ(ints.Second, 99);
  // A null node is read as an element without attributes: both defaults come back.
  const auto none = XmlUtils::GetFloatPair(pugi::xml_node(), 1.5f, 2.5f);
  EXPECT_EQ(none.First, 1.5f);
  EXPECT_EQ(none.Second, 2.5f);
  EXPECT_EQ(XmlUtils::GetIntPairUnsigned(node, 0, 7).First, 3u);
  node.append_attribute(XmlNames::kVectorYAttribute).set_value("0.5");
  // The 3 stored under the pair's first name is not taken for x, which keeps its default of 0.
  const engine::Vector2 v = XmlUtils::GetVector2(node, 0, 0);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.5f);
}

TEST(XmlWritersTest, AttributesAreAddedReplacedAndRemoved) {
  pugi::xml_document doc;
  pugi::xml_node e = XmlExt::AppendElementToDocument(doc, "e");
  XmlExt::AddAttribute(e, "a").set_value("1");
  XmlExt::AddAttribute(e, "b").set_value("2");
  XmlExt::AddAttribute(e, "a").set_value("3");  // replaces, now last
  // After the three calls the order is b=2, a=3, since the replaced "a" moved behind "b".
  EXPECT_STREQ(XmlExt::GetFirstAttribute(e).name(), "b");
  EXPECT_STREQ(XmlExt::GetLastAttribute(e).value(), "3");
  XmlExt::PrependAttribute(e, "z");
  EXPECT_STREQ(XmlExt::GetFirstAttribute(e).name(), "z");

  const pugi::xml_attribute existing = e.attribute("b");
  EXPECT_EQ(XmlExt::GetOrAddAttribute(e, "b"), existing);
  // The three are z, b and a: asking for the existing "b" added nothing.
  EXPECT_EQ(std::distance(e.attributes_begin(), e.attributes_end()), 3);

  EXPECT_EQ(XmlExt::RemoveAttribute(e, ""), std::nullopt);
  // Removal returns the old value, and nullopt when there was nothing to remove, as the repeated
  // call shows.
  EXPECT_EQ(XmlExt::RemoveAttribute(e, "b"), "2");
  EXPECT_EQ(XmlExt::RemoveAttribute(e, "b"), std::nullopt);
  EXPECT_EQ(XmlExt::RemoveAttribute(pugi::xml_node(), "a"), std::nullopt);

  XmlExt::SetValue(e, "flag", true);
  XmlExt::SetValue(e, "count", -4);
  // Booleans are written with a capital letter; ParseBool ignores case and so reads them back.
  EXPECT_STREQ(e.attribute("flag").value(), "True");
  EXPECT_STREQ(e.attribute("count").value(), "-4");
  // The document already has its root element "e", and a second one is refused with an exception.
  EXPECT_THROW(XmlExt::AppendElementToDocument(doc, "second"), std::logic_error);
}

TEST(XmlWritersTest, ChildrenAreFoundAppendedImportedAndDetached) {
  auto doc = XmlUtils::LoadText(
      "<r><!-- c --><item id=\"a\"/><item id=\"b\" k=\"\"/><other id=\"b\"/></r>", false, false);
  ASSERT_NE(doc, nullptr);
  pugi::xml_node root = doc->document_element();
  EXPECT_TRUE(XmlExt::IsComment(root.first_child()));
  EXPECT_STREQ(XmlExt::SelectChild(root, "item").attribute("id").value(), "a");
  // Element name and attribute value must both match: the first item has another id, and <other>
  // has the right id under another name.
  EXPECT_STREQ(XmlExt::FindChildByAttribute(root, "item", "id", "b").attribute("id").value(), "b");
  EXPECT_FALSE(XmlExt::FindChildByAttribute(root, "item", "id", "c"));
  // The attribute only has to be present; here its value is empty.
  EXPECT_STREQ(XmlExt::FindChildWithAttribute(root, "item", "k").attribute("id").value(), "b");

  pugi::xml_node made = XmlExt::GetOrAppendChild(root, "made");
  EXPECT_EQ(XmlExt::GetOrAppendChild(root, "made"), made);

  pugi::xml_document other;
  pugi::xml_node copy = XmlExt::ImportChild(XmlExt::AppendElement(other, "o"), made);
  EXPECT_STREQ(copy.name(), "made");

  // Only the first match leaves the tree. It comes back inside a document of its own, so it is
  // reached through first_child, and the item with id "b" is now the first one.
  auto removed = XmlExt::RemoveChildByName(root, "item");
  ASSERT_NE(removed, nullptr);
  EXPECT_STREQ(removed->first_child().attribute("id").value(), "a");
  EXPECT_STREQ(XmlExt::SelectChild(root, "item").attribute("id").value(), "b");
  EXPECT_EQ(XmlExt::RemoveChildByName(root, "none"), nullptr);

  // Despite the copy it returns, this call also takes the original out of the tree.
  auto detached = XmlExt::DetachClone(XmlExt::SelectChild(root, "other"));
  EXPECT_STREQ(detached->first_child().name(), "other");
  EXPECT_FALSE(XmlExt::SelectChild(root, "other"));

  EXPECT_EQ(XmlExt::ToXmlString(other), "<o>\n  <made />\n</o>\n");
}

}  // namespace
}  // namespace riposte

#include "data/date_text.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"

namespace riposte {
namespace {

// The same digits depend on the culture: "3/7/2019" in en-US and "07/03/2019" in en-GB are both 7
// March. A fraction of .25 seconds becomes 250 milliseconds.
TEST(DateTextTest, CommonFormsOfTheCulture) {
  const auto iso = DateText::Parse(" 2019-03-07T18:30:05.25 ", "en-US");
  ASSERT_TRUE(iso);
  EXPECT_EQ(*iso, DateTime(2019, 3, 7, 18, 30, 5, 250));
  EXPECT_EQ(*DateText::Parse("3/7/2019 6:30 PM", "en-US"), DateTime(2019, 3, 7, 18, 30, 0));
  EXPECT_EQ(*DateText::Parse("07.03.2019 18:30", "de-DE"), DateTime(2019, 3, 7, 18, 30, 0));
  EXPECT_EQ(*DateText::Parse("07/03/2019", "en-GB"), DateTime(2019, 3, 7, 0, 0, 0));
  // Month 13, 30 February and hour 25 are refused, not carried over into the next unit; "1/2"
  // lacks a year.
  for (const char* bad : {"", "tomorrow", "2019-13-01", "2/30/2019", "1/2/2019 25:00", "1/2"}) {
    EXPECT_FALSE(DateText::Parse(bad, "en-US")) << bad;
  }
}

TEST(XmlReadersTest, ParsedValueLogsOnlyAnUnreadableText) {
  engine::LogCapture log;
  EXPECT_FALSE(XmlUtils::GetParsedValue(Attr("").get()));
  EXPECT_FALSE(XmlUtils::GetParsedValue(kMissing));
  // Checked before any bad text is read, so it proves that empty and missing attributes are
  // silent.
  EXPECT_EQ(log.size(), 0u);
  EXPECT_TRUE(XmlUtils::GetParsedValue(Attr("2020-01-02 03:04:05").get()));
  EXPECT_FALSE(XmlUtils::GetParsedValue(Attr("soon").get()));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "soon"));
}

}  // namespace
}  // namespace riposte

namespace riposte::xml_enum_test {
// The gap at 1 and the named zero value let the tests tell a default from a parsed or cast number.
enum class Tier { Low = 0, High = 2 };
}
// The macro is used outside every namespace, so the type and its values are spelled with their
// full names.
RIPOSTE_ENUM_NAMES(riposte::xml_enum_test::Tier, {"Low", riposte::xml_enum_test::Tier::Low},
                   {"High", riposte::xml_enum_test::Tier::High});

namespace riposte {
namespace {

TEST(XmlReadersTest, EnumAttributesFallBackWhenMissingOrEmpty) {
  using xml_enum_test::Tier;
  EXPECT_EQ(XmlExt::GetEnum(kMissing, Tier::High), Tier::High);
  EXPECT_EQ(XmlExt::GetEnum(Attr("").get(), Tier::High), Tier::High);
  EXPECT_EQ(XmlExt::GetEnum(Attr(" high ").get(), Tier::Low), Tier::High);
  // Without a default argument, an unreadable name gives Low, the value 0.
  EXPECT_EQ(XmlExt::GetEnum<Tier>(Attr("nonsense").get()), Tier::Low);
  // A number is converted even when no enumerator has that value, so the result can lie outside
  // the named ones.
  EXPECT_EQ(XmlUtils::GetEnum(Attr("-1").get(), Tier::Low), static_cast<Tier>(-1));
}

TEST(XmlWritersTest, SetValueAddsOnceThenReplaces) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("storage");
  XmlExt::SetValue(root, "flag", true);
  XmlExt::SetValue(root, "flag", false);
  EXPECT_STREQ(root.attribute("flag").value(), "False");
  // A count of one shows that the second call replaced the value and added no duplicate.
  EXPECT_EQ(std::distance(root.attributes_begin(), root.attributes_end()), 1);
  XmlExt::SetValue(root, "id", std::string("user-7"));
  EXPECT_STREQ(root.attribute("id").value(), "user-7");
}

}  // namespace
}  // namespace riposte
