// The remote grants over the current profile and the device preference store; the web poster
// is installed by the services above (without one every post fails at once).
#include <algorithm>
#include <exception>
#include <limits>

#include "data/preference_store.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/remote_grants.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

// Keeps nothing about the grants itself: the calls that need the profile ask GameData for it
// afresh and carry on without one, so a profile may appear, change or go away between two calls.
// The callables are fixed at construction, and any of them may be empty.
class ProfileGrantsHost : public RemoteGrantsHost {
 public:
  ProfileGrantsHost(RemoteGrants::Poster poster, std::function<void(int64_t)> granted, RemoteGrants::Senders senders)
      : poster_(std::move(poster)), granted_(std::move(granted)), senders_(std::move(senders)) {}
  bool HasProfile() override { return GameData::Profile() != nullptr; }
  // The service keeps grants by the user id the game server knows; the slot number is only
  // this device's.
  std::string UserId() override {
    // The empty string is the answer both when there is no game data and when it holds no user id,
    // so a caller cannot tell the two apart.
    return GameData::Exists() ? GameData::Instance().GetUserId().value_or(std::string()) : std::string();
  }
  void Post(const std::string& url, const std::string& body,
            std::function<void(bool, const std::string&)> done) override {
    // Here the callback runs inside this call, before Post returns, with failure and an empty
    // answer. Callers must not count on it coming later.
    if (!poster_) {
      done(false, {});
      return;
    }
    poster_(url, body, std::move(done));
  }
  void Query(const std::string& url, const std::string& body,
             std::function<void(bool, const std::string&)> done) override {
    // The query sender gets only the address and the body is dropped. Without that sender the
    // request becomes a normal post with the body, which fails at once if there is no poster
    // either.
    if (!senders_.query) return Post(url, body, std::move(done));
    senders_.query(url, std::move(done));
  }
  void Acknowledge(const std::string& url, const std::string& body, const std::string& ids,
                   std::function<void(bool, const std::string&)> done) override {
    // The acknowledge sender takes the bare ids in place of the body, while the fallback posts the
    // body and leaves the ids argument unused. The caller therefore has to fill in both.
    if (!senders_.acknowledge) return Post(url, body, std::move(done));
    senders_.acknowledge(url, ids, std::move(done));
  }
  KeptGrantIds LoadKeptIds() override {
    const auto& profile = GameData::Profile();
    if (!profile) return {};
    // The test is whether the attribute exists, not whether it has text. Once SaveKeptIds has
    // created it, even an empty list on the profile wins and the device's preferences are no
    // longer read.
    const pugi::xml_attribute own = profile->element().attribute(RemoteGrants::kKeptIdsKey);
    // An older build kept them in the device's preferences.
    const std::string text = own ? own.value() : GameData::Prefs().Root().attribute(RemoteGrants::kKeptIdsKey).value();
    return RemoteGrants::ParseKeptIds(text);
  }
  // True means the profile was clean after the save; no profile, an exception or any other state
  // gives false. The ids are set on the element before the write, so after a failure they are
  // still there in memory.
  bool SaveKeptIds(const KeptGrantIds& ids) override {
    const auto& profile = GameData::Profile();
    if (!profile) return false;
    pugi::xml_node element = profile->element();
    pugi::xml_attribute attribute = element.attribute(RemoteGrants::kKeptIdsKey);
    if (!attribute) attribute = element.append_attribute(RemoteGrants::kKeptIdsKey);
    attribute.set_value(RemoteGrants::FormatKeptIds(ids).c_str());
    // One write holds the ids and the balances they credited, before a confirmation goes out.
    try {
      profile->RequestSave(true);
    } catch (const std::exception& e) {
      Log::Error(std::string("The profile with the applied grants could not be saved: ") + e.what());
      return false;
    }
    return profile->GetState() == StoredData::kClean;
  }
  bool AddGems(int64_t amount, int reason) override {
    const bool ok = GameData::AddGems(amount, reason, false);
    // The save is asked for only once the amount was accepted. The result tells whether the gems
    // were credited, not whether they reached storage; SaveKeptIds is the call that checks that.
    if (ok) RequestProfileSave();
    return ok;
  }
  bool AddCoins(int64_t amount) override {
    const bool ok = GameData::AddCoins(amount);
    if (ok) RequestProfileSave();
    return ok;
  }
  bool AddNamedCurrency(const std::string& name, int64_t amount) override {
    const auto& profile = GameData::Profile();
    // The profile takes a 32-bit amount, so anything above 2147483647 is refused whole. Without
    // this test the cast would turn 2147483648 into a negative amount.
    if (!profile || amount > std::numeric_limits<int32_t>::max()) return false;
    profile->AddNamedCurrency(name, static_cast<int32_t>(amount));
    RequestProfileSave();
    return true;
  }
  // Credits nothing: it only hands the amount to the callback given at installation, if there is
  // one.
  void AddGrantedGems(int64_t amount) override {
    if (granted_) granted_(amount);
  }
  void ShowMessage(const std::string& title, const std::string& body) override {
    RulesServices::Current().ShowMessageBox(title, body);
  }
  void RefreshHub() override { RulesServices::Current().RefreshHub(); }

 private:
  static void RequestProfileSave() {
    if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  }
  RemoteGrants::Poster poster_;
  std::function<void(int64_t)> granted_;
  RemoteGrants::Senders senders_;
};

}  // namespace

void RemoteGrants::InstallProfileHost(Poster poster, std::function<void(int64_t)> granted, Senders senders) {
  // Each call builds a new host from its arguments alone, so a callable left empty here is not
  // taken over from an earlier installation.
  SetHost(std::make_shared<ProfileGrantsHost>(std::move(poster), std::move(granted), std::move(senders)));
}

}  // namespace riposte
