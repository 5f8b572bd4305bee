// The text forms of a saved document.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "storage/xml_text.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

TEST(XmlTextTest, ANodeIndentedWithTheGivenText) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<a x='1'><b><c/></b></a>"));
  EXPECT_EQ(XmlText::ToIndentedText(doc.document_element(), "\t"),
            "<a x=\"1\">\n\t<b>\n\t\t<c />\n\t</b>\n</a>\n");
  // The inner element is written as a root of its own: <b> starts at column zero although it sits
  // one level deep in the document, and <c /> gets a single unit of indent.
  EXPECT_EQ(XmlText::ToIndentedText(doc.document_element().first_child(), " "),
            "<b>\n <c />\n</b>\n");
}

// The XML library's own writer in the save form, with raw carriage returns as references: the
// bytes every saved file and signature were made of so far.
std::string LibrarySaveForm(const pugi::xml_document& document) {
  // pugixml hands over its output in chunks of its own choosing. Looking at one byte at a time
  // keeps the result independent of where those chunks end.
  struct Writer : pugi::xml_writer {
    void write(const void* data, size_t size) override {
      for (const char* p = static_cast<const char*>(data); size > 0; ++p, --size) {
        // The replacement runs on the finished text, so it reaches names and comments as well as
        // values. A raw carriage return would come back as a newline, because parse_default
        // normalises line ends; the reference survives a reload.
        if (*p == '\r') {
          out += "&#13;";
        } else {
          out += *p;
        }
      }
    }
    std::string out;
  } writer;
  document.save(writer, XmlText::kIndent, XmlText::kSaveFormat, pugi::encoding_utf8);
  return writer.out;
}

// parse_default alone drops declarations, doctypes, processing instructions and comments.
// parse_fragment lets input without a root element load, so "" and "text only" below also give a
// tree to compare.
constexpr unsigned kUserFileParse = pugi::parse_default | pugi::parse_declaration |
                                    pugi::parse_doctype | pugi::parse_pi | pugi::parse_fragment |
                                    pugi::parse_comments;

TEST(XmlTextTest, SaveFormIsTheLibrarysTextByteForByte) {
  const char* documents[] = {
      "",
      "<a/>",
      "<a b=''/>",
      "<?xml version='1.0' encoding='utf-8'?><a x='1'><b>t</b><c/>tail<d><e/></d></a>",
      "<a>x<b/>y</a>",
      "<a><b/>y</a>",
      "<a>  </a>",
      "<a x='&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;&#1;'>&amp;&lt;&gt;\"'\t\n&#13;&#1;</a>",
      "<a/><b/>",
      "text only",
      "<!-- note --><a/>",
      "<a><![CDATA[x]]></a>",
      "<?pi value?><a/>",
      "<!DOCTYPE a><a/>",
      "<a x='\xC3\xA9\xE2\x82\xAC'>\xF0\x9F\x98\x80</a>",
  };
  for (const char* text : documents) {
    // Without parse_ws_pcdata the two spaces in "<a>  </a>" are dropped and the element is empty;
    // with it they become a text node. Each input is therefore compared as both trees.
    for (unsigned whitespace : {0u, static_cast<unsigned>(pugi::parse_ws_pcdata)}) {
      pugi::xml_document document;
      document.load_string(text, kUserFileParse | whitespace);
      EXPECT_EQ(XmlText::Serialize(document), LibrarySaveForm(document)) << text;
    }
  }
}

TEST(XmlTextTest, EveryByteInValuesTextAndNamesIsWrittenAsTheLibraryDoes) {
  // Zero is left out because it would end the C string. From 128 up the byte stands alone and is
  // not valid UTF-8, yet both writers must still agree on it.
  for (int c = 1; c < 256; ++c) {
    const char value[] = {'a', static_cast<char>(c), 'b', 0};
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("e");
    element.append_attribute("v").set_value(value);
    element.append_child(pugi::node_pcdata).set_value(value);
    // Built through the API because a parser would not accept most of these bytes in a name. The
    // text before and after <g> also makes this mixed content, where added indentation would
    // change the text.
    pugi::xml_node mixed = document.append_child(value);
    mixed.append_child(pugi::node_pcdata).set_value(value);
    mixed.append_child("g").append_attribute(value).set_value("");
    mixed.append_child(pugi::node_pcdata).set_value(value);
    // Long values go through the whole-block test of the fast path.
    const std::string longer = std::string(40, 'x') + value + std::string(17, 'y');
    // The value is 60 bytes long with the tested byte at offset 41, so plain bytes lie on both
    // sides of it.
    element.append_attribute("w").set_value(longer.c_str());
    element.append_child(pugi::node_pcdata).set_value(longer.c_str());
    EXPECT_EQ(XmlText::Serialize(document), LibrarySaveForm(document)) << "byte " << c;
  }
}

