#pragma once
// The scrolling text's document: titled paragraphs of an XML text (outside input, a download
// may replace the shipped file). Size and depth are bounded before it is read and the rows are
// capped; a refused document gives no rows and says why.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

struct ScrollingTextDocument {
  static constexpr const char* kRowElement = "paragraph";
  static constexpr const char* kTitleAttribute = "title";
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 8;
  static constexpr int kMaxRows = 200;

  struct Row {
    std::string title;
    std::string body;
    friend bool operator==(const Row&, const Row&) = default;
  };

  // Every row element in document order, at most kMaxRows; `problem` (when given) gets why the
  // document was refused or cut, else stays empty.
  static std::vector<Row> Read(std::string_view text, std::string* problem = nullptr);
};

}  // namespace riposte
