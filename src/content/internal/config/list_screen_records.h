#pragma once
// The list screens' definition records and the pair of record lists they are searched in. A
// definition's section holds two lists; each record is picked by its element name (kinds 1, 8
// and 12) and carries the key the list screens search by. Main thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// Element and attribute names of the list-screen definitions (loaders, writers and data).
struct ListScreenRecordNames {
  static constexpr const char* kListA = "first";
  static constexpr const char* kListB = "second";
  static constexpr const char* kPage = "page";      // kind 1
  static constexpr const char* kFilter = "filter";  // kind 8
  static constexpr const char* kTab = "tab";        // kind 12
  static constexpr const char* kKey = "key";
  static constexpr const char* kName = "name";
  static constexpr const char* kDefault = "default";
  static constexpr const char* kTitle = "title";
  static constexpr const char* kValue = "value";
  static constexpr const char* kScreen = "screen";
};

// The family base: the kind, an auxiliary object made empty, and a counter starting at 0.
class ListScreenRecord {
 public:
  struct Auxiliary {
    std::vector<std::string> texts;
  };
  virtual ~ListScreenRecord() = default;
  int GetKind() const { return kind_; }
  int GetKey() const { return key_; }
  const std::string& GetName() const { return name_; }
  bool IsDefault() const { return default_; }
  int GetCounter() const { return counter_; }
  void SetCounter(int value) { counter_ = value; }
  const std::shared_ptr<Auxiliary>& GetAuxiliary() const { return auxiliary_; }

  // The record of an element by its name; none for a name of no kind.
  static std::shared_ptr<ListScreenRecord> Create(pugi::xml_node element);

 protected:
  explicit ListScreenRecord(int kind) : kind_(kind), auxiliary_(std::make_shared<Auxiliary>()) {}
  // Key, name and the default mark.
  virtual void Load(pugi::xml_node element);

 private:
  int kind_;
  int key_ = 0;
  std::string name_;
  bool default_ = false;
  int counter_ = 0;
  std::shared_ptr<Auxiliary> auxiliary_;
};

class ListScreenPageRecord : public ListScreenRecord {
 public:
  static constexpr int kKind = 1;
  explicit ListScreenPageRecord(pugi::xml_node element);
  const std::string& GetTitle() const { return title_; }

 protected:
  void Load(pugi::xml_node element) override;

 private:
  std::string title_;
};

class ListScreenFilterRecord : public ListScreenRecord {
 public:
  static constexpr int kKind = 8;
  explicit ListScreenFilterRecord(pugi::xml_node element);
  int GetValue() const { return value_; }

 protected:
  void Load(pugi::xml_node element) override;

 private:
  int value_ = 0;
};

class ListScreenTabRecord : public ListScreenRecord {
 public:
  static constexpr int kKind = 12;
  explicit ListScreenTabRecord(pugi::xml_node element);
  int GetScreen() const { return screen_; }

 protected:
  void Load(pugi::xml_node element) override;

 private:
  int screen_ = -1;
};

// Two ordered record lists, A and B, searched by key.
class TwoListRegistry {
 public:
  using RecordPtr = std::shared_ptr<ListScreenRecord>;
  // No list takes more: the rest of a section is skipped, logged.
  static constexpr std::size_t kMaxRecords = 1024;

  // The two lists of a definition's section (elements of no kind are skipped, logged).
  static TwoListRegistry Read(pugi::xml_node section);

  void AddToA(RecordPtr record) { a_.push_back(std::move(record)); }
  void AddToB(RecordPtr record) { b_.push_back(std::move(record)); }
  const std::vector<RecordPtr>& GetA() const { return a_; }
  const std::vector<RecordPtr>& GetB() const { return b_; }
  // The first record of the list whose key is the value; none otherwise.
  const ListScreenRecord* FindInA(int key) const;
  const ListScreenRecord* FindInB(int key) const;
  // The first record of list B marked default; none otherwise.
  const ListScreenRecord* FindFirstInB() const;

 private:
  std::vector<RecordPtr> a_;
  std::vector<RecordPtr> b_;
};

}  // namespace riposte