TEST(XmlTextTest, NamelessNodesAndDeclarationsBuiltInCode) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.set_name("xml");
  declaration.append_attribute("version").set_value("1.\"0");
  document.append_child(pugi::node_pcdata).set_value("top");
  // pugixml writes an empty element or attribute name as ":anonymous", and Serialize has to give
  // the same.
  pugi::xml_node anonymous = document.append_child("");
  anonymous.append_attribute("").set_value("v");
  anonymous.append_child("x\ry");
  EXPECT_EQ(XmlText::Serialize(document), LibrarySaveForm(document));

  pugi::xml_document late;  // a declaration after the first element does not count as one
  late.append_child("a");
  late.append_child(pugi::node_declaration).set_name("xml");
  EXPECT_EQ(XmlText::Serialize(late), LibrarySaveForm(late));
}

TEST(XmlTextTest, RandomTreesMatchTheLibrary) {
  const char* fragments[] = {"a",  "&",  "<",    ">",        "\"", "'",   "\r",
                             "\n", "\t", "\x01", "\xC3\xA9", " ",  "]]>", "0123456789abcdef"};
  // The seed is fixed and the mt19937 sequence is set by the standard, so a reported round number
  // leads back to the same tree.
  std::mt19937 rng(7);
  auto text = [&] {
    std::string s;
    // Zero to four fragments are joined, so names and values may be empty or put special bytes
    // side by side.
    for (int i = static_cast<int>(rng() % 5); i > 0; --i)
      s += fragments[rng() % std::size(fragments)];
    return s;
  };
  int mismatches = 0;
  // Three mismatches end the loop, which keeps a general breakage from printing thousands of
  // documents.
  for (int round = 0; round < 2000 && mismatches < 3; ++round) {
    pugi::xml_document document;
    // A node is a light handle, so this entry refers to the document itself and lets children land
    // at the top level.
    std::vector<pugi::xml_node> parents{document};
    for (int i = static_cast<int>(rng() % 24); i > 0; --i) {
      pugi::xml_node parent = parents[rng() % parents.size()];
      // Values 0 to 2 add an element, 3 adds text and 4 tries a declaration, so about three steps
      // in five create a new possible parent.
      switch (rng() % 5) {
        case 3:
          parent.append_child(pugi::node_pcdata).set_value(text().c_str());
          break;
        case 4:
          // pugixml takes a declaration only directly under the document; for another parent the
          // step adds nothing. Prepending puts it ahead of any elements, and one round may gather
          // several.
          if (parent == document) {
            pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
            declaration.set_name("xml");
            declaration.append_attribute("version").set_value(text().c_str());
          }
          break;
        default: {
          pugi::xml_node element = parent.append_child(text().c_str());
          for (int a = static_cast<int>(rng() % 3); a > 0; --a) {
            element.append_attribute(text().c_str()).set_value(text().c_str());
          }
          parents.push_back(element);
        }
      }
    }
    const std::string expected = LibrarySaveForm(document);
    const std::string actual = XmlText::Serialize(document);
    if (actual != expected) {
      ++mismatches;
      ADD_FAILURE() << "round " << round << "\n" << actual << "\n-- the library's --\n" << expected;
    }
  }
}

// A reused text first held a longer document: nothing of it may stay behind the new one.
TEST(XmlTextTest, ASerialisationIntoAReusedTextHoldsOnlyTheNewDocument) {
  pugi::xml_document large, small, commented;
  pugi::xml_node list = large.append_child("list");
  for (int i = 0; i < 500; ++i) list.append_child("item").append_attribute("n").set_value(i);
  ASSERT_TRUE(small.load_string("<a x='1'/>"));
  // parse_default would discard the comment node, so the flag is needed for this document to
  // differ from a plain <a/>.
  ASSERT_TRUE(
      commented.load_string("<a><!-- kept --></a>", pugi::parse_default | pugi::parse_comments));
  std::string text;
  // The order makes the text shrink, grow and shrink again, and it is never cleared in between, so
  // leftovers of the 500 items would show up in the comparison.
  for (const pugi::xml_document* document : {&large, &small, &large, &commented, &small}) {
    XmlText::SerializeInto(*document, text);
    EXPECT_EQ(text, LibrarySaveForm(*document));
  }
}

// Kept outside the test because CompareWithLibrary is passed as a plain function and has no other
// way to report back.
int mutated_mismatches = 0;
int CompareWithLibrary(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  // A mutated input may fail to parse. pugixml then keeps the part of the tree read so far, and
  // that part is compared just the same.
  document.load_buffer(data, size, kUserFileParse);
  if (XmlText::Serialize(document) != LibrarySaveForm(document)) ++mutated_mismatches;
  return 0;
}

TEST(XmlTextTest, MutatedUserFilesMatchTheLibrary) {
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/user_template.xml"),
      testing::ReadSourceFile("assets/data/initial_user.xml"),
      "<?xml version='1.0'?><UserData><UserList><User index='0' id='a&amp;b'><records>"
      "<record name='g|e|s' opened='1'/>text<x/></records></User></UserList></UserData>",
      "<a>\r\n<b c='\r'/>&#13;</a>",
  };
  // Reset here so that a repeated run in the same process does not inherit an earlier count.
  mutated_mismatches = 0;
  testing::ReplaySeedMutations(CompareWithLibrary, seeds, 1500, 31);
  EXPECT_EQ(mutated_mismatches, 0);
}

}  // namespace
}  // namespace riposte
