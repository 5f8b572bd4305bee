/*
 * Builds reward texts by joining inline sprite tags with formatted numbers, and shortens large
 * numbers. Icon paths, content kinds, content icons and suffix texts come from hooks that are
 * looked up at each use, so newly installed hosts count from the next text on. No state is kept
 * between calls. A loot entry that cannot be resolved is logged and left out, and the rest of the
 * line is still built.
 */
#include "rules/reward_text.h"

#include "content/items/shop_catalog.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "rules/rules_hosts.h"

namespace riposte {

namespace {

const RewardText::Hooks& H() { return RulesHosts::Current().rewardText; }

// The size and scale openers begin with the quote that ends the path started by kOpen. A tag must
// therefore be joined as kOpen, path, one of those openers with its numbers, then kClose.
constexpr const char* kOpen = "<sprite=\"";
constexpr const char* kSizeOpen = "\" size=";
constexpr const char* kSizeJoin = "x";
constexpr const char* kClose = ">";
constexpr const char* kScaleOpen = "\" scale=";
constexpr const char* kRewardTextSeparator = " ";
constexpr const char* kDecimal = ".";
constexpr const char* kInventoryItemKind = "inventoryItem";

std::string Path(const std::string& icon) { return H().iconPath ? H().iconPath(icon) : icon; }

std::string SizePart(int w, int h) {
  return std::string(kSizeOpen) + engine::FormatInt(w) + kSizeJoin + engine::FormatInt(h);
}

}  // namespace


std::string RewardText::FormatCost(const std::string& currency, int64_t amount, float scale) {
  // The content icon is used only if both hooks are set and the kind hook knows the name.
  // Otherwise the currency name serves as the icon name, and either way it still passes through
  // Path.
  const std::string icon = H().contentIcon && H().contentKind && H().contentKind(currency) ? H().contentIcon(currency)
                                                                                          : currency;
  return kOpen + Path(icon) + kScaleOpen + engine::FormatFloat(scale) + kClose + engine::FormatInt(amount);
}

void RewardText::AppendEntry(std::string& text, const std::string& icon, int width, int height,
                             const std::string& count) {
  // The separator follows every entry, so a line made of such entries ends with a space.
  text += kOpen + Path(icon) + SizePart(width, height) + kClose + count + kRewardTextSeparator;
}

std::string RewardText::BuildLootText(const protocol::Loot& loot, int width, int height) {
  std::string text;
  if (loot.get_rating() > 0) AppendEntry(text, kRatingIcon, width, height, engine::FormatInt(loot.get_rating()));
  for (const auto& entry : loot.get_currencies()) {
    if (!entry) continue;
    const std::string name = entry->get_name().value_or("");
    // With no kind hook every currency counts as unknown, and the consumables below fare the same.
    // Default hooks therefore leave only the rating and the gems in the line.
    if (!H().contentKind || !H().contentKind(name)) {
      Log::Error("A loot currency names no content item: " + name);
      continue;
    }
    AppendEntry(text, H().contentIcon ? H().contentIcon(name) : name, width, height, engine::FormatInt(entry->get_value()));
  }
  for (const auto& entry : loot.get_consumables()) {
    if (!entry) continue;
    const std::string name = entry->get_name().value_or("");
    const std::optional<std::string> kind = H().contentKind ? H().contentKind(name) : std::nullopt;
    if (!kind) {
      Log::Error("A loot consumable names no content item: " + name);
      continue;
    }
    // Only inventory items go on to the shop catalogue; every other known kind is shown like a
    // currency, with its count.
    if (*kind != kInventoryItemKind) {
      AppendEntry(text, H().contentIcon ? H().contentIcon(name) : name, width, height,
                  engine::FormatInt(entry->get_value()));
      continue;
    }
    const ShopItemPtr product = ShopCatalog::Instance().FindById(name);
    if (!product) {
      Log::Error("A loot consumable names no catalogue product: " + name);
      continue;
    }
    if (product->DisplayText1.empty()) continue;
    // Set in front of the text built so far, with no count and no separator. Items A and then B
    // end up as B, A, followed by the rating and the rest.
    text = kOpen + Path(product->DisplayText1) + SizePart(width, height) + kClose + text;
  }
  if (loot.get_gems() > 0) AppendEntry(text, kGemsIcon, width, height, engine::FormatInt(loot.get_gems()));
  return text;
}

// Cuts to hundredths and never rounds up: 1234567 gives 1 and 23, so "1.23M" with the default
// suffix, and 999999999 stays "999.99M". For 1050000 the fraction is 5 and needs the padding zero
// to read "1.05M". Numbers below a million, negative ones included, are written in full.
std::string RewardText::FormatLargeNumber(int64_t n) {
  if (n < 1000000) return engine::FormatInt(n);
  int64_t whole = 0, fraction = 0;
  const char* alias = nullptr;
  if (n < 1000000000) {
    whole = n / 1000000;
    fraction = (n % 1000000) / 10000;
    alias = kMillionAlias;
  } else {
    whole = n / 1000000000;
    fraction = (n % 1000000000) / 10000000;
    alias = kBillionAlias;
  }
  // This compares pointers, not texts, which works because alias was set from one of these two
  // constants just above.
  const std::string suffix = H().localise ? H().localise(alias) : std::string(alias == kMillionAlias ? "M" : "B");
  if (suffix.empty()) return engine::FormatInt(whole);
  // Hundredths, always two digits.
  return engine::FormatInt(whole) + kDecimal + (fraction < 10 ? "0" : "") + engine::FormatInt(fraction) + suffix;
}

std::optional<std::string> RewardText::GetPlaceIcon(int place) {
  if (place < 1 || place > 3) return std::nullopt;
  return std::string(kPlaceIcons[place - 1]);
}

// Gives 0 for a place outside 1 to 3, where GetPlaceIcon gives no value.
int RewardText::ClampPlace(int place) { return place >= 1 && place <= 3 ? place : 0; }

}  // namespace riposte
