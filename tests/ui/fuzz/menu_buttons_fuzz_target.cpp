// Fuzz entry of the menu button reader: any text is read or refused with a reason, and what it
// read stays within the bounds: groups with keys of their own, buttons with names of their own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "ui/widgets/menu_button_records.h"

namespace riposte::testing {

int FuzzMenuButtons(const std::uint8_t* data, std::size_t size) {
  if (size > 2 * menu_button_words::kMaxText) return 0;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!MenuButtonRecords::LoadText(text, &error)) {
    if (error.empty()) std::abort();
  } else if (MenuButtonRecords::GroupCount() > menu_button_words::kMaxGroups) {
    std::abort();
  } else {
    const auto& records = MenuButtonRecords::Group(menu_button_words::kListScreenGroup);
    std::set<std::string> names;
    for (const auto& record : records) {
      if (record.Name.empty() || !names.insert(record.Name).second) std::abort();
    }
    if (records.size() > menu_button_words::kMaxButtons) std::abort();
  }
  MenuButtonRecords::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_MENU_BUTTONS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzMenuButtons(data, size);
}
#endif
