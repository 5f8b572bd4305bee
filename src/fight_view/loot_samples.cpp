/*
 * Turns an XML document of sample loots into records that can be looked up by name. Load and
 * ParseText both check the document's size, get a parsed tree and hand its root element to Read,
 * which builds one record per loot element through Text, Amount and Parts. A helper that meets bad
 * input stores the reason and returns false, and the failure goes straight up, so a caller gets
 * the complete set or nothing.
 */
#include "fight_view/loot_samples.h"

#include <cstdint>
#include <optional>

#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "fight_view/internal/loot_sample_names.h"
#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/number_format.h"
#include "protocol/player_messages.h"

namespace riposte {
namespace {

namespace n = loot_sample_names;

// The result is false in every case, so a helper can store the reason and leave in one return
// statement. A null error pointer is allowed and drops the text.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// A missing attribute reads as empty text in pugixml, so callers that need a name test for that
// themselves. The bound counts bytes, not characters: 128 pass, 129 are refused and leave the
// target unchanged.
bool Text(pugi::xml_node node, const char* attribute, std::string& into, std::string* error) {
  const std::string_view text = node.attribute(attribute).value();
  if (text.size() > LootSamples::kMaxTextBytes) {
    return Fail(error, std::string("the attribute '") + attribute + "' is longer than " +
                           engine::FormatInt(static_cast<std::int64_t>(LootSamples::kMaxTextBytes)) + " bytes");
  }
  into = std::string(text);
  return true;
}

// An absent amount is 0; anything else must be a whole number in the record's range.
bool Amount(pugi::xml_node node, const char* attribute, std::int32_t& into, std::string* error) {
  const pugi::xml_attribute found = node.attribute(attribute);
  into = 0;
  if (!found) return true;
  // The sign needs its own test because the target type is signed: -5 fits an int32 but is no
  // valid amount. A refused amount leaves 0 behind.
  if (!engine::TryParseInt32(found.value(), engine::NumberStyles::Integer, into) || into < 0) {
    into = 0;
    return Fail(error, std::string("the amount '") + attribute + "' is not a whole number from 0");
  }
  return true;
}

// The caller owns the running count, and Read passes the same one for currencies and consumables.
// The bound therefore covers both together: 20 currencies and 13 consumables make 33 parts and
// refuse the loot.
bool Parts(pugi::xml_node loot, const char* element, std::vector<std::shared_ptr<protocol::CountableItem>>& into,
           std::size_t& count, std::string* error) {
  for (pugi::xml_node node : loot.children(element)) {
    if (++count > LootSamples::kMaxParts) {
      return Fail(error, "a loot has more than " + engine::FormatInt(static_cast<std::int64_t>(LootSamples::kMaxParts)) +
                             " parts");
    }
    std::string name;
    std::int32_t value = 0;
    if (!Text(node, n::kName, name, error) || !Amount(node, n::kValue, value, error)) return false;
    if (name.empty()) return Fail(error, std::string("a ") + element + " without a name");
    auto part = std::make_shared<protocol::CountableItem>();
    part->set_name(name);
    part->set_value(value);
    into.push_back(std::move(part));
  }
  return true;
}

}  // namespace

std::optional<LootSamples> LootSamples::Read(pugi::xml_node root, std::string* error) {
  // pugixml returns an empty node for a missing child, so a document with another root element
  // ends here. A root without loots passes and gives an empty set.
  if (!root) {
    Fail(error, std::string("no ") + n::kRoot + " element");
    return std::nullopt;
  }
  LootSamples out;
  for (pugi::xml_node node : root.children(n::kLoot)) {
    // The test runs before the append, so 32 loots pass and the 33rd refuses the document.
    if (out.samples_.size() == kMaxLoots) {
      Fail(error, "more than " + engine::FormatInt(static_cast<std::int64_t>(kMaxLoots)) + " loots");
      return std::nullopt;
    }
    LootSample sample;
    sample.loot = std::make_shared<protocol::Loot>();
    std::int32_t rating = 0, gems = 0;
    std::size_t parts = 0;
    if (!Text(node, n::kName, sample.name, error) || !Text(node, n::kTitle, sample.title, error) ||
        !Amount(node, n::kRating, rating, error) || !Amount(node, n::kGems, gems, error) ||
        !Parts(node, n::kCurrency, sample.loot->get_currencies(), parts, error) ||
        !Parts(node, n::kConsumable, sample.loot->get_consumables(), parts, error)) {
      return std::nullopt;
    }
    if (sample.name.empty()) {
      Fail(error, "a loot without a name");
      return std::nullopt;
    }
    sample.loot->set_rating(rating);
    sample.loot->set_gems(gems);
    out.samples_.push_back(std::move(sample));
  }
  return out;
}

std::optional<LootSamples> LootSamples::ParseText(std::string_view text, std::string* error) {
  if (text.size() > kMaxDocumentBytes) {
    Fail(error, "the document is larger than " + engine::FormatInt(static_cast<std::int64_t>(kMaxDocumentBytes)) + " bytes");
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    Fail(error, std::string("the document does not parse: ") + parsed.description());
    return std::nullopt;
  }
  return Read(document.child(n::kRoot), error);
}

std::optional<LootSamples> LootSamples::Load() {
  const std::string folder = FilePaths::GetDataPath();
  // The size is known before anything is read.
  const std::optional<std::uintmax_t> size = XmlUtils::SourceSize(folder, n::kFileName, XmlSourceKind::Auto);
  if (!size || *size > kMaxDocumentBytes) {
    Log::Error(std::string("Loot samples: ") + n::kFileName + " is larger than its bound or cannot be read");
    return std::nullopt;
  }
  XmlDocumentPtr document = XmlUtils::LoadAndVerify(folder, n::kFileName, XmlSourceKind::Auto, true);
  if (!document) {
    Log::Error(std::string("Loot samples: ") + n::kFileName + " could not be read");
    return std::nullopt;
  }
  std::string error;
  std::optional<LootSamples> samples = Read(document->child(n::kRoot), &error);
  if (!samples) Log::Error(std::string("Loot samples: ") + n::kFileName + ": " + error);
  return samples;
}

// Names are not checked for duplicates, so the first loot in document order wins. The pointer
// refers into this object's own list and must not outlive it.
const LootSample* LootSamples::Find(std::string_view name) const {
  for (const LootSample& sample : samples_) {
    if (sample.name == name) return &sample;
  }
  return nullptr;
}

}  // namespace riposte
