#include "data/language_text_loader.h"

#include <fmt/format.h>

#include "foundation/log.h"

namespace riposte {
namespace {

// The id becomes part of a file name in the content folder.
bool IsPlainId(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  return id.find_first_of("/\\:") == std::string_view::npos && id.find('\0') == std::string_view::npos;
}

}  // namespace

bool LanguageTextLoader::LoadAll(ContentService& service, ContentSource& source) {
  const auto& languages = service.host().languages;
  bool all = true;
  for (const std::string& id : languages ? languages() : std::vector<std::string>{}) {
    if (!IsPlainId(id)) {
      Log::Error(fmt::format("Language id '{}' cannot name a text table; it is skipped", id));
      all = false;
      continue;
    }
    languageId_ = id;
    Name = ContentService::TextTableName(id);
    Optional = true;
    all = ContentTableLoader::Load(service, source) && all;
  }
  return all;
}

bool LanguageTextLoader::Parse(ContentService& service, const pugi::xml_document* document) {
  if (!document) {
    Log::Error(fmt::format("Language table '{}' did not parse; it is refused", Name));
    return false;
  }
  std::optional<LanguageTextTable> table = ContentTableParsers::ParseLanguageTable(*document, Name);
  if (!table) return false;
  const auto& host = service.host();
  if (host.currentLanguage && host.mergeTexts && languageId_ == host.currentLanguage()) {
    host.mergeTexts(table->entries);
  }
  service.AddTextTable(std::move(*table));
  return true;
}

bool LanguageTextAction::operator()(const LanguageTextTable& table, const Merge& merge) const {
  if (!merge || table.name != ContentService::TextTableName(languageId)) return false;
  merge(table.entries);
  return true;
}

}  // namespace riposte
