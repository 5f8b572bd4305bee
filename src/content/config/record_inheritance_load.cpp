// Loading the third document with its records expanded (kept apart from the expansion, which
// needs nothing but the document).
#include <exception>

#include "content/config/record_inheritance.h"
#include "base/file_paths.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/platform.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/log.h"

namespace riposte {

XmlDocumentPtr RecordInheritance::LoadExpanded(const std::string& path) {
  XmlDocumentPtr document =
      XmlUtils::Load("", path, XmlSourceKind::Resource, true, Platform::IsMobile());
  if (!document) return document;
  Expand(*document);
  if (BuildConfig::IsDebugMode()) {
    try {
      XmlUtils::Save(*document, FilePaths::GetCachePath() + names::items::ExpandedDumpFileName);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  return document;
}

void RecordInheritance::Install() {
  ConfigLoader::SetItemDocumentLoader(&RecordInheritance::LoadExpanded);
}

}  // namespace riposte
