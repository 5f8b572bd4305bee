#pragma once
// Small entries of the meta-game definitions: an icon with its style, a named entry with a
// number, an icon and a caption, an id with an int value, and the flags of a list entry the
// profile marks.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "content/config/kind_coded_record.h"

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
  NamedIconEntry() = default;
  // Name, number, icon (through the name map) and caption, in that order; missing ones read
  // as empty or 0.
  explicit NamedIconEntry(pugi::xml_node element);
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

// An entry of a list screen with two amounts and an icon; the profile marks it present and
// taken when it holds a matching entry, and available while it is not taken.
class ListEntryRecord {
 public:
  ListEntryRecord() = default;
  ListEntryRecord(int32_t a, int32_t b) : a_(a), b_(b) {}

  int32_t GetA() const { return a_; }
  int32_t GetB() const { return b_; }
  void SetIcon(std::string icon) { icon_ = std::move(icon); }
  const std::string& GetIcon() const { return icon_; }
  const std::string& GetIconName() const { return icon_; }

  void ResetFlags() { present_ = taken_ = available_ = false; }
  void SetPresent(bool value) { present_ = value; }
  bool GetPresent() const { return present_; }
  void SetTaken(bool value) { taken_ = value; }
  bool GetTaken() const { return taken_; }
  // An entry with nothing to give (both amounts 0 or less) is never available.
  void SetAvailable(bool value) { available_ = value && (a_ > 0 || b_ > 0); }
  bool GetAvailable() const { return available_; }

 private:
  int32_t a_ = 0;
  int32_t b_ = 0;
  std::string icon_;
  bool present_ = false;
  bool taken_ = false;
  bool available_ = false;
};

}  // namespace riposte
