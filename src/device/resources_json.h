#pragma once
// The JSON reads of the resources (Resources::ParseJson and the LoadJson forms that use it),
// apart from device/resources.h so that only the units that read JSON compile the library.
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "device/resources.h"

namespace riposte::device {

template <class T>
std::optional<T> Resources::ParseJson(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  try {
    return nlohmann::json::parse(*text).get<T>();
  } catch (const std::exception& e) {
    LogJsonError(e);
    return std::nullopt;
  }
}

}  // namespace riposte::device
