#pragma once
// The online session's fixed values: the zone it logs in to, the texts it writes and the delays
// and bounds it keeps. The online client adds its own below the session's.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace riposte::names::session {

// The zone of the login and of the connection settings.
inline constexpr std::string_view kZone = "riposte";
// The UDP host and port of the connection settings (the transport is TCP only; kept for the kit).
inline constexpr std::string_view kUdpHost = "udp.riposte.invalid";
inline constexpr int kUdpPort = 9934;
inline constexpr int kTunnelPollingMs = 500;

// Scaled game time a connection attempt may take before the watchdog ends it.
inline constexpr float kConnectWatchdogSeconds = 5.0f;
// The time-out every command gets unless the session is told otherwise.
inline constexpr float kDefaultCommandTimeoutMs = 10000.0f;
// A request sent without a time-out still ends: after this much real time it times out.
inline constexpr float kMaxWaitMs = 60000.0f;
// More waiting requests than this are refused: a server that never answers cannot grow the table.
inline constexpr std::size_t kMaxPendingRequests = 256;
// A server's login error text is cut to this many bytes before it is read or logged.
inline constexpr std::size_t kMaxLoginErrorBytes = 1024;

// Texts of the session's results and logs.
inline constexpr std::string_view kConnectionEnded = "The connection to the game server ended";
inline constexpr std::string_view kCancelled = "Cancelled";
inline constexpr std::string_view kTimeoutPrefix = "Timed out: ";
inline constexpr std::string_view kTimeoutText = "no answer in time";
inline constexpr std::string_view kLoginErrorWithoutCode = "The server refused the login without a reason";
// {0} the code part, {1} the phrase part of a login error text.
inline constexpr std::string_view kLoginErrorFormat = "Login refused ({0}): {1}";
inline constexpr std::string_view kLoginErrorCommand = "LoginFailed";
inline constexpr std::string_view kDisconnectReason = "The game closed the session";
inline constexpr std::string_view kClientLogPrefix = "realtime: ";
inline constexpr std::string_view kSentKind = "sent";
inline constexpr std::string_view kReceivedKind = "received";
inline constexpr std::string_view kRequestIdPrefix = "#";
inline constexpr std::string_view kServerLabel = "game server";
inline constexpr std::string_view kVersionText = "protocol versions";

// The categories of a result code.
inline constexpr std::string_view kCategoryClient = "Client error";
inline constexpr std::string_view kCategorySuccess = "Success";
inline constexpr std::string_view kCategoryOther = "Other result";
inline constexpr std::string_view kCategoryServer = "Server error";

// Members of the traffic log's JSON dumps that are never written: they identify or sign in.
inline constexpr std::string_view kHiddenMembers[] = {"userId", "user_id", "uid", "token",
                                                      "sessionToken", "session_token", "hash",
                                                      "digest", "auth", "authToken", "auth_token",
                                                      "password", "credential"};
inline constexpr std::string_view kHiddenValue = "(hidden)";

// Server list: the answer's and the list's bounds.
inline constexpr std::size_t kMaxListAnswerBytes = 64 * 1024;
inline constexpr std::size_t kMaxListEndpoints = 64;
inline constexpr std::size_t kMaxHostBytes = 253;
inline constexpr float kListRequestTimeoutSeconds = 10.0f;

}  // namespace riposte::names::session
