#pragma once
// Window 33: a clan's profile in the profile form, editable in the parts the local player's
// role permits (description, icon, join type, rating to join); the name never is. It is the
// create-clan window without the price, with the save caption, saving instead of creating. The
// draft edits a copy of the clan's profile: closing without saving changes nothing that other
// views show. Losing the last profile permission closes it with 0; a record other than a clan
// is logged and closes it with 0. Main thread.
#include <any>
#include <memory>
#include <string_view>

#include "online/clans/clan_permissions.h"
#include "online/clans/create_clan_window.h"

namespace riposte {

class ClanProfileWindow : public CreateClanWindow {
 public:
  static constexpr int kWindowId = 33;
  static constexpr const char* kTypeName = "ClanProfileWindow";
  static constexpr const char* kSaveAlias = "clan.profile.save";
  static constexpr const char* kProfileTitleAlias = "clan.profile.title";
  static constexpr const char* kNotAClanError = "Clan profile window: the record is no clan";
  // The permission keys of the four editable parts.
  static constexpr std::string_view kDescriptionPermission = ClanPermissions::kEditDescription;
  static constexpr std::string_view kIconPermission = ClanPermissions::kEditIcon;
  static constexpr std::string_view kJoinTypePermission = ClanPermissions::kEditJoinType;
  static constexpr std::string_view kRatingPermission = ClanPermissions::kEditRating;

  void OpenFromArgs(const std::any& args) override;
  bool ShowsPrice() const override { return false; }
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  void Confirm() override { Save(); }
  void Save();
  void ApplyPermissions(const protocol::Clan* clan);
  const std::shared_ptr<const protocol::Clan>& ShownClan() const { return clan_; }
  std::string DumpState() const override;

 protected:
  void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) override;

 private:
  std::shared_ptr<const protocol::Clan> clan_;
};

}  // namespace riposte
