#pragma once
// Three id-keyed lists of small records under the user element: amounts collected in fights,
// flags of the rules' collection entries, and plain ids. Each record writes its own element at
// once; the lists ask the profile for a deferred save where they say so. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class StoredData;

// An id with an amount.
class AmountRecord {
 public:
  static constexpr const char* kElement = "amount";
  static constexpr const char* kIdAttribute = "name";
  static constexpr const char* kAmountAttribute = "value";
  explicit AmountRecord(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }
  const std::string& GetId() const { return id_; }
  std::int32_t GetAmount() const { return amount_; }
  void SetId(const std::string& id);
  void SetAmount(std::int32_t amount);

 private:
  pugi::xml_node element_;
  std::string id_;
  std::int32_t amount_ = 0;
};

// An id with a switch, written "true" or "false"; read true for "true" or "1" in any case.
class FlagRecord {
 public:
  static constexpr const char* kElement = "flag";
  static constexpr const char* kIdAttribute = "name";
  static constexpr const char* kFlagAttribute = "value";
  explicit FlagRecord(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }
  const std::string& GetId() const { return id_; }
  bool GetFlag() const { return flag_; }
  void SetId(const std::string& id);
  void SetFlag(bool flag);

 private:
  pugi::xml_node element_;
  std::string id_;
  bool flag_ = false;
};

// A plain id.
class IdRecord {
 public:
  static constexpr const char* kElement = "id";
  static constexpr const char* kIdAttribute = "name";
  explicit IdRecord(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }
  const std::string& GetId() const { return id_; }
  void SetId(const std::string& id);

 private:
  pugi::xml_node element_;
  std::string id_;
};

using AmountRecordPtr = std::shared_ptr<AmountRecord>;
using FlagRecordPtr = std::shared_ptr<FlagRecord>;
using IdRecordPtr = std::shared_ptr<IdRecord>;

// What the lists need of the rules' collection table and pending amounts. The rules install it;
// the default has no collection entries and no pending amounts.
class CollectionHooks {
 public:
  struct Entry {
    std::string id;
    std::int32_t value = 0;
    bool known = false;
    bool storedFlag = false;
    // Told the inverse of the record's flag.
    std::function<void(bool)> flagHook;
  };
  struct PendingAmount {
    std::string id;
    std::string kind;
    std::int32_t amount = 0;
  };
  virtual ~CollectionHooks() = default;
  // The entry of that id across all groups, or none.
  virtual Entry* FindEntry(const std::string& id) { (void)id; return nullptr; }
  // Every entry of every group, in table order.
  virtual std::vector<Entry*> AllEntries() { return {}; }
  // The table filled during a fight, in its own order.
  virtual std::vector<PendingAmount*> PendingAmounts() { return {}; }
  // The rules' update of the collection entries named by the merged ids.
  virtual void UpdateCollection(const std::vector<Entry*>& entries) { (void)entries; }
  // milestones: the rules' collection table and the entries the profile's amounts reach
  // Whether the rules hold their collection table at all.
  virtual bool HasTable() { return false; }
  // The entries the profile's amounts reach, in the rules' order.
  virtual std::vector<Entry*> ReachedEntries() { return {}; }

  // fight counts: the rules keep the pending amounts in records of their own
  // Told after a merge has taken the pending amounts (each back at 0).
  virtual void PendingAmountsMerged() {}

  // The installed ones (`ProfileHosts::collection`), else the defaults.
  static CollectionHooks& Current();
};

class ProfileRecordLists {
 public:
  static constexpr const char* kAmountList = "amounts";
  static constexpr const char* kFlagList = "flags";
  static constexpr const char* kIdList = "ids";
  // A pending amount of this kind leaves its record at 1.
  static constexpr const char* kSingleUnitKind = "single";

  ProfileRecordLists() = default;
  // The owner asked for deferred saves (none: nothing is asked).
  void SetSaveOwner(StoredData* owner) { owner_ = owner; }
  // Binds the three list elements (appended when missing) and reads their records.
  void Load(pugi::xml_node user);

  const std::vector<AmountRecordPtr>& GetAmountRecords() const { return amounts_; }
  const std::vector<FlagRecordPtr>& GetFlagRecords() const { return flags_; }
  const std::vector<IdRecordPtr>& GetIdRecords() const { return ids_; }

  AmountRecordPtr FindAmount(const std::string& id) const;
  AmountRecordPtr AddAmount(const std::string& id, std::int32_t amount);
  // Moves the amounts collected in a fight into the records (each pending amount back to 0).
  void MergePendingAmounts();

  FlagRecordPtr FindFlag(const std::string& id) const;
  void AttachFlag(const FlagRecordPtr& record, CollectionHooks::Entry* entry);
  void SetFlag(const FlagRecordPtr& record, bool value, bool save);
  void SetFlagFor(CollectionHooks::Entry& entry, bool value, bool save);

  bool AddId(const std::string& id);
  bool RemoveId(const IdRecord& record);
  void AddIds(const std::vector<std::string>& ids);
  void RemoveIds(const std::vector<IdRecordPtr>& records);
  bool HasId(const std::string& id) const;

  static std::int32_t SumCollectionValues();

 private:
  void RequestSave();

  StoredData* owner_ = nullptr;
  pugi::xml_node amount_element_;
  pugi::xml_node flag_element_;
  pugi::xml_node id_element_;
  std::vector<AmountRecordPtr> amounts_;
  std::vector<FlagRecordPtr> flags_;
  std::vector<IdRecordPtr> ids_;
};

}  // namespace riposte
