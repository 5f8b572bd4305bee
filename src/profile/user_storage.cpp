/*
 * Keeps a handful of account values as attributes of one XML root, in an enciphered and signed
 * file. Getters and setters call Load first, which does its work once: it reads, deciphers and
 * parses the file, or starts a new document, and makes sure there is a user id. Setters pass
 * through SetValue, which changes the attribute and writes the whole file again through Save.
 * root_ is a handle into document_, so the two must be replaced together.
 */
#include "profile/user_storage.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "device/device_info.h"
#include "foundation/crypto/crypto_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/saved_file_read.h"
#include "storage/signed_save.h"
#include "storage/xml_text.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

// The largest user storage file read; a real one is a few hundred bytes.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// Fills the text from the right with the lowest digits of v, keeping leading zeros and dropping
// higher bits: 0x2f with 4 digits gives "002f".
std::string Hex4(std::uint32_t v, int digits) {
  static const char* kDigits = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[v & 15u];
    v >>= 4;
  }
  return out;
}

}  // namespace

UserStorage::UserStorage() {
  Log::Info("User storage created");
}

std::optional<std::string> UserStorage::DecodeText(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  try {
    std::vector<std::uint8_t> copy = bytes;
    // RC4 combines the bytes with a key stream by exclusive or, so the call that enciphers also
    // deciphers. It works in place, hence the copy. Damaged input gives other characters rather
    // than an error, which Load notices when parsing.
    CryptoUtils::Rc4(std::span<std::uint8_t>(copy));
    return std::string(copy.begin(), copy.end());
  } catch (const std::exception& e) {
    Log::Error("The user storage could not be deciphered");
    Log::Exception(e);
    return std::nullopt;
  }
}

std::string UserStorage::EncodeText(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  CryptoUtils::Rc4(std::span<std::uint8_t>(bytes));
  // The result may hold zero bytes, so its length must come from the string and not from a
  // terminator.
  return std::string(bytes.begin(), bytes.end());
}

std::string UserStorage::NewUserId() { return NewUserIdFor(DeviceInfo::GetDeviceId()); }

std::string UserStorage::NewUserIdFor(std::string_view deviceId) {
  if (!deviceId.empty()) return std::string(deviceId);
  std::random_device device;
  std::uint32_t a = device(), b = device(), c = device(), d = device();
  b = (b & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  c = (c & 0x3FFFFFFFu) | 0x80000000u;  // variant 1
  // Groups of 8, 4, 4, 4 and 12 digits. A b of 0x12345678 has become 0x12344678 and gives
  // "1234-4678"; the last group joins the low half of c with d.
  return Hex4(a, 8) + "-" + Hex4(b >> 16, 4) + "-" + Hex4(b & 0xFFFFu, 4) + "-" + Hex4(c >> 16, 4) +
         "-" + Hex4(c & 0xFFFFu, 4) + Hex4(d, 8);
}

void UserStorage::CreateDocument() {
  Log::Info("A new user storage is created");
  // The reset frees the old nodes, so root_ is set anew at once. The attributes start empty, which
  // makes GetUserId report no id and Load supply one.
  document_.reset();
  root_ = document_.append_child(profile_n::kStorageRoot);
  for (const char* name :
       {profile_n::kStorageUserId, profile_n::kStorageRaidBattle, profile_n::kStorageClanName,
        profile_n::kStorageClanRole, profile_n::kStorageClanFlag}) {
    root_.append_attribute(name).set_value("");
  }
}

void UserStorage::Load() {
  if (loaded_) return;
  Log::Info("User storage load");
  if (!DataFolder::IsReady()) Log::Error("The user storage is read before the data folder is ready");
  // Set before any work because GetUserId and SetUserId at the end call Load again, which would
  // otherwise recurse without end. Save also refuses to write until it is set.
  loaded_ = true;
  path_ = GameData::GetUserStorageFilePath();
  // Has to run before the read, so that the read sees the file as this call leaves it.
  SignedSave::FinishInterrupted(path_, kMaxFileBytes);
  // A file that cannot be read stops the start-up (nothing is renamed or made); a link is set
  // aside and reads as no file.
  const SavedFileRead read = ReadSavedFile(path_, kMaxFileBytes);
  const bool exists = read.present();
  Log::Info(exists ? "User storage file found" : "No user storage file");

  std::optional<std::string> text;
  bool verified = true;
  // text stays unset here, so the load ends with a new document.
  if (read.status == SavedFileRead::Status::TooLarge) {
    Log::Error("The user storage file is too large to be read");
  } else if (exists) {
    text = DecodeText(std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()));
    CheckSignatureReadable(path_);
    // A wrong signature is registered as damage; the content is still used.
    verified = LocalStorage::VerifyFile(path_);
  }
  bool parsed = false;
  if (text && !text->empty()) {
    auto document = XmlUtils::LoadText(*text, true, false);
    // The root is an element: a declaration or instruction of the same name holds no values.
    const auto isRoot = [](pugi::xml_node n) {
      return n.type() == pugi::node_element && std::strcmp(n.name(), profile_n::kStorageRoot) == 0;
    };
    if (document && document->find_child(isRoot)) {
      // The reset copies the tree. The root is then looked up in the copy, since a node of the
      // local document would dangle once that goes out of scope.
      document_.reset(*document);
      root_ = document_.find_child(isRoot);
      parsed = true;
      // Used as read though its signature failed (a lost keychain's key): signed with this home's
      // key now, as the profile's next save may leave the unchanged file alone.
      if (!verified) {
        // A failure to sign is only logged; the values just read stay in use.
        try {
          LocalStorage::SignFile(path_, false);
          Log::Info("The user storage is signed with this home's key");
        } catch (const std::exception& e) {
          Log::Warning(std::string("The user storage could not be signed anew: ") + e.what());
        }
      }
    } else {
      Log::Error("The user storage file is damaged; a new one is started");
    }
  }
  if (!parsed) {
    // Kept aside for the support report, never deleted nor replaced.
    if (exists) SetAsideSavedFile(path_);
    CreateDocument();
  }
  // An id is missing in a new document and can be missing in a file that was read. SetUserId
  // saves, so a new store reaches the disk during the load, and an existing file must have been
  // set aside from the same path before this point.
  const auto id = GetUserId();
  if (!id || id->empty()) SetUserId(NewUserId());
}

