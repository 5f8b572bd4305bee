// The configuration holders and small records: the saved id list, the int list, text pairs,
// counter definitions and their table, the three-text section, named floats, stat lines, value
// groups, curves and the line buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/config_holders.h"
#include "content/config/keyed_sections.h"
#include "content/config/curve_table.h"
#include "content/config/input_source_id.h"
#include "content/config/keyed_quad_record.h"
#include "content/config/line_buffer.h"
#include "content/config/placement_code.h"
#include "content/config/counter_table.h"
#include "content/content_hosts.h"
#include "data/config_sections.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// The returned node belongs to doc, so doc must outlive its use. Parsing into the same doc again
// destroys the earlier tree, which is why each holder is loaded before the next Parse.
pugi::xml_node Parse(pugi::xml_document& doc, const char* xml) {
  EXPECT_TRUE(doc.load_string(xml)) << xml;
  return doc.first_child();
}

TEST(NamedIdListTest, LoadSortsByIdAndAddAppendsOnlyNewNamedIds) {
  pugi::xml_document doc;
  NamedIdList list;
  std::vector<int> reported;
  // The callback is set before Load, yet the three loaded entries are not reported; only a
  // successful Add reaches it.
  list.SetAddedCallback([&](const NamedId& added) { reported.push_back(added.id); });
  list.Load(Parse(doc, R"(<l><e name="five" value="5"/><!-- c --><e name="one" value="1"/>
      <e name="three" value="3"/></l>)"));
  auto ids = [&] {
    std::vector<int> out;
    for (const NamedId& e : list.Entries()) out.push_back(e.id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int>{1, 3, 5}));
  ASSERT_NE(list.Add("two", 2), nullptr);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3, 5, 2}));  // not re-sorted
  // Add returns null when it refuses, here because id 3 is already listed and then because the
  // name is empty.
  EXPECT_EQ(list.Add("again", 3), nullptr);
  EXPECT_EQ(list.Add("", 9), nullptr);
  EXPECT_EQ(reported, std::vector<int>{2});  // refusals reach nothing
  EXPECT_TRUE(list.Contains(2));
  EXPECT_EQ(list.FindById(5)->name, "five");
  EXPECT_EQ(list.FindById(4), nullptr);
}

TEST(ConfigSectionHoldersTest, ListsPairsLinesAndFloats) {
  pugi::xml_document doc;
  IntListSection ints;
  // Only entry children count, and one without a value reads as 0, so each load yields 4, 0.
  ints.Load(Parse(doc, R"(<s><entry value="4"/><other value="9"/><entry/></s>)"));
  ints.Load(doc.first_child());
  EXPECT_EQ(ints.Values(), (std::vector<int>{4, 0, 4, 0}));  // a second load keeps the first

  TextPairTable texts;
  texts.Load(Parse(doc, R"(<s><t name="a" text="A"/><t name="b"/><t name="a" text="A2"/></s>)"));
  struct Case {
    const char* key;
    const char* fallback;
    const char* text;
  };
  // The fallback is a second key, not a literal text: "x" is unknown, so "a" is looked up and
  // gives "A". A known key with no text, like "b", gives the empty text without trying the
  // fallback. Of the two "a" pairs the first wins.
  for (const Case& c : {Case{"a", "zz", "A"}, Case{"b", "a", ""}, Case{"x", "a", "A"},
                        Case{"x", "y", ""}}) {
    EXPECT_EQ(texts.GetText(c.key, c.fallback), c.text) << c.key << "/" << c.fallback;
  }

  StatLineList lines;
  // The cap attribute lands in second and d in the last factor. A line with no attributes still
  // makes an entry, hence two lines.
  lines.Load(Parse(doc, R"(<s><l name="power" base="3" cap="9" a="0.5" d="2"/><l/></s>)"));
  ASSERT_NE(lines.Find("power"), nullptr);
  EXPECT_EQ(lines.Find("power")->second, 9);
  EXPECT_FLOAT_EQ(lines.Find("power")->factors[3], 2.0f);
  EXPECT_EQ(lines.Lines().size(), 2u);
  EXPECT_EQ(lines.Find("none"), nullptr);

  // LoadInto appends to what the vector already holds and returns how many it read: 1 kept plus 2
  // read makes 3. Both "x" entries stay, the lookup takes the earlier one, and an unknown name
  // gives 0.
  std::vector<NamedFloat> floats = {{"kept", 1.0f}};
  EXPECT_EQ(NamedFloatList::LoadInto(Parse(doc, R"(<s><f name="x" value="2.5"/><f name="x" value="7"/></s>)"),
                                     floats),
            2);
  EXPECT_EQ(floats.size(), 3u);
  EXPECT_FLOAT_EQ(NamedFloatList::FindValue(floats, "x"), 2.5f);
  EXPECT_FLOAT_EQ(NamedFloatList::FindValue(floats, "y"), 0.0f);
  NamedFloat single;
  single.Load(Parse(doc, "<f/>"));
  EXPECT_EQ(single.name, "factor");
}

