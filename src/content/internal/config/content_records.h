#pragma once
// The records the list screens' element-name factory makes: a kind code, a holder of the
// element they were read from and a text that starts empty. Kind 2 is the record of the
// factory's first element name; the list record is kind 0.
#include <cstdint>
#include <memory>
#include <string>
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

}  // namespace riposte
