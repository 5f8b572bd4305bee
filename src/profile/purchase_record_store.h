#pragma once
// The saved lists of the store purchase layer (pending and finished purchases) and one text
// from the online side, both kept under the user element. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// One store purchase: kind 0 (with an extra text), 1 or 2; texts 1-3 (1 the product id, 2 the
// receipt, 3 the transaction), a data text, three flags and a payload. A finished purchase is
// awaiting while it is credited but the store has not yet been told that it is handled.
struct PurchaseRecord {
  int kind = 1;
  std::string text1, text2, text3;
  bool hasData = false;
  std::string data;
  std::string extra;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  std::string payload;
  bool awaiting = false;
  bool operator==(const PurchaseRecord&) const = default;
};

// The purchase layer's two lists; one per process.
class PurchaseRecordStore {
 public:
  static constexpr const char* kElement = "purchases";
  static constexpr const char* kLegacyAttribute = "sharedLegacy";

  // Pending: delivered by the store but not credited (no product answered it yet).
  // Finished: credited, with the credit in the same save.
  std::vector<PurchaseRecord>& Pending() { return pending_; }
  std::vector<PurchaseRecord>& Finished() { return finished_; }

  // Asks the current profile to save (at once with now).
  void Save(bool now);
  // False when the element has no legacy attribute; else its JSON text is read and the
  // attribute removed.
  bool LoadLegacy(pugi::xml_node owner);
  // Both lists emptied, then filled from the JSON array. A text that does not parse, is too
  // large or is not an array leaves both empty (logged).
  void LoadJson(const std::string& text);
  void Load(pugi::xml_node element);
  void Write(pugi::xml_node element) const;

  // Caps what the readers accept.
  static constexpr std::size_t kMaxRecords = 4096;
  static constexpr std::size_t kMaxJsonBytes = 1 << 20;

 private:
  std::vector<PurchaseRecord> pending_;
  std::vector<PurchaseRecord> finished_;
};

class OnlineValues {
 public:
  static constexpr const char* kElement = "online";
  static constexpr const char* kValueAttribute = "value";
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  void Load(pugi::xml_node user);
  // Takes the other's text and saves the profile at once; nothing for none.
  void CopyFrom(const OnlineValues* other);
  void Write(pugi::xml_node user) const;

 private:
  std::string text_;
};

}  // namespace riposte
