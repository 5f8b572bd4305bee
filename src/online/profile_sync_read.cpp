// The reading half of the client profile: bounded decoding of the packed document, its members,
// and the items it names put on a loadout. Needs neither the session nor the game data, so the
// fuzz target reads with exactly this.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "content/items/shop_catalog.h"
#include "core/system/compression.h"
#include "data/content_tables.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/json/json.h"
#include "foundation/json/json_utils.h"
#include "foundation/log.h"
#include "online/profile_sync.h"

namespace riposte {
namespace {

using Names = ClientProfileNames;

// The unpacking bound of the shared compression helper, for one call.
class OutputBound {
 public:
  explicit OutputBound(std::size_t bytes) : saved_(Compression::MaxOutput()) { Compression::SetMaxOutput(bytes); }
  ~OutputBound() { Compression::SetMaxOutput(saved_); }
  OutputBound(const OutputBound&) = delete;
  OutputBound& operator=(const OutputBound&) = delete;

 private:
  std::size_t saved_;
};

// The member, or null when it is absent (a read placeholder counts as absent).
JsonNode::Ptr Member(const JsonNode::Ptr& node, std::string_view key) {
  if (!node || !node->IsObject() || !node->HasKey(key)) return nullptr;
  JsonNode::Ptr member = node->Get(key);
  return JsonNode::IsNullLike(member) ? nullptr : member;
}

// The items member's entries by position; none unless it is an array or an object.
std::vector<JsonNode::Ptr> ItemEntries(const JsonNode::Ptr& document) {
  const JsonNode::Ptr items = Member(document, Names::kItems);
  if (!items || !(items->IsArray() || items->IsObject())) return {};
  return items->Children();
}

}  // namespace

int ProfileSync::NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

JsonNode::Ptr ProfileSync::ParseClientProfile(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  if (bytes.size() > kMaxPackedBytes) {
    Log::Warning("Client profile refused: " + std::to_string(bytes.size()) + " bytes packed");
    return nullptr;
  }
  std::string text;
  try {
    const OutputBound bound(kMaxTextBytes);
    text = Compression::ZlibDecompressText(bytes);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Client profile refused: ") + e.what());
    return nullptr;
  }
  if (NestingDepth(text) > kMaxDepth) {
    Log::Warning("Client profile refused: nested too deep");
    return nullptr;
  }
  JsonNode::Ptr node;
  try {
    node = Json::Parse(text);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Client profile refused: ") + e.what());
    return nullptr;
  }
  if (!node || !node->IsObject()) {
    Log::Warning("Client profile refused: no JSON object");
    return nullptr;
  }
  const JsonNode::Ptr items = Member(node, Names::kItems);
  if (items && (items->IsArray() || items->IsObject()) && items->Count() > kMaxItems) {
    Log::Warning("Client profile refused: " + std::to_string(items->Count()) + " items");
    return nullptr;
  }
  Log::Debug([&] { return "Client profile: " + text; });
  return node;
}

std::int32_t ProfileSync::GetVersion(const JsonNode::Ptr& document) {
  return JsonUtils::GetInt(Member(document, Names::kVersion), 0);
}

std::int64_t ProfileSync::GetUploadTime(const JsonNode::Ptr& document) {
  if (GetVersion(document) != Names::kCurrentVersion) return 0;
  const JsonNode::Ptr time = Member(document, Names::kUploadTime);
  if (!time || !time->IsNumber()) return 0;
  const double seconds = time->GetDouble();
  // Out-of-range or fractional values land on a whole second within the 64-bit range.
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  if (seconds >= 9.0e18) return INT64_MAX;
  return static_cast<std::int64_t>(seconds);
}

std::vector<std::string> ProfileSync::GetItemIds(const JsonNode::Ptr& document) {
  std::vector<std::string> ids;
  for (const JsonNode::Ptr& entry : ItemEntries(document)) {
    const JsonNode::Ptr id = Member(entry, Names::kIdentifier);
    ids.push_back(id && id->IsString() ? id->Value() : std::string());
  }
  return ids;
}

void ProfileSync::PutOnItems(const JsonNode::Ptr& document, FighterLoadout& loadout, const NameSet* excluded) {
  constexpr std::size_t kSlots = Names::kSlotKinds.size();
  std::array<ShopItemPtr, kSlots> slots;
  for (std::size_t i = 0; i < kSlots; ++i) slots[i] = loadout.GetSlotItem(std::string(Names::kSlotKinds[i]), {});
  for (const std::string& id : GetItemIds(document)) {
    if (excluded && !excluded->IsMissing(id)) {
      Log::Error("Client profile item " + id + " is excluded; skipped");
      continue;
    }
    const std::shared_ptr<ShopItem> item = ShopCatalog::Instance().FindById(id);
    if (!item) {
      Log::Error("Client profile item " + id + " is not in the catalogue; skipped");
      continue;
    }
    const auto kind = std::find(Names::kSlotKinds.begin(), Names::kSlotKinds.end(), item->GetSlotKey());
    if (kind != Names::kSlotKinds.end()) slots[static_cast<std::size_t>(kind - Names::kSlotKinds.begin())] = item;
  }
  for (std::size_t i = 0; i < kSlots; ++i) loadout.SetSlotItem(std::string(Names::kSlotKinds[i]), slots[i]);
  loadout.RefreshItems();
  loadout.RefreshStats();
  loadout.RebuildEffects();
  // Shown as someone else's fighter: the fight plays it, no input steers it.
  loadout.autoControl = true;
  loadout.inputControl = false;
  loadout.isPlayer = false;
}

}  // namespace riposte
