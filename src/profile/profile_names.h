#pragma once
// The names of the user files and of the attributes and elements of the save tree that more
// than one reader or writer uses. Shared by the profile code, its tests and assets/.
#include <string_view>

namespace riposte::profile_names {

// Files in the user folder.
inline constexpr std::string_view kUserFile = "user_data.xml";
inline constexpr std::string_view kBackupFile = "user_data_backup.xml";
inline constexpr std::string_view kUserStorageFile = "user_storage.dat";
inline constexpr std::string_view kThirdFile = "user_extra.xml";
// Set aside beside a damaged file.
inline constexpr std::string_view kCorruptSuffix = ".corrupt";

// The built-in documents (assets/data/).
inline constexpr std::string_view kInitialUserDocument = "data/initial_user.xml";
inline constexpr std::string_view kUserTemplate = "data/user_template.xml";

// The user data document.
inline constexpr const char* kRoot = "UserData";
inline constexpr const char* kGroupAttribute = "group";
inline constexpr const char* kLaunchCounter = "LaunchCounter";
inline constexpr const char* kValueAttribute = "value";
inline constexpr const char* kUserList = "UserList";
inline constexpr const char* kUser = "User";
// The user slot a User element belongs to (chosen by the settings' current user).
inline constexpr const char* kSlotAttribute = "index";
inline constexpr const char* kActiveAttribute = "active";
inline constexpr const char* kUserOptions = "UserOptions";

// Attributes every user element carries.
inline constexpr const char* kIdAttribute = "id";
// The profile's own random number; the user slot is kSlotAttribute.
inline constexpr const char* kUserIndexAttribute = "uid";
inline constexpr const char* kSpendTotalAttribute = "spent";
inline constexpr const char* kPurchaseCountAttribute = "purchases";
inline constexpr const char* kPurchaseStatAttribute = "purchaseStat";
inline constexpr const char* kVideoAdViewsAttribute = "videoViews";
inline constexpr const char* kNewCurrencyAttribute = "newCurrency";

// The two texts boolean attributes are written with (the XML readers read both back).
inline constexpr const char* kTrueText = "True";
inline constexpr const char* kFalseText = "False";

// The user storage document.
inline constexpr const char* kStorageRoot = "UserStorage";
inline constexpr const char* kStorageUserId = "userId";
inline constexpr const char* kStorageRaidBattle = "lastRaidBattle";
inline constexpr const char* kStorageClanName = "clanName";
inline constexpr const char* kStorageClanRole = "clanRole";
inline constexpr const char* kStorageClanFlag = "clanFlag";

// Folders under the engine's persistent path.
inline constexpr std::string_view kOldFolder = "Documents";

// The older user data layout that a move from an older folder rewrites: its users sat in a
// `Users` list, and the document had no launch counter and no mark of the conversion. Markers
// are found ignoring case.
inline constexpr std::string_view kOldLayoutMarker = "<Users";
inline constexpr std::string_view kCurrentLayoutMarkerA = "<UserList";
inline constexpr std::string_view kCurrentLayoutMarkerB = "<LaunchCounter";
inline constexpr std::string_view kOldListOpen = "<Users";
inline constexpr std::string_view kNewListOpen = "<UserList";
inline constexpr std::string_view kOldListClose = "</Users>";
inline constexpr std::string_view kNewListClose = "</UserList>";
// Goes where the old list began, so the counter precedes the list as in the current layout.
inline constexpr std::string_view kInsertedCounter = "<LaunchCounter value=\"0\" />";
// The root's version attribute; the conversion mark goes right after its leading space.
inline constexpr std::string_view kConversionAnchor = " version=\"1\"";
inline constexpr std::string_view kInsertedMark = "converted=\"True\" ";

}  // namespace riposte::profile_names
