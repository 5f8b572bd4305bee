// The user-slot document (a data file a content update may replace): any text is read or
// refused, and what is read gives a slot text for a user that holds its progress names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "screens/user_slot_document.h"

namespace riposte::testing {

int FuzzUserSlotDocument(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto texts = UserSlotTexts::ParseText(text, nullptr);
  if (!texts) return 0;
  if (texts->progressNames.size() > UserSlotTexts::kCodes.size()) std::abort();
  pugi::xml_document user;
  pugi::xml_node element = user.append_child("User");
  element.append_attribute(user_slot_names::kUserNumber) = "3";
  pugi::xml_node records = element.append_child(user_slot_names::kUserRecords);
  for (const auto& name : texts->progressNames) {
    pugi::xml_node record = records.append_child(user_slot_names::kUserRecord);
    record.append_attribute(user_slot_names::kUserRecordName) = name.c_str();
    record.append_attribute(user_slot_names::kUserRecordCount) = "1";
  }
  // The level is always part of a saved user's text.
  if (texts->SlotText(element).find('3') == std::string::npos) std::abort();
  return 0;
}

}  // namespace riposte::testing