TEST(ConfigSectionHoldersTest, TheTextSectionTakesDefaultsForMissingChildren) {
  pugi::xml_document doc;
  NamedTextSection full;
  full.Load(Parse(doc, R"(<s><first name="a"/><second name="b"/><third name="c"/><number value="1.5"/>
      <names><entry name="x"/><other name="y"/><entry name="z"/></names></s>)"));
  EXPECT_EQ(full.Third(), "c");
  EXPECT_FLOAT_EQ(full.Number(), 1.5f);
  EXPECT_TRUE(full.Contains("z"));
  EXPECT_FALSE(full.Contains("y"));
  // The capture has to exist before Load to see the error logged for the missing children.
  engine::LogCapture log;
  NamedTextSection bare;
  bare.Load(Parse(doc, "<s><second name='b'/></s>"));
  EXPECT_EQ(bare.First(), "default");
  EXPECT_EQ(bare.Second(), "b");
  EXPECT_TRUE(bare.Names().empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "text section"));
}

TEST(CounterDefTest, KindsCopiesAndTheTableUpsert) {
  pugi::xml_document doc;
  CounterTable table;
  table.titleResolver = [](const std::string& t) {
    return t == "c" ? std::string("Coins") : t == "new" ? std::string("New") : t;
  };
  // Load appends every child, so the repeated "coins" gives a fourth entry; only AddOrMerge looks
  // for a known id. A kind that is neither 1 nor 2 reads as 0.
  table.Load(Parse(doc, R"(<s><c name="coins" display="c" kind="1"/><c name="wins" kind="2"/>
      <c name="keys" kind="other"/><c name="coins" kind="2"/></s>)"));
  ASSERT_EQ(table.GetAll().size(), 4u);
  EXPECT_EQ(table.GetAll()[0].kind, 1);
  EXPECT_EQ(table.GetAll()[0].GetTitle(), "Coins");
  EXPECT_EQ(table.GetAll()[1].kind, 2);
  EXPECT_EQ(table.GetAll()[2].kind, 0);

  // Kind 1 is sticky; other kinds take the copied kind.
  struct Case {
    int into, from, result;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 1}, Case{0, 2, 2}, Case{1, 2, 1}}) {
    CounterDef target("t", "", c.into);
    target.CopyFrom(CounterDef("s", "", c.from));
    EXPECT_EQ(target.kind, c.result) << c.into << "<-" << c.from;
    EXPECT_EQ(target.GetId(), "s");
  }

  // The upsert updates only the first entry of a known id and appends an unknown one.
  pugi::xml_document upsert;
  // Merging kind 2 into the first "coins" changes its title but leaves its kind at 1, by the
  // sticky rule above. The second "coins", at index 3, keeps its empty title.
  table.AddOrMerge(Parse(upsert, R"(<c name="coins" display="new" kind="2"/>)"));
  EXPECT_EQ(table.GetAll()[0].kind, 1);
  EXPECT_EQ(table.GetAll()[0].GetTitle(), "New");
  EXPECT_EQ(table.GetAll()[3].kind, 2);
  EXPECT_EQ(table.GetAll()[3].GetTitle(), "");
  table.AddOrMerge(Parse(upsert, R"(<c name="gems"/>)"));
  EXPECT_EQ(table.GetAll().size(), 5u);
  EXPECT_NE(table.FindById("gems"), nullptr);
  EXPECT_EQ(table.FindById("none"), nullptr);
}

