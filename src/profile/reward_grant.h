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

struct RewardGrantItem {
  std::string tag;  // the catalogue product's id
  int32_t grade = 0;
  int32_t count = 1;
  bool equip = false;
};

class RewardGrant {
 public:
  // The server's answer: success and the answer text.
  using Answer = std::function<void(bool success, const std::string& text)>;
  // The analytics context's profile event; its answer goes to OnResponse. Default: none sent.
  using Reporter = std::function<void(Answer answer)>;
  static void SetReporter(Reporter reporter);
  // The hub's refresh of its first panel after a currency change. Default: nothing.
  static void SetHubRefresh(std::function<void()> refresh);

  // A grant of the granted status with a non-empty reward becomes pending; items without a tag
  // or with a count of 0 or less are skipped. A second parse replaces what the first read.
  void Parse(const std::shared_ptr<JsonNode>& data);
  // Parses the text (bounded; malformed or oversized text is ignored and logged).
  void ParseText(std::string_view text);
  void Report();
  void OnResponse(bool success, const std::string& text);
  // Credits the pending grant once, then saves through the profile; nothing when not pending.
  void Apply();

  bool pending = false;
  bool hasContent = false;
  int64_t gems = 0;
  int64_t coins = 0;
  std::vector<RewardGrantItem> items;

  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr std::size_t kMaxItems = 256;
};

}  // namespace riposte
