// The indented text form of a node.
#include <gtest/gtest.h>

#include "profile/storage/xml_text.h"

namespace riposte {
namespace {

TEST(XmlTextTest, ANodeIndentedWithTheGivenText) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<a x='1'><b><c/></b></a>"));
  EXPECT_EQ(XmlText::ToIndentedText(doc.document_element(), "\t"),
            "<a x=\"1\">\n\t<b>\n\t\t<c />\n\t</b>\n</a>\n");
  EXPECT_EQ(XmlText::ToIndentedText(doc.document_element().first_child(), " "), "<b>\n <c />\n</b>\n");
}

}  // namespace
}  // namespace riposte
