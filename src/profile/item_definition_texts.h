#pragma once
// The texts an item definition shows: its description with the definition's values put into
// its placeholders, or, for a definition that names a fighter record, the record's line and a
// row of the five equipment slots marking those in which the player's items carry the
// definition. They read the inventory, so they live with the profile. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class ItemDefinition;

class ItemDefinitionTexts {
 public:
  // The value of the catalogue's fighter record of a name; none when there is no such record.
  using RecordLookup = std::function<std::optional<std::string>(const std::string& name)>;

  // The slot names of the row, in row order; the fifth counts as filled for either of two.
  static constexpr const char* kSlots[5] = {"helmet", "armor", "weapon", "charm", "ring"};
  static constexpr const char* kFifthSlotAlternative = "special";
  static constexpr int kSlotOffsets[5] = {92, 46, 0, -46, -92};
  static constexpr const char* kFilledColour = "#FFD34D";
  static constexpr const char* kEmptyColour = "#5A5A5A";
  static constexpr const char* kFilledSuffix = "_filled";
  static constexpr const char* kClosingText = "</slots>";
  static constexpr const char* kSeparator = " : ";
  static constexpr const char* kTypeName = "ItemDefinition";

  // The four kinds of a definition's texts: 0..3, -1 for any other text.
  static int KindCode(std::string_view text);

  // Every name between braces is replaced, at every place it occurs, by the definition's
  // rendering of it; the braces stay. A text without '{' or '}' is answered unchanged.
  static std::string FormatPlaceholders(const ItemDefinition& definition, const std::string& text);
  // Without a record name, or when the record is unknown to `records` (none: no record is
  // known), the placeholder text formatted; else the record's line and the slot row.
  static std::string GetDescription(const ItemDefinition& definition, const std::string& recordName,
                                    const std::string& placeholderText, const RecordLookup& records = {});
  static void AppendSlotPart(std::string& builder, std::string_view image, std::string_view colour,
                             int offset);
  static std::string ToText(const ItemDefinition& definition);
};

// The value's index in the list; a missing value is appended and its new index answered.
int IndexOrAdd(std::vector<std::string>& list, const std::string& value);

}  // namespace riposte
