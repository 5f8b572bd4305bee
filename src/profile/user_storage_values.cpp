/*
 * Gives user storage its integer text and its developer switch, which is kept as an attribute of
 * the storage root.
 */
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "profile/profile_names.h"
#include "profile/user_storage.h"

namespace riposte {

static_assert(std::string_view(UserStorage::kTrueText) == profile_names::kTrueText);
static_assert(std::string_view(UserStorage::kFalseText) == profile_names::kFalseText);

std::string UserStorage::FormatInteger(std::int64_t value) { return engine::FormatInt(value); }

bool UserStorage::GetDeveloperSwitch() {
  // root_ is read directly below, so the storage is loaded first; false is the fallback for the
  // switch.
  Load();
  return XmlUtils::ParseBool(root_.attribute(kDeveloperSwitchAttribute), false);
}

void UserStorage::SetDeveloperSwitch(bool on) { SetValue(kDeveloperSwitchAttribute, on); }

}  // namespace riposte
