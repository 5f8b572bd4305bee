// The store's files, read and written whole through the file helpers.
#include "device/file_utils.h"
#include "net/xml_store.h"

namespace riposte {

std::shared_ptr<PropertyDict> XmlStore::LoadFile(const std::string& path) {
  return ReadText(FileUtils::ReadAllText(path));
}

void XmlStore::SaveFile(const std::string& path) const {
  FileUtils::WriteAllText(path, ToText());
}

}  // namespace riposte
