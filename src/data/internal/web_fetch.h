#pragma once
// The data layer's two web transfers over the engine's web request, the defaults of what the
// service settings and the content registry ask of the analytics context: a GET into memory
// and a download into a file. Offline they answer at once; an address that is not an http or
// https address is refused without a request. https addresses are fetched with the
// transport's certificate checks. Callbacks come on the main thread, in a later frame.
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace riposte {

class WebFetch {
 public:
  // The error text is empty exactly when the body arrived (an HTTP error status is an error).
  using Response = std::function<void(std::vector<uint8_t> bytes, std::string error)>;
  static constexpr char kOfflineError[] = "The device is offline";
  static constexpr char kAddressError[] = "Not an http or https address";

  // timeout_ms 0: no time-out. An answer longer than the limit is refused (the transfer stops
  // there and the error says so): the largest answer fetched into memory is the content
  // archive, whose entries are at most 64 MiB.
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;
  static void Get(const std::string& url, int timeout_ms, Response done);
  // The limit of Get's answers (kMaxAnswerBytes until set; tests lower it).
  static void SetMaxAnswerBytes(std::size_t bytes);
  // The body streams into path + kTempSuffix, moved over `path` only when it arrived whole; a
  // failed download removes the temporary file and leaves `path` as it was.
  static constexpr char kTempSuffix[] = ".download";
  static void Download(const std::string& url, const std::string& path,
                       std::function<void(bool)> done);
  // An http or https address with a host and no white space or control characters.
  static bool IsWebAddress(std::string_view text);
};

}  // namespace riposte
