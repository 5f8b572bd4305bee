#pragma once
// The base of the player profile: the values every user element carries and the write-through
// attribute setters. Every typed setter writes the attribute at once and asks for a deferred
// save (state 2). Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "storage/stored_data.h"

namespace riposte {

class StoredProfile : public StoredData {
 public:
  // Registers, reads the user index (drawing a new one when it is 0 or missing), the purchase
  // values and the video-ad view list.
  explicit StoredProfile(pugi::xml_node element);

  void WriteAttribute(const char* name, std::string_view text, bool markOnly);
  void SetInt(const char* name, std::int32_t value);
  void SetUInt(const char* name, std::uint32_t value);
  void SetLong(const char* name, std::int64_t value);
  void SetFloat(const char* name, float value);
  void SetBool(const char* name, bool value);

  const std::string& GetId() const { return id_; }
  void SetId(std::string_view id);
  std::int32_t GetUserIndex() const { return user_index_; }
  void SetUserIndex(std::int32_t index);
  float GetSpendTotal() const { return spend_total_; }
  // Only a greater value is stored; otherwise nothing at all happens.
  void RaiseSpendTotal(float value);
  std::int32_t GetPurchaseCount() const { return purchase_count_; }
  void RaisePurchaseCount(std::int32_t count);
  std::int32_t GetPurchaseStat() const { return purchase_stat_; }
  void SetPurchaseStat(std::int32_t value);

  // A tracked currency arrived that the player has not looked at yet: its badge is kept until
  // the screen that shows it opens, across restarts.
  bool GetNewCurrencyFlag() const;
  void SetNewCurrencyFlag(bool on);

  const std::vector<std::int64_t>& GetVideoAdViews() const { return video_ad_views_; }
  void AddVideoAdView();
  void ClearVideoAdViews();
  // Takes each of these times off the list once (views the server has counted), keeping any
  // recorded since, and writes the list.
  void RemoveVideoAdViews(const std::vector<std::int64_t>& counted);
  void WriteVideoAdViews();
  // Damaged text (not Base64) reads as an empty list and is logged.
  void ParseVideoAdViews(std::string_view text);

  // The stored text of a list: Base64 of the RC4-enciphered "1,2,..." under the storage key.
  static std::string EncodeVideoAdViews(const std::vector<std::int64_t>& views);

  // The first draw of a new user index from the millisecond part of the local time.
  static std::int32_t DrawUserIndex(int millisecond);

 private:
  std::string id_;
  std::int32_t user_index_ = 0;
  float spend_total_ = 0.0f;
  std::int32_t purchase_count_ = 0;
  std::int32_t purchase_stat_ = 0;
  std::vector<std::int64_t> video_ad_views_;
};

}  // namespace riposte
