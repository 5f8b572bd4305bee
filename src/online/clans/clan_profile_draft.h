#pragma once
// The editable clan name and profile behind the create-clan and clan profile windows: the form
// edits it field by field, it answers the name's validation code, and it sends either the new
// clan or the own clan's changed profile. The profile is the draft's own copy: nothing the
// player types reaches a cached clan before the server answers. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/clans/clan_form_rules.h"
#include "online/session/request_result.h"
#include "protocol/clan_messages.h"

namespace riposte {

class ClanProfileDraft {
 public:
  // Validation codes of the name.
  static constexpr int kValid = ClanFormRules::kValid;
  static constexpr int kDisallowedCharacter = ClanFormRules::kDisallowedCharacter;
  static constexpr int kTooShort = ClanFormRules::kTooShort;
  static constexpr int kEmpty = ClanFormRules::kEmpty;

  using Callback = std::function<void(const RequestResult&)>;
  // What the draft sends through; the default is the online services' clan manager.
  struct Sources {
    std::function<std::int32_t(const protocol::ClanCreateRequest&, Callback)> create;
    std::function<std::int32_t(const protocol::ClanProfile&, Callback)> save;
  };

  // A copy of the profile; none gives the default profile (free to join, rating 0, empty texts).
  explicit ClanProfileDraft(const protocol::ClanProfile* profile = nullptr);
  void SetSources(Sources sources) { sources_ = std::move(sources); }

  void ResetProfile();
  const std::shared_ptr<protocol::ClanProfile>& get_Profile() const { return profile_; }
  // Takes a copy; null gives the default profile.
  void set_Profile(const protocol::ClanProfile* profile);

  int SetDescription(const std::string& text);
  void SetIcon(const std::string& icon);
  void SetJoinType(int joinType);
  int SetRatingToJoin(std::int32_t rating);
  // Stores the name as given and answers its code.
  int SetName(const std::string& name);
  // The stored name without surrounding white space.
  std::string get_Name() const;
  const std::string& StoredName() const { return name_; }

  int ValidateName() const;
  int ValidateDescription() const { return kValid; }
  int ValidateRatingToJoin() const { return kValid; }

  // An invalid name answers its code and sends nothing; else the request id (or -1).
  std::int64_t Create(Callback callback);
  // The profile for the own clan; the request id (or -1).
  std::int32_t Save(Callback callback);

 private:
  static std::shared_ptr<protocol::ClanProfile> DefaultProfile();
  std::shared_ptr<protocol::ClanProfile> profile_;
  std::string name_;
  Sources sources_;
};

}  // namespace riposte
