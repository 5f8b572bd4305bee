// The registry step of the configuration loader: the registry document of the data folder.
#include "content/config/object_registry.h"
#include "base/file_paths.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/platform.h"
#include "data/xml_utils.h"

namespace riposte {

void InstallObjectRegistryLoader() {
  ConfigLoader::SetRegistryLoader([] {
    XmlDocumentPtr document = XmlUtils::Load(FilePaths::GetDataPath(), names::registry::FileName,
                                             XmlSourceKind::Auto, true, Platform::IsMobile());
    ObjectRegistry::Instance().Load(document.get());
  });
}

}  // namespace riposte
