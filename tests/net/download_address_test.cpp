/*
 * Checks how an address is split into its parts and which texts are refused. DownloadAddress
 * parses a single address and throws UriFormatError if it cannot accept it, while AddressCheck
 * only tells whether a text contains exactly one address. The two do not accept the same texts,
 * since AddressCheck allows other text around the address.
 */
#include "net/download_address.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace riposte {
namespace {

TEST(DownloadAddressTest, NamesFromTheAddress) {
  struct Case {
    const char* text;
    const char* name;
    const char* file_name;
    const char* extension;
  };
  // Name is the original text after its last slash, cut at the last dot. With "?v=2.1" that dot
  // lies in the query, so Name is "f.zip?v=2", while FileName looks at the path alone and stays
  // "f.zip". Without any path the last slash is the one before the host, which makes "example" the
  // name.
  const Case cases[] = {
      {"https://cdn.example.com/files/pack.bundle", "pack", "pack.bundle", ".bundle"},
      {"https://cdn.example.com/files/", "", "", ""},
      {"http://example.com/a%20b.zip", "a%20b", "a%20b.zip", ".zip"},
      {"http://example.com/a b.zip", "a b", "a%20b.zip", ".zip"},
      {"http://example.com/d/f.zip?v=2", "f", "f.zip", ".zip"},
      {"http://example.com/d/f.zip?v=2.1", "f.zip?v=2", "f.zip", ".zip"},
      {"http://example.com/d/archive.tar.gz", "archive.tar", "archive.tar.gz", ".gz"},
      {"http://example.com/d/noext", "noext", "noext", ""},
      {"http://example.com/d/dot.", "dot", "dot.", ""},
      {"http://example.com", "example", "", ""},
      {"file:///tmp/sounds/hit%20one.wav", "hit%20one", "hit one.wav", ".wav"},
  };
  for (const auto& c : cases) {
    DownloadAddress a(c.text);
    EXPECT_EQ(a.Name(), c.name) << c.text;
    // FileName keeps or adds escapes for a remote address, so a space becomes "%20". For a file
    // address it is unescaped, because it has to match the name on disk.
    EXPECT_EQ(a.FileName(), c.file_name) << c.text;
    EXPECT_EQ(a.Extension(), c.extension) << c.text;
    EXPECT_EQ(a.OriginalString(), c.text);
  }
}

TEST(DownloadAddressTest, UriParts) {
  DownloadAddress a("HTTPS://Cdn.Example.com:8443/x/../y/./z.bin#frag");
  EXPECT_EQ(a.Scheme(), "https");
  EXPECT_EQ(a.Host(), "cdn.example.com");
  EXPECT_EQ(a.Port(), 8443);
  // "/x/../y/./z.bin" loses "x" to the ".." and drops the ".", and the fragment is not part of the
  // path.
  EXPECT_EQ(a.AbsolutePath(), "/y/z.bin");
  EXPECT_EQ(DownloadAddress("http://h/").Port(), 80);
  EXPECT_TRUE(DownloadAddress("file:///tmp/a.wav").IsFile());
  EXPECT_EQ(DownloadAddress("file:///tmp/a.wav").AbsolutePath(), "/tmp/a.wav");
  EXPECT_EQ(DownloadAddress("http://h/p").ToString(), "DownloadAddress[http://h/p]");
}

TEST(DownloadAddressTest, RelativeOrBrokenTextsAreRefused) {
  // The texts lack a scheme or a host, start the scheme with a digit, have a port that is above
  // 65535 or no number, or have a space in the host.
  for (const char* text : {"", "files/pack.bundle", "/abs/path", "http://", "http:///x",
                           "1http://h/", "http://h:99999/", "http://h:x/", "http://a b/"}) {
    EXPECT_THROW(DownloadAddress{text}, UriFormatError) << text;
  }
}

TEST(DownloadAddressTest, RemoteNamesThatCouldLeaveTheDownloadFolderAreRefused) {
  // Two dots in a row are refused even inside a name such as "x..zip", and so is a path that
  // climbs by way of backslashes.
  for (const char* text : {"http://h/a/...", "http://h/a\\..\\x.zip", "https://h/x..zip?v=1"}) {
    EXPECT_THROW(DownloadAddress{text}, UriFormatError) << text;
  }
  // Dot segments are resolved before the check, so this path is already "/b.zip" and passes. A
  // file address may have two dots in a folder name.
  EXPECT_EQ(DownloadAddress("http://h/a/../b.zip").FileName(), "b.zip");
  EXPECT_EQ(DownloadAddress("file:///tmp/x..y/pack.zip").FileName(), "pack.zip");
}

TEST(AddressCheckTest, ExactlyOneMatch) {
  EXPECT_TRUE(AddressCheck::IsValid("https://cdn.example.com/files/pack.bundle"));
  EXPECT_TRUE(AddressCheck::IsValid("http://localhost:8080/x?y=1"));
  EXPECT_TRUE(AddressCheck::IsValid("file:///tmp/a.wav"));
  EXPECT_FALSE(AddressCheck::IsValid(""));
  EXPECT_FALSE(AddressCheck::IsValid("cdn.example.com/pack.bundle"));
  EXPECT_FALSE(AddressCheck::IsValid("http://a.example.com/x http://b.example.com/y"));
  EXPECT_TRUE(UrlFormat::IsValid("http://a.example.com/x"));
}

// The check walks the text once: a long address (a server may send one) is no deeper a search
// than a short one, and the parts keep their greedy reading.
TEST(AddressCheckTest, LongAddressesAndTheEdgesOfEachPart) {
  EXPECT_TRUE(AddressCheck::IsValid("http://a.example/" + std::string(1 << 20, 'x')));
  // The second address stands behind 1,048,576 characters, so the walk has to reach the end of the
  // text to find it.
  EXPECT_FALSE(AddressCheck::IsValid("http://a.example/" + std::string(1 << 20, 'x') + " ftp://b"));
  // A tab ends an address just as a space does, so the last case holds two. In the case before it
  // nothing separates the second scheme from the first address, and the run counts as one.
  const std::pair<const char*, bool> cases[] = {
      {"http://a:123456/x", true},        // five port digits, the rest is text
      {"http://a.b:123456/x http://c", false},
      {"https:/a.example", false},
      {"http:// a.example", false},       // no host: no address
      {"file://", false},
      {"file:// x", false},
      {"file://x http://", true},         // a scheme without a host is no second address
      {"x http://a.examplehttp://b", true},  // one address that runs into the next text
      {"ftp://h_1-2.x_.y\tfile://z", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(AddressCheck::IsValid(text), valid) << text;
}

}  // namespace
}  // namespace riposte
