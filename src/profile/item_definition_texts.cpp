/*
 * Builds the texts shown for an item definition. GetDescription is the main path: without a known
 * record it goes through FormatPlaceholders, which finds names between braces, has Render work
 * each out and puts the result in with ReplaceAll. With a record it scans the current profile's
 * inventory for items carrying the definition and appends one slot part for each equipment slot.
 * No state is kept between calls, but the slot row depends on the profile at the time of the call.
 */
#include "profile/item_definition_texts.h"

#include <set>
#include <utility>

#include "content/items/item_definition.h"
#include "foundation/text/text_template.h"
#include "foundation/text/text_value.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {
// Both limits are tested before a round starts, so the text may pass the byte limit by what one
// round adds.
constexpr int kMaxPlaceholders = 1024;
constexpr size_t kMaxTextBytes = 1 << 16;
constexpr const char* kKindTexts[4] = {"perk", "item", "set", "effect"};

// Treats the name itself as a template, with the definition's resolvers and variables bound to it.
// An empty name, or a result without text, gives an empty string.
std::string Render(const ItemDefinition& definition, const std::string& name) {
  if (name.empty()) return {};
  TextTemplate text;
  definition.BindResolvers(text);
  for (const auto& [key, value] : definition.GetVariables()) text.AddNamedValue(key, value);
  text.Parse(std::string_view(name));
  const TextValue& value = text.Render(false);
  return value.text ? *value.text : std::string();
}

// Replaces every occurrence of `from` and answers where the position `at` of the old text
// lands in the new one.
size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to, size_t at) {
  // An empty search text is found at the same position for ever, so the loop below would never
  // end. Empty braces in a text lead here.
  if (from.empty()) return at;
  std::string out;
  size_t mapped = at;
  size_t copied = 0;
  for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, found + from.size())) {
    out.append(text, copied, found - copied);
    // Just the matches that end at or before the position move it. With "hp" replaced by "120" and
    // one match ahead of position 10, the new position is 11.
    if (found + from.size() <= at) mapped = mapped + to.size() - from.size();
    out += to;
    copied = found + from.size();
  }
  out.append(text, copied, std::string::npos);
  text = std::move(out);
  return mapped;
}
bool CarriesDefinition(ItemRecord& owned, const std::string& id) {
  for (const auto& perk : owned.Perks()) {
    if (perk && perk->GetId() == id) return true;
  }
  return false;
}
}  // namespace

// The match is exact and case-sensitive: "perk" gives 0, "effect" gives 3 and "Perk" gives -1.
int ItemDefinitionTexts::KindCode(std::string_view text) {
  for (int i = 0; i < 4; ++i) {
    if (text == kKindTexts[i]) return i;
  }
  return -1;
}

// Works from left to right, one pair of braces a round. If dmg renders as 12, "Deals {dmg}, dmg
// max" becomes "Deals {12}, 12 max", because the name is replaced outside the braces too.
std::string ItemDefinitionTexts::FormatPlaceholders(const ItemDefinition& definition, const std::string& text) {
  const size_t first = text.find('{');
  const size_t last = text.rfind('}');
  if (first == std::string::npos || last == std::string::npos) return text;
  std::string builder = text;
  size_t scan = first;
  size_t end = last;
  // A rendering that brings its own placeholders cannot make the text grow without end.
  for (int round = 0; round < kMaxPlaceholders && builder.size() <= kMaxTextBytes; ++round) {
    const size_t open = builder.find('{', scan);
    // An opening brace after the last closing one can have no partner, so the work is done.
    if (open == std::string::npos || open > end) return builder;
    const size_t close = builder.find('}', open + 1);
    if (close == std::string::npos) return builder;
    const std::string name = builder.substr(open + 1, close - open - 1);
    const std::string rendered = Render(definition, name);
    // Every occurrence of the name takes the rendering; the braces stay.
    const size_t newOpen = ReplaceAll(builder, name, rendered, open);
    // The replacement may have changed the text's length, so the last closing brace is looked up
    // again.
    end = builder.rfind('}');
    // Continues just behind the closing brace, so the rendering is not read as a placeholder
    // itself. In the example above the brace stands at 6 and the rendering has 2 characters, which
    // gives 10.
    scan = newOpen + 1 + rendered.size() + 1;
    if (scan >= builder.size()) return builder;
  }
  return builder;
}

void ItemDefinitionTexts::AppendSlotPart(std::string& builder, std::string_view image, std::string_view colour,
                                         int offset) {
  builder += "<slot image=\"";
  builder += image;
  builder += "\" scale=\"" + engine::FormatFloat(0.7f) + "\" colour=\"";
  builder += colour;
  builder += "\" offset=\"" + engine::FormatInt(offset) + "\"/>";
}

std::string ItemDefinitionTexts::GetDescription(const ItemDefinition& definition, const std::string& recordName,
                                                const std::string& placeholderText,
                                                const RecordLookup& records) {
  std::optional<std::string> record;
  if (!recordName.empty() && records) record = records(recordName);
  if (!record) return FormatPlaceholders(definition, placeholderText);
  std::string builder;
  builder.reserve(1024);
  builder += "<record>" + *record + "</record>";
  std::set<std::string> filled;
  // Without a profile nothing is marked, and all five slots are drawn empty.
  if (const auto& profile = GameData::Profile()) {
    const std::string& id = definition.GetId();
    for (const auto& owned : profile->GetInventory().GetItems()) {
      if (!owned->Definition() || !CarriesDefinition(*owned, id)) continue;
      const std::string& slot = owned->Definition()->Category;
      for (const char* name : kSlots) {
        if (slot == name) filled.insert(slot);
      }
      if (slot == kFifthSlotAlternative) filled.insert(slot);
    }
  }
  for (int i = 0; i < 5; ++i) {
    const std::string slot = kSlots[i];
    bool isFilled = filled.count(slot) > 0;
    std::string image = slot + kFilledSuffix;
    // The ring slot has two ways to be filled. An owned ring wins and shows "ring_filled"; with
    // just a "special" item carrying the definition, "special_filled" is shown in the same place.
    // Unfilled slots use the bare slot name as image.
    if (i == 4 && !isFilled && filled.count(kFifthSlotAlternative) > 0) {
      isFilled = true;
      image = std::string(kFifthSlotAlternative) + kFilledSuffix;
    }
    AppendSlotPart(builder, isFilled ? image : slot, isFilled ? kFilledColour : kEmptyColour, kSlotOffsets[i]);
  }
  builder += kClosingText;
  return builder;
}

std::string ItemDefinitionTexts::ToText(const ItemDefinition& definition) {
  return definition.GetId() + kSeparator + kTypeName;
}

// Compares one by one, so the first of equal entries is answered. With a and b in the list, b
// gives 1, while c is appended and gives 2.
int IndexOrAdd(std::vector<std::string>& list, const std::string& value) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) return static_cast<int>(i);
  }
  list.push_back(value);
  return static_cast<int>(list.size()) - 1;
}

}  // namespace riposte
