#pragma once
// Gems and currencies granted outside the game server: a web service keeps each user's pending
// grants; they are fetched, applied once each, shown, and confirmed. The ids of applied grants
// are kept with the profile that holds what they credited (saved in the same write), those not
// yet confirmed apart: a grant that comes twice, after a restart or after its confirmation, is
// applied once. A grant that cannot be applied is neither kept nor confirmed. Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

// One grant of an answer.
struct RemoteGrant {
  int64_t id = 0;
  std::string name;
  std::string target;
  int64_t amount = 0;
};

// The kept ids: those applied (oldest first, the oldest dropped past the bound) and, among
// them, those the service has not confirmed yet.
struct KeptGrantIds {
  std::vector<int64_t> unconfirmed;
  std::vector<int64_t> applied;
};

// What the grants need of the folders around them; the game installs its own. Post must answer
// exactly once (success and text, or failure), also when offline or timed out.
class RemoteGrantsHost {
 public:
  virtual ~RemoteGrantsHost() = default;
  virtual bool HasProfile() { return false; }
  virtual std::string UserId() { return {}; }
  // The JSON body to the address; certificate checks are the poster's.
  virtual void Post(const std::string& url, const std::string& body,
                    std::function<void(bool ok, const std::string& text)> done) {
    (void)url, (void)body;
    done(false, {});
  }
  // The check for pending grants and the acknowledgement of the joined ids; by default their
  // JSON bodies go through Post.
  virtual void Query(const std::string& url, const std::string& body,
                     std::function<void(bool ok, const std::string& text)> done) {
    Post(url, body, std::move(done));
  }
  virtual void Acknowledge(const std::string& url, const std::string& body, const std::string& ids,
                           std::function<void(bool ok, const std::string& text)> done) {
    (void)ids;
    Post(url, body, std::move(done));
  }
  virtual KeptGrantIds LoadKeptIds() { return {}; }
  // Saved at once, together with the balances the grants credited; false when the save failed
  // (nothing is confirmed then).
  virtual bool SaveKeptIds(const KeptGrantIds& ids) { (void)ids; return false; }
  // Checked additions: false (nothing changed) when the balance would leave its range.
  virtual bool AddGems(int64_t amount, int reason) { (void)amount, (void)reason; return false; }
  virtual bool AddCoins(int64_t amount) { (void)amount; return false; }
  virtual bool AddNamedCurrency(const std::string& name, int64_t amount) { (void)name, (void)amount; return false; }
  virtual void AddGrantedGems(int64_t amount) { (void)amount; }
  virtual void ShowMessage(const std::string& title, const std::string& body) { (void)title, (void)body; }
  virtual void RefreshHub() {}
};

struct RemoteGrantsSettings {
  // The service's base address; only http and https addresses are used.
  std::string baseAddress;
  // Amounts above it are not applied (their ids are kept and confirmed all the same).
  int64_t maxAmount = 100000;
};

class RemoteGrants {
 public:
  // An answer is outside input: bounded before it is parsed and walked.
  static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
  static constexpr std::size_t kMaxGrants = 1000;
  static constexpr std::size_t kMaxKeptIds = 10000;
  // How many applied ids are remembered past their confirmation.
  static constexpr std::size_t kMaxAppliedIds = 2000;
  static constexpr int kReasonGrantTotal = 9;
  static constexpr int kReasonSingleGrant = 13;

  // Grant texts.
  static constexpr const char* kPlayerTarget = "player";
  static constexpr const char* kTotalTarget = "total";
  static constexpr const char* kGemsName = "gems";
  static constexpr const char* kCoinsName = "coins";
  static constexpr const char* kBonusGemsName = "bonusGems";
  static constexpr const char* kQueryPath = "/grants/pending";
  static constexpr const char* kConfirmPath = "/grants/confirm";
  static constexpr const char* kKeptIdsKey = "grantIds";

  static RemoteGrants& Instance();
  static void ResetForTests();

  void SetHost(std::shared_ptr<RemoteGrantsHost> host);
  // The host over the current profile and the preference store, posting through the poster;
  // `granted` hears the gems credited to the total.
  using Poster = std::function<void(const std::string& url, const std::string& body,
                                    std::function<void(bool ok, const std::string& text)> done)>;
  // The back office's own senders for the check and the acknowledgement (each answers once);
  // without them both go through the poster.
  struct Senders {
    std::function<void(const std::string& url, std::function<void(bool ok, const std::string& text)> done)> query;
    std::function<void(const std::string& url, const std::string& ids,
                       std::function<void(bool ok, const std::string& text)> done)>
        acknowledge;
  };
  void InstallProfileHost(Poster poster, std::function<void(int64_t)> granted = {}, Senders senders = {});
  void SetSettings(RemoteGrantsSettings settings) { settings_ = std::move(settings); }
  const RemoteGrantsSettings& GetSettings() const { return settings_; }

  // Posts the query; false when nothing was posted (no usable address, a request running).
  bool Request();
  void OnGrants(bool ok, const std::string& text);
  // Posts the kept ids; false when there are none or a request runs.
  bool Confirm();
  void OnConfirmed(bool ok, const std::string& text);

  bool IsBusy() const { return busy_; }
  // The grants of an answer: false (nothing) unless the text is one JSON array within bounds;
  // elements that are not objects with a numeric id are skipped.
  static bool ParseGrants(std::string_view text, std::vector<RemoteGrant>& grants);
  // The ids of a confirmation answer (an array of numbers); false otherwise.
  static bool ParseIds(std::string_view text, std::vector<int64_t>& ids);
  // The kept ids as stored: "applied;unconfirmed", each a comma list. A text without the
  // semicolon is an older store's list of applied ids none of which is confirmed. Entries that
  // are no numbers are skipped; each list is cut at its bound.
  static KeptGrantIds ParseKeptIds(std::string_view text);
  static std::string FormatKeptIds(const KeptGrantIds& ids);
  // True when the address is http or https with a host.
  static bool IsUsableAddress(std::string_view address);
  // Applies one grant by its target and name; false when it matched no rule or failed.
  bool ApplyGrant(const RemoteGrant& grant);

 private:
  // Credits the grants to the total together; false (nothing credited) when it failed.
  bool ShowTotal(const std::vector<RemoteGrant>& fresh);

  std::shared_ptr<RemoteGrantsHost> host_ = std::make_shared<RemoteGrantsHost>();
  RemoteGrantsSettings settings_;
  bool busy_ = false;
  // Bumped by ResetForTests and SetHost: an answer of an earlier session is ignored.
  uint64_t session_ = 0;
  // Answers that come after this object is gone are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
