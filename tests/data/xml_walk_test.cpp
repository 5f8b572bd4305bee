#include "data/internal/xml_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <pugixml.hpp>

namespace riposte {
namespace {

// Every kind of node, attributes with and without values, and nodes and attributes added and
// renamed through the library after the parse: the walks answer as the lookups by name.
TEST(XmlWalkTest, WalksAnswerAsTheLookupsByName) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<?xml version='1.0'?><!DOCTYPE root><!-- c --><root a='1' b='x&amp;y' c=''>"
      "<?pi data?>text<![CDATA[raw]]><e/><f g='h'>inner</f></root>",
      pugi::parse_full));
  pugi::xml_node root = document.child("root");
  root.append_attribute("bare");                        // no value set
  root.append_attribute("set").set_value("a longer value than the parsed text held");
  root.attribute("a").set_name("renamed");
  root.append_child(pugi::node_element);                // no name
  root.append_child("added").append_child(pugi::node_pcdata).set_value("more");
  root.prepend_copy(root.child("f"));

  EXPECT_FALSE(xml_walk::Child(pugi::xml_node(), "f"));
  EXPECT_FALSE(xml_walk::Attribute(pugi::xml_node(), "b"));
  for (const char* name : {"f", "e", "pi", "added", "missing"}) {
    EXPECT_EQ(xml_walk::Child(root, name), root.child(name)) << name;
  }
  for (const char* name : {"b", "renamed", "bare", "set", "a", "missing"}) {
    EXPECT_EQ(xml_walk::Attribute(root, name), root.attribute(name)) << name;
  }
  constexpr std::array<const char*, 4> kNames = {"f", "pi", "b", "set"};
  constexpr xml_first_match::Names<kNames.size()> names(kNames);
  const auto children = xml_first_match::Children(root, names);
  const auto attributes = xml_first_match::Attributes(root, names);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    EXPECT_EQ(children[i], root.child(kNames[i])) << kNames[i];
    EXPECT_EQ(attributes[i], root.attribute(kNames[i])) << kNames[i];
  }
  EXPECT_EQ(children[0], root.first_child());  // the copy put first
  EXPECT_FALSE(xml_first_match::Children(pugi::xml_node(), names)[0]);
}

}  // namespace
}  // namespace riposte
