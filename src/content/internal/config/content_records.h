#pragma once
// The records the list screens' element-name factory makes: a kind code, a holder of the
// element they were read from and a text that starts empty. Kind 2 is the record of the
// factory's first element name; the list record is kind 0.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class ContentRecord {
 public:
  explicit ContentRecord(std::int32_t kind) : kind_(kind) {}
  virtual ~ContentRecord() = default;
  ContentRecord(const ContentRecord&) = delete;
  ContentRecord& operator=(const ContentRecord&) = delete;

  std::int32_t GetKind() const { return kind_; }
  // The holder's copy of the element read (empty before a load).
  pugi::xml_node GetElement() const { return holder_->document_element(); }
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Keeps a copy of the element in the holder, so the record outlives its document.
  virtual void Load(pugi::xml_node element);

 protected:
  const std::shared_ptr<pugi::xml_document>& Holder() const { return holder_; }

 private:
  std::int32_t kind_;
  std::shared_ptr<pugi::xml_document> holder_ = std::make_shared<pugi::xml_document>();
  std::string text_;
};

// Kind 2, loaded from its element at construction.
class ElementContentRecord : public ContentRecord {
 public:
  static constexpr std::int32_t kKind = 2;
  explicit ElementContentRecord(pugi::xml_node element) : ContentRecord(kKind) { Load(element); }
};

// Kind 0: its child elements, in order, loaded at construction.
class ListContentRecord : public ContentRecord {
 public:
  static constexpr std::int32_t kKind = 0;
  // Children past this many are not kept (logged).
  static constexpr std::size_t kMaxChildren = 4096;
  explicit ListContentRecord(pugi::xml_node element) : ContentRecord(kKind) { Load(element); }
  void Load(pugi::xml_node element) override;
  const std::vector<pugi::xml_node>& GetList() const { return list_; }

 private:
  std::vector<pugi::xml_node> list_;
};

// One entry of a kind-1 node: its id, the values of its '|'-separated attribute and one
// (element name, text) pair per child element.
struct ContentEntry {
  std::string id;
  std::vector<std::string> values;
  std::vector<std::pair<std::string, std::string>> parameters;
};

// Kind 1: an id, a text, an unsigned number and its entries, in document order.
class ItemContentRecord : public ContentRecord {
 public:
  static constexpr std::int32_t kKind = 1;
  // Entries, values and parameters past these many are not kept (logged).
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxValues = 256;
  static constexpr std::size_t kMaxParameters = 256;
  explicit ItemContentRecord(pugi::xml_node element) : ContentRecord(kKind) { Load(element); }
  void Load(pugi::xml_node element) override;
  const std::string& GetId() const { return id_; }
  const std::string& GetSecondText() const { return secondText_; }
  std::uint32_t GetNumber() const { return number_; }
  const std::vector<ContentEntry>& GetEntries() const { return entries_; }
  static ContentEntry ReadEntry(pugi::xml_node element);

 private:
  std::string id_;
  std::string secondText_;
  std::uint32_t number_ = 0;
  std::vector<ContentEntry> entries_;
};

// The element and attribute names of the content nodes, in one table.
struct ContentNodeNames {
  static constexpr const char* kList = "list";
  static constexpr const char* kItem = "item";
  static constexpr const char* kElement = "element";
  static constexpr const char* kEntry = "entry";
  static constexpr const char* kId = "id";
  static constexpr const char* kText = "text";
  static constexpr const char* kNumber = "number";
  static constexpr const char* kValues = "values";
};

// Picks a node's kind by its element's name: list 0, item 1, element 2; another name gives none
// (logged).
class ContentNodeReader {
 public:
  static std::unique_ptr<ContentRecord> Read(pugi::xml_node element);
};

}  // namespace riposte
