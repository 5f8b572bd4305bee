// The remote grants over the current profile and the device preference store; the web poster
// is installed by the services above (without one every post fails at once).
#include <algorithm>
#include <limits>

#include "data/preference_store.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/remote_grants.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

class ProfileGrantsHost : public RemoteGrantsHost {
 public:
  explicit ProfileGrantsHost(RemoteGrants::Poster poster) : poster_(std::move(poster)) {}
  bool HasProfile() override { return GameData::Profile() != nullptr; }
  std::string UserId() override { return engine::FormatInt(GameData::GetUserIndex()); }
  void Post(const std::string& url, const std::string& body,
            std::function<void(bool, const std::string&)> done) override {
    if (!poster_) {
      done(false, {});
      return;
    }
    poster_(url, body, std::move(done));
  }
  std::vector<int64_t> LoadKeptIds() override {
    std::vector<int64_t> ids;
    const std::string text = GameData::Prefs().Root().attribute(RemoteGrants::kKeptIdsKey).value();
    size_t start = 0;
    while (start <= text.size() && ids.size() < RemoteGrants::kMaxKeptIds) {
      const size_t comma = std::min(text.find(',', start), text.size());
      int64_t id = 0;
      // Entries that are no numbers are skipped.
      if (engine::TryParseInt64(std::string_view(text).substr(start, comma - start), engine::NumberStyles::Integer, id)) {
        ids.push_back(id);
      }
      start = comma + 1;
    }
    return ids;
  }
  void SaveKeptIds(const std::vector<int64_t>& ids) override {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + engine::FormatInt(ids[i]);
    PreferenceStore& prefs = GameData::Prefs();
    prefs.SetAttribute(RemoteGrants::kKeptIdsKey, text);
    // Kept before the confirmation goes out: a crash after it must not apply them again.
    prefs.RequestSave(true);
  }
  bool AddGems(int64_t amount, int reason) override {
    const bool ok = GameData::AddGems(amount, reason, false);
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
    if (!profile || amount > std::numeric_limits<int32_t>::max()) return false;
    profile->AddNamedCurrency(name, static_cast<int32_t>(amount));
    RequestProfileSave();
    return true;
  }
  void RefreshHub() override { RulesServices::Current().RefreshHub(); }

 private:
  static void RequestProfileSave() {
    if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  }
  RemoteGrants::Poster poster_;
};

}  // namespace

void RemoteGrants::InstallProfileHost(Poster poster) {
  SetHost(std::make_shared<ProfileGrantsHost>(std::move(poster)));
}

}  // namespace riposte
