/*
 * Packs a folder of content tables into a signed zip. Each regular file is read into memory, the
 * settings table is rewritten on the way to name one server-list address, and the tables go into
 * an inner zip, which is enciphered and placed in an outer zip beside its signature.
 */
#include "app/served_content.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "data/content_archive_crypto.h"
#include "data/content_names.h"
#include "data/content_source.h"
#include "data/content_tables.h"
#include "data/data_cipher.h"
#include "device/file_utils.h"
#include "server/content_signer.h"

namespace riposte::app {
namespace {

namespace nc = names::content;

// The settings table with its server section naming the one list address.
bool PointAtFront(std::vector<std::uint8_t>& table, const std::string& listAddress, std::string& error) {
  pugi::xml_document document;
  if (!document.load_buffer(table.data(), table.size())) {
    error = std::string(nc::SettingsTable) + " is not well-formed XML";
    return false;
  }
  // pugixml gives a null node for a missing child, so a missing root element also ends in the
  // check below.
  pugi::xml_node servers = document.child(nc::SettingsRootElement).child(nc::ServerSection);
  if (!servers) {
    error = std::string(nc::SettingsTable) + " has no server section";
    return false;
  }
  while (pugi::xml_node address = servers.child(nc::AddressElement)) servers.remove_child(address);
  // The old address elements are removed first, so the section names this address alone.
  servers.prepend_child(nc::AddressElement).append_attribute(nc::AddressAttribute) = listAddress.c_str();
  std::ostringstream out;
  document.save(out, "  ");
  const std::string text = out.str();
  table.assign(text.begin(), text.end());
  return true;
}

}  // namespace

bool BuildServedArchive(const std::string& folder, const std::string& listAddress,
                        const game_server::ContentSigner& signer, std::vector<std::uint8_t>& archive,
                        std::string& error) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tables;
  std::error_code ec;
  // With `ec` passed, a folder that can't be opened gives no entries instead of throwing here; the
  // check after the loop reports it, as it does an empty folder.
  for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
    if (!file.is_regular_file()) continue;
    const std::string name = file.path().filename().string();
    // Tested before the read, so an oversized file isn't loaded into memory.
    if (file.file_size() > ContentTableParsers::kMaxTextBytes) {
      error = "the content table " + name + " is larger than allowed";
      return false;
    }
    std::optional<Bytes> read = FileUtils::ReadAllBytesIfExists(file.path().string());
    if (!read) {
      error = "the content table " + name + " cannot be read";
      return false;
    }
    std::vector<std::uint8_t> bytes(read->begin(), read->end());
    if (name == nc::SettingsTable && !PointAtFront(bytes, listAddress, error)) return false;
    tables.emplace_back(name, std::move(bytes));
  }
  if (ec || tables.empty()) {
    error = "no content tables in " + folder;
    return false;
  }
  try {
    const std::vector<std::uint8_t> inner = ZipArchive::Write(tables);
    const ContentArchiveSettings& keys = ContentArchiveSettings::Current();
    const auto enciphered = DataCipher::EncryptBytes(inner, keys.key, keys.iv);
    if (!enciphered) {
      error = "the content archive could not be enciphered";
      return false;
    }
    // The signature covers the plain inner zip, not the enciphered bytes, so a reader has to
    // decipher the data entry before checking it. `archive` is assigned only here: on failure the
    // caller's bytes stay as they were.
    archive = ZipArchive::Write({{nc::DataEntryName, *enciphered},
                                 {nc::SignatureEntryName, signer.Sign(inner)}});
  } catch (const std::exception& e) {
    error = std::string("the content archive could not be made: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace riposte::app
