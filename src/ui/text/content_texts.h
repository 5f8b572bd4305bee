#pragma once
// The content service's downloaded language tables reach the live texts: the service learns
// the localisation's languages and merges the current one's table as it loads, and every
// later language switch merges the new language's table over its built-in dictionary.
#include <memory>

#include "data/content_service.h"
#include "ui/text/localization.h"

namespace riposte {

class ContentTexts {
 public:
  // The localisation's language codes, current code and dictionary merge.
  static void FillHost(ContentService::Host& host);
  // The service's tables laid over each dictionary the localisation reads
  // (`UiHosts::dictionaryOverlay`).
  static Localization::DictionaryOverlay Overlay(std::weak_ptr<const ContentService> service);
};

}  // namespace riposte
