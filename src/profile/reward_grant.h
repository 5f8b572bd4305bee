#pragma once
// A grant of gems, coins and catalogue items that comes with the remote profile data. It is
// parsed when the data arrives, reported to the server, and credited once the server confirms;
// a second confirmation of the same grant credits nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class JsonNode;

// One element of a list in a server answer: its text (here the catalogue product's id) and
// three numbers, the second of which must be above 0 for the element to count.
struct ProfileListEntry {
  std::string name;
  int32_t amount = 0;  // the item level; none below 1
  int32_t count = 1;
  bool flag = false;   // equip it
};
using RewardGrantItem = ProfileListEntry;

class RewardGrant {
 public:
  // The server's answer: success and the answer text.
  using Answer = std::function<void(bool success, const std::string& text)>;
  // The analytics context's profile event; its answer goes to OnResponse. The hub's refresh
  // after a currency change is the profile hosts' `hubRefresh` (default: nothing).
  using Reporter = std::function<void(Answer answer)>;

  // A grant of the granted status with a non-empty reward becomes pending; items without a tag
  // or with a count of 0 or less are skipped. A second parse replaces what the first read.
  void Parse(const std::shared_ptr<JsonNode>& data);
  // Parses the text (bounded; malformed or oversized text is ignored and logged).
  void ParseText(std::string_view text);
  void Report();
  void OnResponse(bool success, const std::string& text);
  // Credits the pending grant once, then saves through the profile; nothing when not pending.
  void Apply();

  // Who reports the grant to the server; none: Report sends nothing.
  Reporter reporter;
  bool pending = false;
  bool hasContent = false;
  int64_t gems = 0;
  int64_t coins = 0;
  std::vector<ProfileListEntry> items;

  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr std::size_t kMaxItems = 256;
};

}  // namespace riposte
