// The scrolling text's document reader: any text gives at most the capped rows, a refused one
// none with its reason, and reading the same text twice gives the same rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/windows/scrolling_text_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto rows = riposte::ScrollingTextDocument::Read(text, &problem);
  if (rows.size() > static_cast<std::size_t>(riposte::ScrollingTextDocument::kMaxRows)) __builtin_trap();
  if (size > riposte::ScrollingTextDocument::kMaxBytes && (!rows.empty() || problem.empty())) __builtin_trap();
  if (riposte::ScrollingTextDocument::Read(text) != rows) __builtin_trap();
  return 0;
}
