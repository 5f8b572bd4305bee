#pragma once
// The start reply's readers, shared by the handler and its reader (start_reply_read.cpp).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_node.h"

namespace riposte::start_reply {

inline constexpr std::size_t kLoggedReplyChars = 2000;

// The text of a member that is a text, number or bool; none when absent or a container.
std::optional<std::string> MemberText(const JsonNode& body, std::string_view key);
std::optional<int64_t> ReadInt64(const std::string& text);
std::optional<int32_t> ReadInt32(const std::string& text);
// 1 is on; anything else, one that does not read included, is off.
bool IsOne(const std::string& text);
void LogSkipped(std::string_view key, const std::string& text);
// The body of a reply with the ok status, else null.
JsonNode::Ptr Body(const JsonNode::Ptr& root);

}  // namespace riposte::start_reply
