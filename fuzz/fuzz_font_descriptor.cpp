// The resource loader reads the descriptor of a stand-in font (a download may bring one).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/font_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto d = engine::FontDescriptor::Parse(text, &error);
  // A refusal always says why; an answer holds a usable size and sorted, separate ranges.
  if (!d && error.empty()) __builtin_trap();
  if (!d) return 0;
  if (d->size < 1 || d->size > engine::FontDescriptor::kMaxSize) __builtin_trap();
  if (d->missing.size() > engine::FontDescriptor::kMaxRanges) __builtin_trap();
  for (size_t i = 0; i < d->missing.size(); ++i) {
    const auto& r = d->missing[i];
    if (r.first > r.second || r.second > engine::FontDescriptor::kMaxCodePoint) __builtin_trap();
    if (i > 0 && d->missing[i - 1].second + 1 >= r.first) __builtin_trap();
  }
  return 0;
}
