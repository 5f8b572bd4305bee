#include "online/profile_sync.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "core/system/compression.h"
#include "foundation/json/json.h"
#include "foundation/log.h"

namespace riposte {
namespace {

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
  try {
    JsonNode::Ptr node = Json::Parse(text);
    if (!node || !node->IsObject()) return nullptr;
    return node;
  } catch (const std::exception& e) {
    Log::Warning(std::string("Client profile refused: ") + e.what());
    return nullptr;
  }
}

std::int64_t ProfileSync::GetLastActivity(const JsonNode::Ptr& profile) {
  if (!profile || !profile->IsObject()) return 0;
  const JsonNode::Ptr version = profile->HasKey(ClientProfileNames::kVersion) ? profile->Get(ClientProfileNames::kVersion)
                                                                              : nullptr;
  if (!version || !version->IsNumber() || version->GetInt() != ClientProfileNames::kActivityVersion) return 0;
  if (!profile->HasKey(ClientProfileNames::kLastActivity)) return 0;
  const JsonNode::Ptr last = profile->Get(ClientProfileNames::kLastActivity);
  if (!last || !last->IsNumber()) return 0;
  const double seconds = last->GetDouble();
  // Out-of-range or fractional values land on a whole second within the 64-bit range.
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  if (seconds >= 9.0e18) return INT64_MAX;
  return static_cast<std::int64_t>(seconds);
}

}  // namespace riposte
