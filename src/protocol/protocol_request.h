#pragma once
// Packs encoded protocol messages with request ids into the realtime kit's parameter objects,
// builds the login's parameter object, and reads the header of every received one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/param_object.h"
#include "protocol/message.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

// Entry and member names shared with the server.
struct RequestEntries {
  static constexpr char kRequestId[] = "id";
  static constexpr char kData[] = "data";
  static constexpr char kStatus[] = "status";
  static constexpr char kMessage[] = "message";
  // Members of the DEVICE credential's JSON object, in this order.
  static constexpr char kDeviceUserId[] = "uid";
  static constexpr char kDeviceDigest[] = "hash";
  // The member of the login's default extra data.
  static constexpr char kPlatform[] = "platform";
  // The expiry claim of a platform token.
  static constexpr char kExpiryClaim[] = "exp";
};

struct ResponseHeader {
  std::int32_t status = 0;  // 0 when the entry is absent
  std::optional<std::string> message;
  std::shared_ptr<const engine::realtime::ByteArray> data;
  std::shared_ptr<const engine::realtime::ParamObject> source;
};

// What the login needs from the build and the platform sign-in, which live above this layer.
struct LoginPlatform {
  std::string platformText = "Linux";
  bool isAndroid = false;
  // The platform sign-in credential, or the empty text when there is none.
  std::function<std::string()> credential;
};

class ProtocolRequest {
 public:
  explicit ProtocolRequest(LoginPlatform platform = {});
  virtual ~ProtocolRequest() = default;

  // 1, 2, ... 2147483647, then -2147483647 upward; one counter for the process.
  static std::int32_t NextRequestId();
  static void PutRequestId(engine::realtime::ParamObject& parameters);

  // Writes the encoded message, then a new request id. An encoding failure is logged with the
  // command, leaves the parameters and the counter untouched and gives false.
  static bool PackMessage(engine::realtime::ParamObject& parameters, const Message& message,
                          std::string_view command = {});
  // A new parameter object holding the encoded message and a new request id; null when the
  // message cannot be encoded (logged with the command, no id taken).
  static std::shared_ptr<engine::realtime::ParamObject> Create(const Message& message,
                                                               std::string_view command = {});

  // The login's parameter object: a LoginRequest with the DEVICE credential (user id and the MD5
  // of session token and user id), the platform credential when there is one, and the extra
  // data, a compact JSON object text (the platform alone when none is given).
  virtual std::shared_ptr<engine::realtime::ParamObject> CreateLogin(
      std::string_view sessionToken, std::string_view userId, std::int32_t version,
      const Timestamp* serverTime, const std::optional<std::string>& extraData);

  static std::shared_ptr<AuthToken> CreateDeviceAuthToken(std::string_view userId,
                                                          std::string_view digest);

  static ResponseHeader ReadHeader(std::shared_ptr<const engine::realtime::ParamObject> source);

  // The expiry of a platform token in the JSON Web Token form, in whole seconds since 1970.
  static std::optional<std::int64_t> TokenExpiry(std::string_view token);
  // Only logs: expired against the server time (milliseconds), or valid.
  static void CheckTokenExpiry(std::string_view token, const Timestamp* serverTime);

  const LoginPlatform& platform() const { return platform_; }

  // Tests only: the value the next NextRequestId counts on from.
  static void SetRequestCounterForTests(std::int32_t value);

 private:
  LoginPlatform platform_;
};

}  // namespace riposte::protocol
