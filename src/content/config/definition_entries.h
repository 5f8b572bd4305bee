#pragma once
// Small entries of the meta-game definitions: an icon with its style, a named entry with a
// number, an icon and a caption, and an id with an int value.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "content/config/small_records.h"

namespace riposte {

class IconRecord {
 public:
  IconRecord() = default;
  // A missing attribute reads as empty; the icon goes through the name map.
  explicit IconRecord(pugi::xml_node element);

  int Mode = 0;  // 1 or 2 for the two style words, else 0
  std::string Name;
  std::string Icon;
};

class NamedIconEntry {
 public:
  const std::string& GetName() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  int32_t GetNumber() const { return number_; }
  void SetNumber(int32_t value) { number_ = value; }
  const std::string& GetIcon() const { return icon_; }
  const std::string& GetIconName() const { return icon_; }
  void SetIcon(std::string value) { icon_ = std::move(value); }
  const std::string& GetCaption() const { return caption_; }
  void SetCaption(std::string value) { caption_ = std::move(value); }

 private:
  std::string name_;
  int32_t number_ = 0;
  std::string icon_;
  std::string caption_;
};

class IdValueRecord : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 4;
  IdValueRecord() : KindCodedRecord(kKind) {}
  explicit IdValueRecord(pugi::xml_node element);

  std::string Id;
  int32_t Value = 0;
};

}  // namespace riposte
