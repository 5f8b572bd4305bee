#pragma once
// The texts of the user slots and the progress names that give a user's progress code, read
// from the user-slot document of the data files; and the slot text of a saved user. The names
// of the document and of the user's parts it reads are in user_slot_names.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace user_slot_names {
inline constexpr const char* kFileName = "user_slots.xml";
inline constexpr const char* kRoot = "UserSlots";
inline constexpr const char* kSlots = "slots";
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kName = "name";
inline constexpr const char* kEmpty = "empty";
inline constexpr const char* kLead = "lead";
inline constexpr const char* kMiddle = "middle";
inline constexpr const char* kStage7 = "stage7";
inline constexpr const char* kStage8 = "stage8";
inline constexpr const char* kPrefix = "prefix";
inline constexpr const char* kSuffix = "suffix";
// The parts of a saved user the slot reads: its progress records (without them the slot is
// empty), each record's name and completion count, and the user's level.
inline constexpr const char* kUserRecords = "records";
inline constexpr const char* kUserRecord = "record";
inline constexpr const char* kUserRecordName = "name";
inline constexpr const char* kUserRecordCount = "completed";
inline constexpr const char* kUserNumber = "level";
}  // namespace user_slot_names

struct UserSlotTexts {
  // The codes the progress names give, in order.
  static constexpr std::array<float, 10> kCodes{2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 7.1f, 7.2f, 7.3f, 8.0f};
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  static constexpr std::size_t kMaxTextBytes = 256;

  std::string empty = "user_slot_empty";
  std::string lead = "user_slot_progress{";
  std::string middle = "}{";
  std::string stage7 = "user_slot_finale{";
  std::string stage8 = "user_slot_champion{";
  std::string prefix;
  std::string suffix = "}";
  // One name a code, at most ten; a missing one gives its code to no record.
  std::vector<std::string> progressNames;

  // The slots element; none (with the reason) for more progress names than codes or a text
  // past its bound.
  static std::optional<UserSlotTexts> Read(pugi::xml_node slots, std::string* error);
  // The document's text: bounded in size before it is parsed.
  static std::optional<UserSlotTexts> ParseText(std::string_view text, std::string* error);

  // 0 without a matching completed record; the last matching name wins.
  float ProgressCode(pugi::xml_node user) const;
  // The alias of a slot: the empty text for no user or a user without records.
  std::string SlotText(pugi::xml_node user) const;
};

}  // namespace riposte
