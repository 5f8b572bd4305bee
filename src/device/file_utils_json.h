#pragma once
// FileUtils::SaveJson, apart from device/file_utils.h so that only the units that write JSON
// compile the JSON library.
#include <string>

#include <nlohmann/json.hpp>

#include "device/file_utils.h"

namespace riposte {

template <class T>
void FileUtils::SaveJson(const std::string& path, const T& value, JsonFormatting formatting) {
  SaveJsonValue(
      path, [&value] { return nlohmann::json(value); }, formatting);
}

}  // namespace riposte
