// Fuzz entry of the older-layout rewrite of user files: any text is either refused and left as
// it was, or rewritten into a text that parses and no longer has the older layout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/xml_utils.h"
#include "profile/data_folder.h"

namespace riposte::testing {

int FuzzConvertXmlText(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string text = input;
  if (!DataFolder::ConvertXmlText(text)) {
    if (text != input) __builtin_trap();
    return 0;
  }
  if (!XmlUtils::LoadText(text, false, false)) __builtin_trap();
  std::string again = text;
  if (DataFolder::ConvertXmlText(again)) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_CONVERT_TEXT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzConvertXmlText(data, size);
}
#endif
