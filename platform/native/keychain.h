#pragma once
// Stand-in for the keychain plug-in: generic-password items kept in a small JSON file outside
// the application's data folder (by default <home>/keychain.json), so they survive a wipe of
// the persistent data as the device's keychain does.
//
// Items are keyed by service and account. RefuseWrites makes every add fail silently, as a
// keychain that is locked or full does. Main thread.
#include <optional>
#include <string>
#include <vector>

namespace native {

class KeychainStore {
 public:
  static std::optional<std::string> Find(const std::string& service, const std::string& account);
  // False when writes are refused or the file cannot be written.
  // A file that is there but cannot be read (a folder, no permission, an I/O error) is not
  // damage: it is left as it is, Find finds nothing in it and Add and Remove write nothing.
  static bool Add(const std::string& service, const std::string& account, const std::string& value);
  struct Item {
    std::string service, account, value;
  };
  // Several new items in one write, all or none: false as Add is, or when one is there already.
  static bool AddAll(const std::vector<Item>& items);
  static void Remove(const std::string& service, const std::string& account);
  // Why the store file is there but cannot be read ("could not read FILE (error)"); empty when
  // it is missing or readable. A game stops its start here rather than make another device id.
  static std::string ReadError();
  // What the process's first look at the file found wrong: "was missing", "was a link, set
  // aside as ..." or "could not be read, set aside as ..."; empty when it held its items.
  static std::string LostWhy();

  // Empty: EngineSettings' home folder + "/keychain.json".
  static void SetStoreFile(std::string path);
  static std::string storeFile();
  static void SetRefuseWrites(bool refuse);
  static bool refusesWrites();
  // Whether the platform has a keychain at all (the headless store has one unless told otherwise);
  // the store itself works either way.
  static void SetSupported(bool supported);
  static bool supported();

  // Back to the default file, writes allowed; the file itself is left alone.
  static void ResetForTests();
};

// Uppercase hyphenated random UUID (8-4-4-4-12 hexadecimal digits, version 4).
std::string NewUuidString();

}  // namespace native

// The plug-in's entry point: the id kept for the service under account "UNIQUE_ID", created and
// stored on first use. Null service counts as the empty text. Returns a copy to free with
// native::FreeString.
extern "C" char* KeychainDeviceId(const char* service);
