/*
 * Drives an XML property-list store from text, a file and a stream, and compares the values and
 * text that come back. A helper wraps a dictionary body in the header and outer elements. The
 * failure test puts known content in a store and looks for it again after the refused load. The
 * last test builds a tree by hand, compares its written text exactly, then sends it through a file
 * and a stream.
 */
#include "net/xml_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <typeinfo>

namespace riposte {
namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// The attributes are pasted straight after the tag name, so the text passed must begin with a
// space, as the default does.
std::string Document(std::string_view dict_body, std::string_view plist_attributes = " version=\"1.0\"") {
  return std::string(kHead) + "<plist" + std::string(plist_attributes) + "><dict>" +
         std::string(dict_body) + "</dict></plist>";
}

TEST(XmlStore, NewDocumentText) {
  EXPECT_EQ(XmlStore().ToText(), std::string(kHead) + "<plist version=\"1.0\">\n  <dict />\n</plist>\n");
}

TEST(XmlStore, ReadsValues) {
  XmlStore store;
  // Array e goes in with six entries and comes out with two: 1.5 is not a whole number, and
  // 4294967296 is 2 to the power 32, too large for 32 bits.
  const auto root = store.ReadText(Document(
      "<key> a </key><string>  </string>"
      "<key>b</key><string> x y </string>"
      "<key>c</key><integer> -12 </integer>"
      "<key>d</key><true/>"
      "<key>e</key><array><string>s</string><real>1.5</real><date>2020</date><integer>1.5</integer>"
      "<integer>4294967296</integer><false/></array>"
      "<key>f</key><dict/>"
      "<key>g</key><string><![CDATA[<raw>]]> &amp; &#65;</string>"
      "<key>h</key><data>AA==</data>"));
  EXPECT_EQ(root, store.Root());
  EXPECT_EQ(root->Get("a")->AsString().Text, "");  // white space alone is dropped; the key is trimmed
  EXPECT_EQ(root->Get("b")->AsString().Text, " x y ");
  EXPECT_EQ(root->Get("c")->AsInteger().Value, -12);
  EXPECT_TRUE(root->Get("d")->AsBoolean().Value);
  const auto& items = root->Get("e")->AsArray().Items;
  ASSERT_EQ(items.size(), 2u);  // other kinds and integers that do not fit are dropped
  EXPECT_EQ(items[0]->AsString().Text, "s");
  EXPECT_FALSE(items[1]->AsBoolean().Value);
  EXPECT_TRUE(root->Get("f")->AsDict().Values.empty());
  // CDATA is taken as it stands while the text after it is unescaped, and both join into one
  // value; character reference 65 is the letter A.
  EXPECT_EQ(root->Get("g")->AsString().Text, "<raw> & A");
  EXPECT_EQ(root->Get("h"), nullptr);  // the last pair of an unknown kind is dropped
  EXPECT_EQ(root->Get("zz"), nullptr);
  EXPECT_THROW(root->Get("c")->AsString(), std::bad_cast);
  EXPECT_THROW((*root->Get("e"))["x"], std::bad_cast);
}

TEST(XmlStore, FailedLoadsChangeNothing) {
  // Openings and closings match in number, so the text is well formed and its depth alone gets it
  // refused.
  std::string deep;
  for (int i = 0; i < XmlStore::kMaxDepth + 1; ++i) deep += "<array>";
  for (int i = 0; i < XmlStore::kMaxDepth + 1; ++i) deep += "</array>";
  // Version 2 makes an early change visible: a store that took it over before failing would no
  // longer report 1.0. The fourth text has an even four elements and is still refused, as the
  // first is no key.
  const std::string cases[] = {
      "<plist version=\"2\"><dict>",                                       // not well formed
      std::string(kHead) + "<plist version=\"2\"><array/></plist>",        // no dictionary
      Document("<key>a</key>", " version=\"2\""),                          // odd count
      Document("<data>AA==</data><key>a</key><key>b</key><true/>", " version=\"2\""),
      Document("<string>a</string><true/>", " version=\"2\""),             // a value as key
      Document("<key>a</key>" + deep, " version=\"2\""),                   // too deep
  };
  for (const std::string& text : cases) {
    XmlStore store;
    store.Root()->SetString("kept", "yes");
    EXPECT_THROW(store.ReadText(text), XmlStoreError) << text;
    EXPECT_EQ(store.Root()->Get("kept")->AsString().Text, "yes");
    EXPECT_EQ(store.Version(), "1.0");
  }
}

TEST(XmlStore, VersionKeyOrderAndWriting) {
  XmlStore store;
  // A document type is allowed; its entities are never expanded.
  store.ReadText(std::string(kHead) +
                 "<!DOCTYPE plist [<!ENTITY e \"boom\">]><plist><dict><key>k</key><string>&e;</string>"
                 "</dict></plist>");
  // A missing attribute gives no version at all; the 1.0 of a new store does not stay behind.
  EXPECT_EQ(store.Version(), std::nullopt);
  EXPECT_EQ(store.Root()->Get("k")->AsString().Text, "&e;");
  store.Root()->Put("k", nullptr);

  auto& root = *store.Root();
  for (const char* key : {"b", "B", "ab", "A", "a", "_x"}) root.SetInteger(key, 1);
  std::vector<std::string> keys;
  for (const auto& [key, value] : root.Values) {
    if (value) keys.push_back(key);
  }
  // Letters are compared without case first, and lower case wins a tie: a, A, ab. Plain byte order
  // would give A, B, _x, a, ab, b.
  EXPECT_EQ(keys, (std::vector<std::string>{"_x", "a", "A", "ab", "b", "B"}));

  XmlStore written;
  written.SetVersion(std::string());
  auto& dict = *written.Root();
  dict.SetString("s", "a<b");
  // A null value leaves no trace in the expected text, not even its key. The list is written
  // before s, although s was set first, because entries are kept in key order.
  dict.Put("none", nullptr);
  auto& list = dict.CreateArray("list");
  list.AddInteger(-3);
  list.AddDict().SetBoolean("t", true);
  EXPECT_EQ(written.ToText(), std::string(kHead) +
                                  "<plist version=\"1.0\">\n"
                                  "  <dict>\n"
                                  "    <key>list</key>\n"
                                  "    <array>\n"
                                  "      <integer>-3</integer>\n"
                                  "      <dict>\n"
                                  "        <key>t</key>\n"
                                  "        <true />\n"
                                  "      </dict>\n"
                                  "    </array>\n"
                                  "    <key>s</key>\n"
                                  "    <string>a&lt;b</string>\n"
                                  "  </dict>\n"
                                  "</plist>\n");

  // The process id keeps test runs going on at the same time from sharing one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("xml_store_" + std::to_string(::getpid()) + ".plist");
  written.SaveFile(path.string());
  XmlStore loaded;
  loaded.LoadFile(path.string());
  EXPECT_EQ(loaded.ToText(), written.ToText());
  std::stringstream stream;
  loaded.WriteTo(stream);
  XmlStore again;
  again.ReadFrom(stream);
  EXPECT_EQ(again.Root()->Get("list")->AsArray().Items.size(), 2u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace riposte