bool UserStorage::Save(std::string* error) {
  if (!loaded_) return false;
  const std::string bytes = EncodeText(XmlText::Serialize(document_));
  std::string reason;
  if (SignedSave::Write(path_, bytes, false, &reason)) return true;
  // Kept because logging may change errno, and put back so that the caller sees the write's own
  // error.
  const int err = errno;
  Log::Error(reason);
  if (error) *error = reason;
  errno = err;
  return false;
}

std::optional<std::string> UserStorage::GetUserId() {
  Load();
  auto attribute = root_.attribute(profile_n::kStorageUserId);
  // A missing attribute has an empty value in pugixml, never a null one, so missing and empty both
  // give no id.
  if (!attribute || !*attribute.value()) return std::nullopt;
  return std::string(attribute.value());
}
std::int64_t UserStorage::GetLastRaidBattleId() {
  Load();
  return XmlUtils::GetLong(root_.attribute(profile_n::kStorageRaidBattle), 0);
}
std::string UserStorage::GetClanName() {
  Load();
  return XmlUtils::GetString(root_.attribute(profile_n::kStorageClanName));
}
std::int32_t UserStorage::GetClanRole() {
  Load();
  // The fallback passed is 4, not 0 as for the raid battle.
  return XmlUtils::GetInt(root_.attribute(profile_n::kStorageClanRole), 4);
}
bool UserStorage::GetClanFlag() {
  Load();
  return XmlUtils::ParseBool(root_.attribute(profile_n::kStorageClanFlag), false);
}

// The load comes first because root_ is an empty handle before it. If the write fails, Save logs
// it and the new value stays in the document, to go out with the next save.
void UserStorage::SetValue(const char* name, std::string_view text) {
  Load();
  // A string_view need not end in a zero, so the text is copied to get a terminated one.
  XmlExt::GetOrAddAttribute(root_, name).set_value(std::string(text).c_str());
  Save();
}

void UserStorage::SetUserId(std::string_view id) {
  Log::Info("The login id changed");  // the id itself is never logged
  SetValue(profile_n::kStorageUserId, id);
}
void UserStorage::SetLastRaidBattleId(std::int64_t id) {
  // The number's std::string selects the header's template, whose last branch hands it to the text
  // overload above.
  SetValue(profile_n::kStorageRaidBattle, FormatInteger(id));
}
// Each setter writes the file once, so changing all three clan values means three writes.
void UserStorage::SetClanName(std::string_view name) {
  SetValue(profile_n::kStorageClanName, name);
}
void UserStorage::SetClanRole(std::int32_t role) {
  SetValue(profile_n::kStorageClanRole, engine::FormatInt(role));
}
void UserStorage::SetClanFlag(bool flag) {
  SetValue(profile_n::kStorageClanFlag, flag ? profile_n::kTrueText : profile_n::kFalseText);
}

}  // namespace riposte
