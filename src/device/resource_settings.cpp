/*
 * Holds the one published settings table in a static slot that the static accessors read. Load
 * fills the slot in three steps: Read turns the text into a table, the table is published, and
 * ApplyRoot then rewrites its paths in place. Before a load, Get answers with none, while the
 * accessors that go through Loaded throw. References and pointers handed out point into the slot's
 * table and end when Load or SetInstance replaces it.
 */
#include "device/resource_settings.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "device/internal/resource_settings_names.h"
#include "device/resources.h"
#include "foundation/text/string_utils.h"

namespace riposte {

namespace {

using ResourceSettingsN = ResourceSettingsNames;

std::unique_ptr<ResourceSettings>& Slot() {
  static auto* slot = new std::unique_ptr<ResourceSettings>;
  return *slot;
}

const ResourceSettings& Loaded() {
  const auto& table = Slot();
  if (!table) throw std::logic_error("ResourceSettings: not loaded");
  return *table;
}

}  // namespace

std::string ResourceSettings::Load() {
  // Loaded by path, since the folder key form would look up the very table that is being loaded.
  auto text = device::Resources::LoadText(ResourceSettingsN::kDocument);
  if (!text)
    throw std::runtime_error(
        fmt::format("ResourceSettings: no document {}", ResourceSettingsN::kDocument));
  // Read finishes before the slot changes, so a malformed document leaves the earlier table in
  // place. Publishing has to come before ApplyRoot, which works on the slot.
  Slot() = std::make_unique<ResourceSettings>(Read(*text));
  try {
    return ApplyRoot(device::Resources::Root());
  } catch (const std::logic_error& e) {
    throw std::runtime_error(e.what());
  }
}

ResourceSettings ResourceSettings::Read(std::string_view text) {
  ResourceSettings table;
  try {
    const auto j = nlohmann::json::parse(text);
    // Caught by the handler below, which adds the document's name to the message.
    if (!j.is_object()) throw std::runtime_error("not an object");
    const auto folders = j.value(ResourceSettingsN::kFolders, nlohmann::json::object());
    // A folder value that is not a string throws here and fails the whole read, rather than
    // dropping one key.
    for (const auto& [key, value] : folders.items())
      table.paths.emplace(key, value.get<std::string>());
    if (auto s = j.find(ResourceSettingsN::kSettings); s != j.end() && s->is_object()) {
      table.settings.flag = s->value(ResourceSettingsN::kFlag, false);
      table.settings.value = s->value(ResourceSettingsN::kValue, nlohmann::json());
      // A path of another type is left out without an error here; ApplyRoot later refuses the
      // table for lack of a path.
      if (auto p = s->find(ResourceSettingsN::kPath); p != s->end() && p->is_string())
        table.settings.path = p->get<std::string>();
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(
        fmt::format("ResourceSettings: {}: {}", ResourceSettingsN::kDocument, e.what()));
  }
  return table;
}

std::string ResourceSettings::ApplyRoot(std::string_view root) {
  auto& table = Slot();
  if (!table) throw std::logic_error("ResourceSettings: not loaded");
  // Checked before the loop, so a table without a settings path keeps its folder paths unchanged.
  // With the root "builtin/riposte", a folder made of the placeholder and "/icons/" becomes
  // "builtin/riposte/icons/".
  if (!table->settings.path) throw std::logic_error("ResourceSettings: no settings path");
  for (auto& [key, path] : table->paths)
    path = StringUtils::ReplaceAll(path, ResourceSettingsN::kRootPlaceholder, root);
  table->settings.path =
      StringUtils::ReplaceAll(*table->settings.path, ResourceSettingsN::kRootPlaceholder, root);
  return *table->settings.path;
}

const ResourceSettings* ResourceSettings::Instance() {
  return Slot().get();
}

std::optional<std::string> ResourceSettings::Get(std::string_view key) {
  const auto& table = Slot();
  if (!table) return std::nullopt;
  // The map's transparent comparator lets the string_view be looked up without building a string.
  auto it = table->paths.find(key);
  if (it == table->paths.end()) return std::nullopt;
  return it->second;
}

const ResourcePathSettings& ResourceSettings::Settings() {
  return Loaded().settings;
}

const std::string& ResourceSettings::SettingsPath() {
  const auto& path = Loaded().settings.path;
  if (!path) throw std::logic_error("ResourceSettings: no settings path");
  return *path;
}

bool ResourceSettings::SettingsFlag() {
  return Loaded().settings.flag;
}

const nlohmann::json& ResourceSettings::SettingsValue() {
  return Loaded().settings.value;
}

std::string ResourceSettings::Describe() {
  const auto& table = Loaded();
  std::string out = "ResourceSettings {";
  for (const auto& [key, path] : table.paths) out += fmt::format(" {}={}", key, path);
  // The doubled brace prints as one. A missing path leaves nothing after its "=", and an unset
  // value prints as null.
  out += fmt::format(" | {}={} {}={} {}={} }}", ResourceSettingsN::kFlag, table.settings.flag,
                     ResourceSettingsN::kValue, table.settings.value.dump(),
                     ResourceSettingsN::kPath, table.settings.path.value_or(""));
  return out;
}

// The table is published as given: placeholders in it stay until ApplyRoot is called.
void ResourceSettings::SetInstance(std::optional<ResourceSettings> table) {
  if (table) {
    Slot() = std::make_unique<ResourceSettings>(std::move(*table));
  } else {
    Slot().reset();
  }
}

}  // namespace riposte
