/*
 * Joins the content service and the localisation through callbacks: the service reads language
 * codes and merges texts, and the localisation asks the service for its tables by language code.
 */
#include "ui/text/content_texts.h"

#include "ui/text/localization.h"

namespace riposte {

void ContentTexts::FillHost(ContentService::Host& host) {
  host.languages = [] {
    std::vector<std::string> codes;
    for (const auto& language : Localization::Languages()) codes.push_back(language->Code);
    return codes;
  };
  host.currentLanguage = [] {
    const auto language = Localization::CurrentLanguage();
    return language ? language->Code : std::string();
  };
  host.mergeTexts = [](const std::map<std::string, std::string>& texts) {
    Localization::MergeEntries(texts);
  };
}

Localization::DictionaryOverlay ContentTexts::Overlay(std::weak_ptr<const ContentService> service) {
  return [service = std::move(service)](const std::string& code) {
    // The weak pointer doesn't keep the service alive; once it is gone, the overlay adds nothing.
    if (const auto content = service.lock()) content->ApplyTextTables(code);
  };
}

}  // namespace riposte
