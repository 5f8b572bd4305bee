#pragma once
// A byte body uploaded to an address on a host with user credentials: https only, credentials
// as basic authorisation, the connection closed after the one request, no redirect followed (it
// would carry the credentials elsewhere). Blocks until the answer is in, at most the time-out.
// One of the two callbacks is called once: success for a 2xx answer, else the error with the
// transport's message or the answer's status. Nothing in the game calls it. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace riposte {

class HttpHelper {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const std::string& error)>;

  static constexpr const char* kScheme = "https://";
  static constexpr const char* kSeparator = "/";
  static constexpr const char* kMethod = "PUT";
  static constexpr int kTimeoutSeconds = 30;

  // `host` is a host name with an optional port; `path` the part after it (a leading '/' is
  // taken as the separator). An empty body, a host or path with a user part, white space or
  // control characters is refused through the error callback, nothing sent.
  static void Send(const std::string& path, const std::string& host, const std::string& user,
                   const std::string& password, const std::vector<std::uint8_t>& body, const Success& onSuccess,
                   const Failure& onError, int timeoutSeconds = kTimeoutSeconds);
  // The address Send uses, empty when the host or path is refused.
  static std::string Address(const std::string& path, const std::string& host);
};

}  // namespace riposte
