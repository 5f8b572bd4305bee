// The clan forms' rules over any bytes (invalid UTF-8 too): a name's code and its tidy form, and
// the entries an icon text selects. A tidy name of valid UTF-8 stays valid UTF-8 and is tidy
// already; a name code is one of the four; every selected index lies inside its layer (or is -1
// for a layer the text leaves alone) whatever the text and the layer sizes (first byte each).
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/clans/clan_form_rules.h"
#include "platform/engine/unicode.h"

namespace {

bool ValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    const char32_t c = engine::unicode::DecodeAt(text, i, &length);
    if (length == 0 || c == 0xFFFD) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::ClanFormRules;
  if (size < 3 || size > 4096) return 0;
  const ClanFormRules::Counts counts{data[0] % 40, data[1] % 40, data[2] % 40};
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const int code = ClanFormRules::NameCode(text);
  if (code < 0 || code > 3) __builtin_trap();
  const std::string tidy = ClanFormRules::TidyName(text);
  if (ValidUtf8(text) && !ValidUtf8(tidy)) __builtin_trap();
  if (ClanFormRules::TidyName(tidy) != tidy) __builtin_trap();
  // An accepted name holds only the allowed ASCII set: no markup, no control character.
  if (code == ClanFormRules::kValid) {
    for (unsigned char c : tidy) {
      if (c < 0x20 || c == '<' || c == '>' || c >= 0x80) __builtin_trap();
    }
  }

  const ClanFormRules::Counts selected = ClanFormRules::SelectedIndices(text, counts);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (selected[i] == -1) continue;
    if (selected[i] < 0) __builtin_trap();
    if (counts[i] > 0 && selected[i] >= counts[i]) __builtin_trap();
    if (counts[i] == 0 && selected[i] != 0) __builtin_trap();
  }
  return 0;
}
