/*
 * Reads the slot texts and progress names into a UserSlotTexts, then builds a saved user's slot
 * text from them. ParseText bounds and parses the document and hands its slots element to Read;
 * SlotText later asks ProgressCode for the code that selects the wording. The strings are copied,
 * so the result does not depend on the XML document staying alive.
 */
#include "screens/user_slot_document.h"

#include <charconv>
#include <cstdint>

#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace n = user_slot_names;

// The whole text must be a number in range: "12" gives 12, while "12a", "+5", an empty text or an
// overflow gives the fallback. A missing attribute reads as empty and so ends there too.
std::int64_t IntOf(const char* text, std::int64_t fallback) {
  const std::string_view view(text);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
  return ec == std::errc() && end == view.data() + view.size() ? value : fallback;
}

// An absent attribute succeeds and leaves the default in place; a present but empty one replaces
// it.
bool Take(pugi::xml_node node, const char* attribute, std::string& into, std::string* error) {
  const pugi::xml_attribute found = node.attribute(attribute);
  if (!found) return true;
  const std::string_view text = found.value();
  if (text.size() > UserSlotTexts::kMaxTextBytes) {
    if (error) *error = std::string("the slot text '") + attribute + "' is longer than its bound";
    return false;
  }
  into = std::string(text);
  return true;
}

}  // namespace

std::optional<UserSlotTexts> UserSlotTexts::Read(pugi::xml_node slots, std::string* error) {
  UserSlotTexts texts;
  if (!slots) {
    if (error) *error = "no slots element";
    return std::nullopt;
  }
  for (const auto& [attribute, field] :
       {std::pair{n::kEmpty, &texts.empty}, std::pair{n::kLead, &texts.lead}, std::pair{n::kMiddle, &texts.middle},
        std::pair{n::kStage7, &texts.stage7}, std::pair{n::kStage8, &texts.stage8},
        std::pair{n::kPrefix, &texts.prefix}, std::pair{n::kSuffix, &texts.suffix}}) {
    if (!Take(slots, attribute, *field, error)) return std::nullopt;
  }
  for (pugi::xml_node progress : slots.children(n::kProgress)) {
    if (texts.progressNames.size() == kCodes.size()) {
      if (error) *error = "more progress names than the " + engine::FormatInt(static_cast<std::int64_t>(kCodes.size())) + " codes";
      return std::nullopt;
    }
    std::string name;
    if (!Take(progress, n::kName, name, error)) return std::nullopt;
    // A nameless element is still added, because a name's position selects its code in kCodes;
    // skipping it would shift all later names.
    texts.progressNames.push_back(std::move(name));
  }
  return texts;
}

std::optional<UserSlotTexts> UserSlotTexts::ParseText(std::string_view text, std::string* error) {
  if (text.size() > kMaxDocumentBytes) {
    if (error) *error = "the user-slot document is larger than " + engine::FormatInt(static_cast<std::int64_t>(kMaxDocumentBytes)) + " bytes";
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    if (error) *error = std::string("the user-slot document does not parse: ") + parsed.description();
    return std::nullopt;
  }
  // Looking up a child of a missing node gives another null node, so a wrong root is reported by
  // Read as well.
  return Read(document.child(n::kRoot).child(n::kSlots), error);
}

float UserSlotTexts::ProgressCode(pugi::xml_node user) const {
  float code = 0.0f;
  const pugi::xml_node records = user.child(n::kUserRecords);
  for (std::size_t i = 0; i < progressNames.size(); ++i) {
    // An empty name would otherwise match a record that has no name attribute.
    if (progressNames[i].empty()) continue;
    for (pugi::xml_node record : records.children(n::kUserRecord)) {
      if (progressNames[i] != record.attribute(n::kUserRecordName).value()) continue;
      if (IntOf(record.attribute(n::kUserRecordCount).value(), 0) >= 1) code = kCodes[i];
      // The first record of a name decides, even when its count is 0. Gaps do not matter: with
      // only the first and sixth names completed, the code goes to 2.0 and then 7.0.
      break;
    }
  }
  return code;
}

std::string UserSlotTexts::SlotText(pugi::xml_node user) const {
  // A records element without any record is enough to count as a used slot, shown with code 0.
  if (!user || !user.child(n::kUserRecords)) return empty;
  const std::int64_t number = IntOf(user.attribute(n::kUserNumber).value(), 0);
  const std::string tail = prefix + engine::FormatInt(number) + suffix;
  const float code = ProgressCode(user);
  // Exact comparison works because the code is copied unchanged from kCodes; 7.1 to 7.3 take the
  // general form below, which shows the code itself.
  if (code == 7.0f) return stage7 + tail;
  if (code == 8.0f) return stage8 + tail;
  return lead + engine::FormatFloat(code) + middle + tail;
}

}  // namespace riposte
