/*
 * Device settings live as attributes on one root element, and counters and named elements keep
 * their values in XML nodes. The store reads its file when constructed; after that each changed
 * attribute goes through SetAttribute, which only requests a save, and Save later serializes,
 * enciphers and writes the whole document. The counter and the named element work on nodes handed
 * to them and request no save themselves, so their owner has to.
 */
#include "data/preference_store.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "base/file_paths.h"
#include "data/data_cipher.h"
#include "data/data_hosts.h"
#include "data/internal/store_names.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "storage/xml_text.h"

namespace riposte {
namespace {

namespace ns_store = names::store;

// Text that does not parse as a 32-bit integer counts as 0, so it adds nothing to a sum.
int ParseCount(const pugi::xml_attribute& attribute) {
  int32_t value = 0;
  if (!engine::TryParseInt32(attribute.value(), engine::NumberStyles::Integer, value)) return 0;
  return value;
}

}  // namespace

PreferenceStore::PreferenceStore() {
  Log::Info("Preference store: loading");
  Load();
}

std::string PreferenceStore::FilePath() {
  return XmlUtils::CombinePath(FilePaths::Path2(), ns_store::PreferenceFileName);
}

void PreferenceStore::Load() {
  if (!FilePaths::IsInitialized()) FilePaths::Init();
  auto loaded = XmlUtils::LoadByName(FilePath(), XmlSourceKind::File, true, true, false);
  document_.reset();
  if (loaded) document_.reset(*loaded);
  // Node handles point into the document, so the root is looked up only after the reset above has
  // replaced the content.
  root_ = document_.child(ns_store::PreferenceRootElement);
  element_ = root_;
  if (!root_) {
    // The root must be in place before the language is set, because SetAttribute gives up with an
    // error log when there is none. With no detector the language is stored as empty text.
    root_ = document_.append_child(ns_store::PreferenceRootElement);
    element_ = root_;
    const auto& detect = DataHosts::Current().languageDetector;
    SetAttribute(ns_store::LanguageAttribute, detect ? detect() : std::string());
  }
}

std::string PreferenceStore::GetLanguage() const {
  return XmlUtils::GetString(root_.attribute(ns_store::LanguageAttribute), "");
}

bool PreferenceStore::SetLanguage(std::string_view code) {
  pugi::xml_attribute current = root_.attribute(ns_store::LanguageAttribute);
  // The attribute has to exist for the codes to count as equal: setting "" on a root without a
  // language still adds the attribute and returns true.
  if (current && code == current.value()) return false;
  SetAttribute(ns_store::LanguageAttribute, code);
  return true;
}

void PreferenceStore::SetAttribute(const char* name, std::string_view value) {
  if (!root_) {
    Log::Error("Preference store: no root element");
    return;
  }
  pugi::xml_attribute attribute = root_.attribute(name);
  if (!attribute) attribute = root_.append_attribute(name);
  // The copy supplies the terminating zero that a string_view need not have.
  attribute.set_value(std::string(value).c_str());
  RequestSave(false);
}

void PreferenceStore::Save() {
  MarkClean();
  // Written through the data cipher, as Load reads it.
  auto text = DataCipher::EncryptWithDataKey(XmlText::Serialize(document_));
  // If enciphering fails, the file keeps its previous content.
  if (!text) return;
  FileUtils::SaveText(FilePath(), *text);
}

NameCounter::NameCounter(pugi::xml_node element) : element_(element) {
  // The first child of a name takes the sum of its later ones, so a save before the next
  // increment keeps the counts of the children it removed.
  std::map<std::string, pugi::xml_node> firsts;
  // Names that had later children; only their first child is rewritten, so the count text of the
  // others stays as it was read.
  std::set<std::string> summed;
  for (pugi::xml_node child = element.first_child(); child;) {
    // Taken before the child may be removed, since a removed node can no longer lead to its
    // sibling.
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element) {
      const std::string key = child.attribute(ns_store::CounterNameAttribute).value();
      const int count = ParseCount(child.attribute(ns_store::CountAttribute));
      // For the children a=2, b=1, a=3, the second a is not inserted but adds 3 to the stored 2
      // and is removed. The loop below then writes 5 into the first a.
      auto [it, created] = counts_.emplace(key, count);
      if (created) {
        firsts.emplace(key, child);
      } else {
        it->second += count;
        element.remove_child(child);
        summed.insert(key);
      }
    }
    child = next;
  }
  for (const std::string& key : summed) {
    pugi::xml_node first = firsts[key];
    pugi::xml_attribute count = first.attribute(ns_store::CountAttribute);
    if (!count) count = first.append_attribute(ns_store::CountAttribute);
    count.set_value(engine::FormatInt(counts_[key]).c_str());
  }
}

void NameCounter::Increment(std::string_view name) {
  if (name.empty()) return;
  auto it = counts_.find(std::string(name));
  if (it == counts_.end()) {
    counts_.emplace(std::string(name), 1);
    pugi::xml_node child = element_.append_child(ns_store::CounterElement);
    child.append_attribute(ns_store::CounterNameAttribute).set_value(std::string(name).c_str());
    child.append_attribute(ns_store::CountAttribute).set_value("1");
    return;
  }
  ++it->second;
  // The map already has the new count; this brings the stored element in line. Stopping at the
  // first match is enough because the constructor left one child per name.
  for (pugi::xml_node child : element_.children()) {
    if (child.type() == pugi::node_element &&
        name == child.attribute(ns_store::CounterNameAttribute).value()) {
      pugi::xml_attribute count = child.attribute(ns_store::CountAttribute);
      if (!count) count = child.append_attribute(ns_store::CountAttribute);
      count.set_value(engine::FormatInt(it->second).c_str());
      break;
    }
  }
}

bool NameCounter::Has(std::string_view name) const {
  if (name.empty()) return false;
  auto it = counts_.find(std::string(name));
  return it != counts_.end() && it->second > 0;
}

void NameCounter::Clear() {
  counts_.clear();
  while (pugi::xml_node child = element_.first_child()) element_.remove_child(child);
}

// Children the element already has are kept, so it should come without counters: writing a=5
// beside an existing a=5 would be read back as 10.
void NameCounter::Rewrite(pugi::xml_node element) {
  element_ = element;
  for (const auto& [name, count] : counts_) {
    pugi::xml_node child = element_.append_child(ns_store::CounterElement);
    child.append_attribute(ns_store::CounterNameAttribute).set_value(name.c_str());
    child.append_attribute(ns_store::CountAttribute).set_value(engine::FormatInt(count).c_str());
  }
}

NamedSaveElement::NamedSaveElement(pugi::xml_node element)
    : element_(element), name_(element.attribute(ns_store::NameAttribute).value()) {}

NamedSaveElement::NamedSaveElement(pugi::xml_node parent, std::string_view name)
    : element_(parent.append_child(ns_store::NamedElementName)) {
  SetName(name);
}

void NamedSaveElement::SetName(std::string_view name) {
  name_ = std::string(name);
  pugi::xml_attribute attribute = element_.attribute(ns_store::NameAttribute);
  if (!attribute) attribute = element_.append_attribute(ns_store::NameAttribute);
  attribute.set_value(name_.c_str());
}

}  // namespace riposte
