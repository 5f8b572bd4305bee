#pragma once
// The local versus selection's content: its fighter records and its grid layout, read from an
// optional element of the first definitions document. Without the element there are no records
// and the layout is 0, 0, 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace versus_names {
inline constexpr const char* kElement = "Versus";
inline constexpr const char* kFighter = "fighter";
inline constexpr const char* kId = "id";
inline constexpr const char* kName = "name";    // the name alias
inline constexpr const char* kImage = "image";  // the cell's picture
inline constexpr const char* kLock = "lock";    // the lock requirement (any text)
inline constexpr const char* kUnlocked = "unlocked";
inline constexpr const char* kLayout = "layout";
inline constexpr const char* kColumns = "columns";
inline constexpr const char* kRows = "rows";
inline constexpr const char* kStart = "start";
}  // namespace versus_names

struct VersusFighterRecord {
  std::string id;
  std::string nameAlias;
  std::string imageName;
  std::string lockRequirement;
  bool unlocked = false;
  bool HasLockRequirement() const { return !lockRequirement.empty(); }
};

struct VersusLayout {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::int32_t startIndex = 0;
};

struct VersusContent {
  // The element is outside input: more records than this are logged and left out.
  static constexpr std::size_t kMaxRecords = 256;
  std::vector<VersusFighterRecord> fighters;
  VersusLayout layout;

  // Reads the element (a null node gives the empty content); records without id are skipped
  // with a log line.
  static VersusContent Read(pugi::xml_node element);
};

}  // namespace riposte