// Empty pieces between bars are kept, and a missing names attribute gives one empty name, not an
// empty list.
TEST(ValueGroupTest, NamesSplitAtBarsAndTheLookupFallsBack) {
  pugi::xml_document doc;
  NamedValueGroup pair;
  pair.Load(Parse(doc, R"(<g value="1.5" names="a||b"/>)"));
  EXPECT_EQ(pair.names, (std::vector<std::string>{"a", "", "b"}));
  NamedValueGroup bare;
  bare.Load(Parse(doc, R"(<g/>)"));
  EXPECT_EQ(bare.names, std::vector<std::string>{""});
  // The later group naming b again never wins over the earlier.
  const std::vector<NamedValueGroup> groups = {pair, {2.0f, {"c"}}, {3.0f, {"b"}}};
  struct Case {
    const char* name;
    float value;
  };
  // The first group that has the name wins, so "b" gives 1.5 and not 3. An unknown name like "zz"
  // falls back to the first group's value, and with no groups at all the result is 0.
  for (const Case& c : {Case{"b", 1.5f}, Case{"c", 2.0f}, Case{"", 1.5f}, Case{"zz", 1.5f}}) {
    EXPECT_FLOAT_EQ(KeyedValueTable::GetValue(groups, c.name), c.value) << c.name;
  }
  EXPECT_FLOAT_EQ(KeyedValueTable::GetValue({}, "a"), 0.0f);
}

