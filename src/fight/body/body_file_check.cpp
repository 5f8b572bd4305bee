/*
 * Checks the body files named by a list of loadouts and reports the first one that cannot be used,
 * as text for a message. One entry point tests that each file loads and has a skeleton element;
 * the other walks the skeleton's nodes and links and holds their numbers to the limits. Both read
 * through the shared skeleton file cache. The value check passes over files that do not load, so
 * it is complete only together with the first.
 */
#include "fight/body/body_file_check.h"

#include <cmath>
#include <string_view>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "device/file_utils.h"
#include "fight/body/skeleton.h"
#include "fight/fight_names.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

std::string PathOf(const std::string& name) { return std::string(FilePathNames::kDataName3) + name; }

std::shared_ptr<const pugi::xml_document> ReadBody(const FighterLoadout* loadout) {
  // Null stands both for a loadout without a body file and for one that cannot be read, so
  // UnreadableBodyFile repeats this test to tell them apart.
  if (loadout == nullptr || loadout->bodyFile.empty() || loadout->bodyFile == FightNames::NoFileName) return nullptr;
  // Only a plain file name may reach the cache; another name counts as unreadable.
  if (!FileUtils::IsPlainDataFileName(loadout->bodyFile)) return nullptr;
  return SkeletonFileCache::GetDocument(FilePaths::GetDataFile3(), loadout->bodyFile);
}

// "node head: mass \"0\" is not above 0 and at most 1000" when the attribute is there and
// outside its bounds; `above` makes the low bound exclusive.
std::optional<std::string> OutOfRange(pugi::xml_node node, const char* kind, const char* name, float low, bool above,
                                      float high) {
  const pugi::xml_attribute attribute = node.attribute(name);
  // A missing attribute passes: only values that are written down are checked.
  if (!attribute) return std::nullopt;
  float value = 0.0f;
  const bool number = ParseUtils::TryParseFloat(attribute.value(), value) && std::isfinite(value);
  // A mass of "0" fails because its low bound is exclusive, while a link length of "0" passes.
  // Text that does not parse is refused like a value out of bounds.
  if (number && (above ? value > low : value >= low) && value <= high) return std::nullopt;
  return std::string(kind) + " " + node.name() + ": " + name + " \"" + attribute.value() + "\" is not a number " +
         (above ? "above " : "from ") + engine::FormatNumber(low, "G") + (above ? " and at most " : " to ") +
         engine::FormatNumber(high, "G");
}

// Returns the first problem in document order. Range errors in nodes and links come before a
// missing root or head, which is known only after all nodes have been seen.
std::optional<std::string> BodyProblem(const pugi::xml_node skeleton) {
  bool root = false, head = false;
  const std::string rootName = std::string(kDefaultRootNodeName);
  for (pugi::xml_node node : skeleton.child(BodyFileNames::kNodes).children()) {
    // Comments and stray text between the elements are also children and are skipped.
    if (node.type() != pugi::node_element) continue;
    root = root || rootName == node.name();
    head = head || std::string_view(BodyLimits::kHeadNode) == node.name();
    constexpr float c = BodyLimits::kMaxCoordinate;
    for (const char* axis : {"x", "y", "z"}) {
      if (auto why = OutOfRange(node, "node", axis, -c, false, c)) return why;
    }
    if (auto why = OutOfRange(node, "node", BodyFileNames::kMass, 0.0f, true, BodyLimits::kMaxMass)) return why;
  }
  for (pugi::xml_node link : skeleton.child(BodyFileNames::kLinks).children()) {
    if (link.type() != pugi::node_element) continue;
    for (const char* name : {BodyFileNames::kLength, "radius"}) {
      if (auto why = OutOfRange(link, "link", name, 0.0f, false, BodyLimits::kMaxLinkLength)) return why;
    }
  }
  if (!root) return "nodes: no \"" + rootName + "\" node";
  if (!head) return std::string("nodes: no \"") + BodyLimits::kHeadNode + "\" node";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UnreadableBodyFile(const std::vector<const FighterLoadout*>& loadouts) {
  for (const FighterLoadout* loadout : loadouts) {
    if (loadout == nullptr || loadout->bodyFile.empty() || loadout->bodyFile == FightNames::NoFileName) continue;
    const auto document = ReadBody(loadout);
    // A file that parses but has no skeleton element counts as unreadable too.
    if (!document || !document->child(BodyFileNames::kSkeleton)) return PathOf(loadout->bodyFile);
  }
  return std::nullopt;
}

std::optional<std::string> UnplayableBodyValue(const std::vector<const FighterLoadout*>& loadouts) {
  for (const FighterLoadout* loadout : loadouts) {
    const auto document = ReadBody(loadout);
    if (!document) continue;
    if (auto why = BodyProblem(document->child(BodyFileNames::kSkeleton))) {
      // A refused body is read again next time: it may have been mended by then.
      SkeletonFileCache::Clear();
      return PathOf(loadout->bodyFile) + ": " + *why;
    }
  }
  return std::nullopt;
}

}  // namespace riposte
