#pragma once
// A dated news entry of the service settings, as the news list holds it and window 16 shows it,
// with the buttons of its row.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

// One button of a news entry's row.
struct NewsButton {
  static constexpr int kDefaultShopTab = 6;
  std::string captionAlias;
  int style = 1;
  std::string linkText;
  std::string shopTarget;
  int shopTab = kDefaultShopTab;
  bool secondFlag = false;
  int value = -1;
};

struct NewsEntry {
  // The shop tabs of a product id and of a shop text argument.
  static constexpr int kProductTab = 6;
  static constexpr int kArgumentTab = 8;
  // A settings document is outside input: at most this many buttons are read per entry.
  static constexpr std::size_t kMaxButtons = 8;

  NewsEntry() = default;
  // Copies take the shop tab over too, so an entry found by a text argument keeps its tab.
  NewsEntry(const NewsEntry&) = default;
  NewsEntry& operator=(const NewsEntry&) = default;
  NewsEntry(NewsEntry&&) = default;
  NewsEntry& operator=(NewsEntry&&) = default;

  bool HasShopTarget() const { return shopTarget && !shopTarget->empty(); }
  // The entry or one of its buttons advertises the target.
  bool Targets(std::string_view target) const;
  bool MatchesName(std::string_view name) const { return Targets(name); }

  std::string text1;  // the entry's name: its cached file is kept under it
  std::string text2;  // shown by the news window
  std::string text3;  // the address of the entry's file
  std::optional<std::string> text4;  // the file's checksum
  std::string imagePath;  // set once the file is cached
  std::string text5;  // the window's second text
  std::string pageAddress;  // opened by a tap on the picture; empty: none
  std::optional<std::string> shopTarget;
  int shopTab = kProductTab;
  std::string condition;  // the player group that sees it; empty: everyone
  bool shown = false;
  bool enabled = false;  // the entry's file is ready
  int id = 0;
  int64_t expiry = -1;  // negative: never
  std::vector<NewsButton> buttons;
};

}  // namespace riposte