TEST(CurveTableTest, SidesDefaultsAndHalfToEvenRounding) {
  pugi::xml_document doc;
  CurveTable curves;
  // Only "defence" is shown to leave the first side; an unknown word like "sideways" stays on it.
  // A curve without a name has its name unset, which differs from empty, so looking up "" finds
  // nothing.
  curves.Load(Parse(doc, R"(<s><c name="hp" base="2" coefficient="0.5" threshold="10" side="defence"/>
      <c name="odd" side="sideways"/><c/></s>)"));
  ASSERT_EQ(curves.Curves().size(), 3u);
  const CurveDef* hp = curves.Find("hp");
  ASSERT_NE(hp, nullptr);
  EXPECT_FALSE(hp->IsFirstSide());
  EXPECT_TRUE(curves.Find("odd")->IsFirstSide());
  EXPECT_FLOAT_EQ(curves.Curves()[2].base, 2.0f);
  EXPECT_FLOAT_EQ(curves.Curves()[2].coefficient, 0.1f);
  EXPECT_FALSE(curves.Curves()[2].name);
  EXPECT_EQ(curves.Find(""), nullptr);

  // d = 10 on scale 10: (1 - 0.5 * 2^-1) / 0.5 = 1.5 -> 15.
  EXPECT_FLOAT_EQ(hp->Apply(10.0f, 10.0f, false), 15.0f);
  // The threshold itself counts as reached: 10 is transformed above, while 9 comes back unchanged.
  // The last argument names the side being asked for, and a curve of the other side returns its
  // input.
  EXPECT_FLOAT_EQ(hp->Apply(9.0f, 10.0f, false), 9.0f);   // below the threshold
  EXPECT_FLOAT_EQ(hp->Apply(10.0f, 10.0f, true), 10.0f);  // the other side
  struct Case {
    float in, out;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths goes to the even
  // 12 and 37.5 to the even 38. 1.006 is no tie and rounds to the nearest, 1.01.
  for (const Case& c : {Case{0.125f, 0.12f}, Case{0.375f, 0.38f}, Case{2.5f, 2.5f},
                        Case{-0.125f, -0.12f}, Case{1.006f, 1.01f}}) {
    EXPECT_FLOAT_EQ(RoundTwoDecimalsToEven(c.in), c.out) << c.in;
  }
}

// Line breaks inside the text are removed, not only the trailing one, and a single newline is
// added, so "a\nb\r\n" becomes "ab\n". The comparison is on raw bytes, where "ü" takes two.
TEST(LineBufferTest, EachLineEndsOnceInUtf8) {
  LineBuffer buffer;
  buffer.WriteLine("a\nb\r\n");
  buffer.WriteLine("ü");
  const std::vector<uint8_t> bytes = buffer.ReadAll();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab\nü\n");
}

TEST(ConfigHoldersTest, TheSectionsReachTheirHolders) {
  ConfigHolders::Reset();
  // Installing connects the sections to the holders, so it comes before any Hand; each section's
  // node then has to show up in its own holder.
  ConfigHolders::InstallSections();
  pugi::xml_document doc;
  doc.load_string(R"(<r><a><entry value="7"/></a><c><t name="k" text="v"/></c>
      <e><f name="power" value="3"/></e><j><l name="x" base="1"/></j><m><c name="hp"/></m></r>)");
  pugi::xml_node r = doc.first_child();
  ConfigSections::Hand(ConfigSection::IntList, r.child("a"));
  ConfigSections::Hand(ConfigSection::TextPairs, r.child("c"));
  ConfigSections::Hand(ConfigSection::NamedFloats, r.child("e"));
  ConfigSections::Hand(ConfigSection::StatLines, r.child("j"));
  ConfigSections::Hand(ConfigSection::Curves, r.child("m"));
  ConfigHolders& h = ConfigHolders::Instance();
  EXPECT_EQ(h.intList.Values(), std::vector<int>{7});
  EXPECT_EQ(h.texts.GetText("k", ""), "v");
  EXPECT_FLOAT_EQ(NamedFloatList::FindValue(h.namedFloats, "power"), 3.0f);
  EXPECT_NE(h.statLines.Find("x"), nullptr);
  EXPECT_NE(h.curves.Find("hp"), nullptr);
  // Both the section registry and the holders are shared by the whole process, so they are reset
  // here to keep these values out of later tests.
  ConfigSections::ResetForTests();
  ConfigHolders::Reset();
}

TEST(SmallRecordsTest, PlacementCodesQuadRecordsAndSourceIds) {
  struct Case {
    const char* text;
    int code;
  };
  // Matching is exact, case included, so "Top" gives 0 like null, empty and "center". In the other
  // direction an unknown code such as 7 reads as "center".
  for (const Case& c : {Case{nullptr, 0}, Case{"center", 0}, Case{"top", 1}, Case{"bottom", 2},
                        Case{"Top", 0}, Case{"", 0}}) {
    EXPECT_EQ(PlacementCode::FromText(c.text), c.code) << (c.text ? c.text : "null");
  }
  EXPECT_STREQ(PlacementCode::ToText(2), "bottom");
  EXPECT_STREQ(PlacementCode::ToText(7), "center");
  pugi::xml_document doc;
  KeyedQuadRecord quad(Parse(doc, R"(<q key="gems" a="" b="2.5"/>)"));
  EXPECT_EQ(quad.code, 3);
  EXPECT_EQ(quad.key, "gems");
  EXPECT_FALSE(quad.firstValueSet);  // present but empty
  EXPECT_FLOAT_EQ(quad.values[1], 2.5f);
  EXPECT_TRUE(KeyedQuadRecord(Parse(doc, R"(<q a="1"/>)")).firstValueSet);
  // The two numbers are compared in order, so {1, 2} and {2, 1} are different ids.
  EXPECT_TRUE((InputSourceId{1, 2}).Equals({1, 2}));
  EXPECT_FALSE((InputSourceId{1, 2}) == (InputSourceId{2, 1}));
}

}  // namespace
}  // namespace riposte
