/*
 * Holds an editable clan name and profile, and sends them as a new clan or as a changed profile.
 * The setters write into profile_, which is filled from construction on and so is used without a
 * null check. Requests go through sources_ where a function is set there, else through the current
 * clan manager.
 */
#include "online/clans/clan_profile_draft.h"

#include "foundation/text/string_utils.h"
#include "online/clans/clan_form_rules.h"
#include "online/clans/clan_manager.h"

namespace riposte {
namespace {

std::int32_t SendCreate(const protocol::ClanCreateRequest& request, ClanProfileDraft::Callback callback) {
  const auto clans = ClanManager::Current();
  // Without a manager the answer is -1 and the callback is not run.
  return clans ? clans->CreateClan(request, std::move(callback)) : -1;
}

std::int32_t SendSave(const protocol::ClanProfile& profile, ClanProfileDraft::Callback callback) {
  const auto clans = ClanManager::Current();
  return clans ? clans->UpdateProfile(profile, std::move(callback)) : -1;
}

}  // namespace

ClanProfileDraft::ClanProfileDraft(const protocol::ClanProfile* profile) { set_Profile(profile); }

std::shared_ptr<protocol::ClanProfile> ClanProfileDraft::DefaultProfile() {
  auto profile = std::make_shared<protocol::ClanProfile>();
  profile->set_description(std::string());
  profile->set_icon(std::string());
  profile->set_rating_to_join(0);
  profile->set_join_type(protocol::ClanJoinType::FREE);
  return profile;
}

// The name stays. A new profile object replaces the old one, so a pointer taken earlier from
// get_Profile no longer follows the edits.
void ClanProfileDraft::ResetProfile() {
  const auto fresh = DefaultProfile();
  profile_ = std::make_shared<protocol::ClanProfile>();
  SetDescription(fresh->get_description().value_or(""));
  SetIcon(fresh->get_icon().value_or(""));
  SetJoinType(static_cast<int>(fresh->get_join_type()));
  SetRatingToJoin(fresh->get_rating_to_join());
}

void ClanProfileDraft::set_Profile(const protocol::ClanProfile* profile) {
  profile_ = profile ? std::make_shared<protocol::ClanProfile>(*profile) : DefaultProfile();
}

int ClanProfileDraft::SetDescription(const std::string& text) {
  profile_->set_description(text);
  return kValid;
}

void ClanProfileDraft::SetIcon(const std::string& icon) { profile_->set_icon(icon); }

void ClanProfileDraft::SetJoinType(int joinType) {
  // The number is cast without a range check; the caller passes a ClanJoinType value.
  profile_->set_join_type(static_cast<protocol::ClanJoinType>(joinType));
}

int ClanProfileDraft::SetRatingToJoin(std::int32_t rating) {
  profile_->set_rating_to_join(rating);
  return kValid;
}

int ClanProfileDraft::SetName(const std::string& name) {
  // Stored even when invalid, so the code returned here and a later Create judge the same text.
  name_ = name;
  return ValidateName();
}

std::string ClanProfileDraft::get_Name() const {
  std::string trimmed = name_;
  return StringUtils::TrimInPlace(trimmed);
}

// The trimmed name: a name of spaces only is empty, never three valid characters.
int ClanProfileDraft::ValidateName() const { return ClanFormRules::NameCode(name_); }

std::int64_t ClanProfileDraft::Create(Callback callback) {
  const int code = ValidateName();
  // The callback is dropped here: a bad name is reported by the return value alone.
  if (code != kValid) return code;
  protocol::ClanCreateRequest request;
  request.set_name(name_);
  // A copy, so edits made after sending do not change the request.
  request.set_profile(std::make_shared<protocol::ClanProfile>(*profile_));
  return sources_.create ? sources_.create(request, std::move(callback)) : SendCreate(request, std::move(callback));
}

std::int32_t ClanProfileDraft::Save(Callback callback) {
  return sources_.save ? sources_.save(*profile_, std::move(callback)) : SendSave(*profile_, std::move(callback));
}

}  // namespace riposte
