// The response head reader on the lines a server may send.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/response_head_reader.h"

namespace engine {
namespace {

TEST(ResponseHeadReaderTest, StatusLinesAndHeaderLines) {
  struct Case {
    const char* line;
    long code;
    const char* reason;
    std::size_t headers;
  };
  // The line end and trailing blanks are cut from the reason, but the double space inside "Not
  // Found" stays. A code that does not parse gives 0 while the reason is still read.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\n", 200, "OK", 0},
      {"HTTP/2 204\r\n", 204, "", 0},
      {"HTTP/1.1 404 Not  Found \r\n", 404, "Not  Found", 0},
      {"HTTP/1.1 2x0 OK\r\n", 0, "OK", 0},                      // no number
      {"HTTP/1.1 99999999999999999999 OK\r\n", 0, "OK", 0},     // out of range
      {"HTTP/1.1\r\n", 0, "", 0},                               // no code at all
      {"HTTP/1.1 -1 Odd\r\n", -1, "Odd", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ResponseHeadReader reader;
    WebResponseHead head;
    // A header left from before must vanish with the status line, hence the expected count of 0.
    head.headers.emplace_back("Stale", "x");
    ASSERT_TRUE(reader.AddLine(c.line, head));
    EXPECT_EQ(head.code, c.code);
    EXPECT_EQ(head.reason, c.reason);
    EXPECT_EQ(head.headers.size(), c.headers);
  }

  ResponseHeadReader reader;
  WebResponseHead head;
  // Two heads in a row, as after a redirect: the second status line drops Location. The folded
  // line has no colon and adds nothing, ":" adds an empty pair, and the blank line is accepted
  // without an entry.
  for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n",
                           "HTTP/1.1 200 OK\r\n", "Content-Type:\ttext/plain \r\n",
                           "Set-Cookie: a=b; Path=/:x\r\n", " folded continuation\r\n",
                           ":\r\n", "\r\n"}) {
    ASSERT_TRUE(reader.AddLine(line, head)) << line;
  }
  EXPECT_EQ(head.status_line, "HTTP/1.1 200 OK");
  const HeaderList expected = {
      {"Content-Type", "text/plain"}, {"Set-Cookie", "a=b; Path=/:x"}, {"", ""}};
  EXPECT_EQ(head.headers, expected);
}

TEST(ResponseHeadReaderTest, AHeadKeepsItsBoundsAndANewStatusLineStartsAfresh) {
  ResponseHeadReader reader;
  WebResponseHead head;
  ASSERT_TRUE(reader.AddLine("HTTP/1.1 200 OK\r\n", head));
  for (std::size_t i = 0; i < ResponseHeadReader::kMaxHeaders; ++i) {
    ASSERT_TRUE(reader.AddLine("X: y\r\n", head));
  }
  // One header past the limit is refused and not stored.
  EXPECT_FALSE(reader.AddLine("X: y\r\n", head));
  EXPECT_EQ(head.headers.size(), ResponseHeadReader::kMaxHeaders);

  ASSERT_TRUE(reader.AddLine("HTTP/1.1 200 OK\r\n", head));
  EXPECT_TRUE(head.headers.empty());
  // Name and value bytes count, the colon and the blank do not. "A" plus half takes half + 1; "B"
  // would need as much again and is refused without being counted; the nameless line of half - 1
  // fills the bound, so even the one byte of "C" fails.
  const std::string half(ResponseHeadReader::kMaxHeaderBytes / 2, 'v');
  EXPECT_TRUE(reader.AddLine("A: " + half, head));
  EXPECT_FALSE(reader.AddLine("B: " + half, head));
  EXPECT_TRUE(reader.AddLine(":" + half.substr(1), head));  // exactly at the bound
  EXPECT_FALSE(reader.AddLine("C:\r\n", head));
  EXPECT_TRUE(reader.AddLine(":\r\n", head));  // an empty name and value take no bytes
  EXPECT_EQ(head.headers.size(), 3u);
}

}  // namespace
}  // namespace engine
