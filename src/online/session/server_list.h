#pragma once
// Where the game servers are: the list fetched by an HTTP POST from one of the configured list
// addresses, its endpoints, the endpoint of the next attempt and its connection settings.
//
// The list answer is a JSON object: "host:port" → weight. Bounded: an answer over 64 KiB is
// refused whole; at most 64 endpoints are kept; a member whose host is empty, longer than 253
// bytes or not printable, or whose port lies outside 1-65535, is skipped with a log line; a port
// that is not a decimal integer makes the whole answer invalid. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "online/online_records.h"
#include "platform/engine/event.h"
#include "platform/realtime/realtime_client.h"

namespace riposte {

class HttpDownload;

// An answer the list cannot be read from.
class ServerListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerListProvider {
 public:
  // Posts the body to the address; `done` gets the success flag and the answer text, once.
  using Done = std::function<void(bool success, std::string text)>;
  using Poster = std::function<void(const std::string& url, const std::string& body, Done done)>;
  using AddressSource = std::function<std::optional<std::string>()>;

  // By default the content service's addresses and the game's HTTP download.
  ServerListProvider();
  ~ServerListProvider();
  ServerListProvider(const ServerListProvider&) = delete;
  ServerListProvider& operator=(const ServerListProvider&) = delete;

  // Fetches the list from the next list address. A request still running is replaced: its
  // answer, when it comes, is ignored. No address: journal event 6 and OnFailed.
  void Request();
  // The answer of the running request.
  void OnResponse(bool success, std::string_view text);
  bool IsRequesting() const { return running_ != 0; }

  // The endpoint for the next attempt, its attempts counted; null when none is usable.
  ServerEndpoint* NextServer();
  // The realtime client's settings for the next endpoint; none when there is no endpoint.
  std::optional<engine::realtime::ConnectionSettings> BuildConfigData();

  // The endpoints of the text in order. Throws ServerListError for an answer that is no JSON, is
  // too large, or holds a port that is not a decimal integer; a root other than an object gives
  // none.
  static std::vector<ServerEndpoint> Parse(std::string_view text);

  const std::vector<ServerEndpoint>& Endpoints() const { return endpoints_; }

  void add_OnLoaded(engine::Delegate<void()> handler) { onLoaded_.Add(std::move(handler)); }
  void remove_OnLoaded(const engine::Delegate<void()>& handler) { onLoaded_.Remove(handler); }
  void add_OnFailed(engine::Delegate<void()> handler) { onFailed_.Add(std::move(handler)); }
  void remove_OnFailed(const engine::Delegate<void()>& handler) { onFailed_.Remove(handler); }

  // Tests and tools: where the list comes from and how it is posted.
  void SetAddressSource(AddressSource source) { addresses_ = std::move(source); }
  void SetPoster(Poster poster) { poster_ = std::move(poster); }

 private:
  void Fail();

  std::vector<ServerEndpoint> endpoints_;
  engine::Event<> onLoaded_;
  engine::Event<> onFailed_;
  AddressSource addresses_;
  Poster poster_;
  std::shared_ptr<HttpDownload> download_;
  // The number of the running request; 0 when none runs.
  std::uint64_t running_ = 0;
  std::uint64_t next_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
