#pragma once
// The small enciphered store of the device's player account: the login id, the last raid
// battle entered and three clan values. One per process, owned by GameData; loaded on the
// first getter or setter, saved (crash-safe, signed) after each setter and with every profile
// save. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class UserStorage {
 public:
  UserStorage();

  // Runs once per process (the flag is set before the file is read).
  void Load();
  bool IsLoaded() const { return loaded_; }
  // Nothing before the first load; false when the write failed (the old file stays; errno
  // and error say why).
  bool Save(std::string* error = nullptr);

  std::optional<std::string> GetUserId();
  // The raid battle the player left last: a 64-bit id in decimal text (files of 32-bit ids read
  // the same); 0 for none.
  std::int64_t GetLastRaidBattleId();
  std::int64_t GetLastLeftRaidBattleId() { return GetLastRaidBattleId(); }
  std::string GetClanName();
  std::int32_t GetClanRole();
  bool GetClanFlag();

  void SetUserId(std::string_view id);
  void SetLastRaidBattleId(std::int64_t id);
  void SetLastLeftRaidBattleId(std::int64_t id) { SetLastRaidBattleId(id); }
  void SetClanName(std::string_view name);
  void SetClanRole(std::int32_t role);
  void SetClanFlag(bool flag);

  // Finds or adds the root attribute and sets its text.
  void SetValue(const char* name, std::string_view text);

  // The stored bytes deciphered; nothing for none, an empty text on nothing to decipher.
  static std::optional<std::string> DecodeText(const std::vector<std::uint8_t>& bytes);
  static std::string EncodeText(std::string_view text);
  // The device identifier, else a new random GUID.
  static std::string NewUserId();
  // The device id when there is one, else a new lower-case version 4 GUID.
  static std::string NewUserIdFor(std::string_view deviceId);

  const std::string& FilePath() const { return path_; }
  pugi::xml_node Root() const { return root_; }

 public:
  // typed values and the developer switch (user_storage_values.cpp). A bool is written as
  // "True"/"False", a number as invariant decimal text, a text as it is.
  template <class T>
  void SetValue(const char* name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      SetValue(name, std::string_view(value ? kTrueText : kFalseText));
    } else if constexpr (std::is_integral_v<T>) {
      SetValue(name, std::string_view(FormatInteger(static_cast<std::int64_t>(value))));
    } else {
      SetValue(name, std::string_view(value));
    }
  }
  static constexpr const char* kTrueText = "True";
  static constexpr const char* kFalseText = "False";
  // Developer tools only (test medals); false when absent.
  bool GetDeveloperSwitch();
  void SetDeveloperSwitch(bool on);
  static constexpr const char* kDeveloperSwitchAttribute = "developer";

 private:
  static std::string FormatInteger(std::int64_t value);
  void CreateDocument();

  std::string path_;
  pugi::xml_document document_;
  pugi::xml_node root_;
  bool loaded_ = false;
};

}  // namespace riposte
