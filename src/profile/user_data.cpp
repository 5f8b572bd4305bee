#include "profile/user_data.h"

#include <string_view>

#include <pugixml.hpp>

#include "profile/data_folder.h"
#include "profile/profile_names.h"

namespace riposte {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Parses(const std::string& text) {
  pugi::xml_document document;
  return static_cast<bool>(document.load_buffer(text.data(), text.size()));
}

// Cuts whatever follows the root's closing tag; false when there is nothing behind it.
bool CutTail(std::string& text) {
  const std::string close = "</" + std::string(profile_names::kRoot) + ">";
  const std::size_t at = text.rfind(close);
  if (at == std::string::npos) return false;
  std::size_t end = at + close.size();
  while (end < text.size() && (text[end] == '\n' || text[end] == '\r' || text[end] == ' ' || text[end] == '\t')) ++end;
  if (end == text.size()) return false;
  text.resize(at + close.size());
  text += '\n';
  return true;
}

}  // namespace

bool UserData::RepairText(std::string& text) {
  std::string repaired = text;
  bool changed = false;
  if (std::string_view(repaired).starts_with(kByteOrderMark)) {
    repaired.erase(0, kByteOrderMark.size());
    changed = true;
  }
  changed = CutTail(repaired) || changed;
  changed = DataFolder::ConvertXmlText(repaired) || changed;
  if (!changed || !Parses(repaired)) return false;
  text = std::move(repaired);
  return true;
}

}  // namespace riposte
