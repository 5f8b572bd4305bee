#pragma once
// Holders of single sections of the master configuration (read by the configuration loader
// through ConfigSections, kept in the game rules' static state) and the saved list of named
// ids of the player profile.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct NamedId {
  std::string name;
  int id = 0;
  bool operator<(const NamedId& other) const { return id < other.id; }
};

// A saved list of named ids, sorted by id when loaded; additions are appended unsorted and
// reported to the owner's callback, which writes them into the save tree and asks for the save.
class NamedIdList {
 public:
  using AddedCallback = std::function<void(const NamedId& added)>;
  void SetAddedCallback(AddedCallback callback) { added_ = std::move(callback); }

  void Load(pugi::xml_node element);
  const NamedId* FindById(int id) const;
  bool Contains(int id) const { return FindById(id) != nullptr; }
  // Null (nothing reported) when the id exists or the name is empty.
  const NamedId* Add(const std::string& name, int id);
  const std::vector<NamedId>& Entries() const { return entries_; }

 private:
  std::vector<NamedId> entries_;
  AddedCallback added_;
};
using ProfileNoteList = NamedIdList;

class IntListSection {
 public:
  // Appends the value of each entry element; the list is not emptied first.
  void Load(pugi::xml_node element);
  const std::vector<int>& Values() const { return values_; }
  void Clear() { values_.clear(); }

 private:
  std::vector<int> values_;
};

struct TextPair {
  std::string key;
  std::string text;
};

class TextPairTable {
 public:
  void Load(pugi::xml_node element);
  const TextPair* Find(std::string_view key) const;
  // The text of key, else of fallbackKey, else empty.
  std::string GetText(std::string_view key, std::string_view fallbackKey) const;
  const TextPair* GetTextRecord(std::string_view key) const { return Find(key); }
  const std::vector<TextPair>& Pairs() const { return pairs_; }
  void Clear() { pairs_.clear(); }

 private:
  std::vector<TextPair> pairs_;
};
using ConfigTexts = TextPairTable;

class NamedTextSection {
 public:
  // A section without one of its fixed children keeps that child's default (logged).
  void Load(pugi::xml_node element);
  bool Contains(std::string_view name) const;
  const std::string& First() const { return first_; }
  const std::string& Second() const { return second_; }
  const std::string& Third() const { return third_; }
  float Number() const { return number_; }
  const std::vector<std::string>& Names() const { return names_; }
  void Reset() { *this = NamedTextSection(); }

 private:
  std::string first_, second_, third_;
  float number_ = 0.0f;
  std::vector<std::string> names_;
};

struct NamedFloat {
  std::string name;
  float value = 0.0f;
  void Load(pugi::xml_node element);
};

class NamedFloatList {
 public:
  // Appends one entry per child element; answers how many were added.
  static int LoadInto(pugi::xml_node element, std::vector<NamedFloat>& list);
  // The value of the first entry of that name, 0 when none.
  static float FindValue(const std::vector<NamedFloat>& list, std::string_view name);
};

// A first float and three further ones of the fighter configuration.
struct NamedFloatTarget {
  float first = 0.0f;
  float further[3] = {0.0f, 0.0f, 0.0f};
};

class NamedFloatReader {
 public:
  // One entry per child element of the entry word, in document order; an entry without its
  // name is logged and left out. Answers how many were added.
  static int ReadList(pugi::xml_node element, std::vector<NamedFloat>& list);
  static void ReadOne(pugi::xml_node element, NamedFloatTarget& target);
  static void ReadThree(pugi::xml_node element, NamedFloatTarget& target);
};

struct StatLine {
  std::string name;
  int first = 0;
  int second = 0;
  float factors[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class StatLineList {
 public:
  void Load(pugi::xml_node element);
  const StatLine* Find(std::string_view name) const;
  const std::vector<StatLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<StatLine> lines_;
};

}  // namespace riposte
