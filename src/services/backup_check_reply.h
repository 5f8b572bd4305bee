#pragma once
// The backup service's check reply: whether it holds a backup of this player and where it lies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

// The backup service's check reply, read with bounds (outside input).
struct BackupCheckReply {
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kSuccessText = "ok";
  static constexpr std::string_view kObjectKey = "data";
  static constexpr std::string_view kExistsKey = "exists";
  static constexpr std::string_view kVersionKey = "version";
  static constexpr std::string_view kLevelKey = "level";
  static constexpr std::string_view kTimeKey = "time";
  static constexpr std::string_view kDigestKey = "digest";
  static constexpr std::string_view kUrlKey = "url";
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
  static constexpr std::size_t kMaxVersionBytes = 32;
  static constexpr std::size_t kMaxDigestBytes = 64;
  static constexpr std::size_t kMaxUrlBytes = 2048;

  enum class Outcome { Unreadable, BadStatus, NoBackup, Backup };
  Outcome outcome = Outcome::Unreadable;
  std::string version;
  std::int32_t level = 0;
  std::int64_t time = 0;
  std::string digest;
  std::string url;

  // Unreadable: too long, no JSON object. BadStatus: the status is missing or another, or a
  // named backup lacks a value, has one out of bounds, or an address that is not http(s).
  static BackupCheckReply Read(std::string_view text);
};

}  // namespace riposte
