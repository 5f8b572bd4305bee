/*
 * Adds a prefix to names that do not contain it, and cuts the folder off a stage name.
 */
#include "data/resource_name_helper.h"

namespace riposte {

ResourceNameHelper& ResourceNameHelper::Instance() {
  static ResourceNameHelper helper;
  return helper;
}

// One entry must remain, even an empty one, because GetPrefix reads the front of the list.
void ResourceNameHelper::ResetPrefixes() {
  prefixes_.clear();
  prefixes_.emplace_back();
}

bool ResourceNameHelper::HasPrefix(std::string_view name) const {
  return name.find(GetPrefix()) != std::string_view::npos;
}

std::string ResourceNameHelper::ResolveName(std::string_view name) const {
  if (HasPrefix(name)) return std::string(name);
  return GetPrefix() + std::string(name);
}

std::size_t ResourceNameHelper::PositionAfter(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? 0 : at + separator.size();
}

std::string ResourceNameHelper::TextAfterSeparator(std::string_view text) {
  const std::size_t p = PositionAfter(text, kStageSeparator);
  // "a/b" gives position 2 and so "b"; "a/" also gives 2, which is its size, so it comes back
  // whole.
  if (p >= text.size()) return std::string(text);
  return std::string(text.substr(p));
}

}  // namespace riposte
