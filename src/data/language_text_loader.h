#pragma once
// The downloaded texts of every language: one optional table per language of the
// localisation, kept by the content service; the current language's texts are merged into the
// live dictionary at once, and a language switch merges the new language's table
// (LanguageTextAction through ContentService::ApplyTextTables).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/content_service.h"

namespace riposte {

class LanguageTextLoader : public ContentTableLoader {
 public:
  // The table name is set per language; a missing language table is no failure.
  LanguageTextLoader() : ContentTableLoader("", false) {}

  // One table per language of the host's list, in list order; every language is tried even
  // after a failure, and the answer is the AND of all of them. No languages: true.
  bool LoadAll(ContentService& service, ContentSource& source);
  bool Load(ContentService& service, ContentSource& source) override { return LoadAll(service, source); }
  // Adds the table named after the current language id; merges it when that language is the
  // current one. A document that did not parse, or a table over a bound, is refused whole
  // (logged, nothing added or merged) and answers false.
  bool Parse(ContentService& service, const pugi::xml_document* document) override;

  const std::string& LanguageId() const { return languageId_; }

 private:
  std::string languageId_;
};
using TextTableLoader = LanguageTextLoader;

// Bound to one language id: merges a table into the live texts when its name is that
// language's table name.
struct LanguageTextAction {
  std::string languageId;
  using Merge = std::function<void(const std::map<std::string, std::string>& texts)>;
  // True when the table matched and was merged.
  bool operator()(const LanguageTextTable& table, const Merge& merge) const;
};

}  // namespace riposte
