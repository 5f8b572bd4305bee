/*
 * Mirrors the attributes of one XML element in typed members. The constructor fills the members
 * from the element; afterwards setters change both sides, and WriteAttribute is the one path by
 * which values reach the element and mark the object for the save scheduler. The list of view
 * times is written as a whole, enciphered, after each change to it.
 */
#include "profile/stored_profile.h"

#include <algorithm>
#include <span>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/crypto/base64.h"
#include "foundation/crypto/crypto_utils.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "foundation/random/lcg.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "profile/profile_names.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

StoredProfile::StoredProfile(pugi::xml_node element) {
  element_ = element;
  user_index_ = XmlUtils::GetInt(element_.attribute(profile_n::kUserIndexAttribute), 0);
  // 0 stands for "no index yet". Drawing one goes through SetUserIndex, so a save is requested and
  // the next start reads the same index.
  if (user_index_ == 0) {
    const std::int64_t local = engine::DeviceClock::LocalNowTicks();
    const int millisecond = static_cast<int>(local / engine::DeviceClock::kTicksPerMillisecond % 1000);
    // The remainder takes the sign of the ticks, so it is flipped to stay within 0 to 999: -1234
    // ms gives -234, then 234.
    SetUserIndex(DrawUserIndex(millisecond < 0 ? -millisecond : millisecond));
  }
  spend_total_ = XmlUtils::GetFloat(element_.attribute(profile_n::kSpendTotalAttribute), 0.0f);
  purchase_count_ = XmlUtils::GetInt(element_.attribute(profile_n::kPurchaseCountAttribute), 0);
  purchase_stat_ = XmlUtils::GetInt(element_.attribute(profile_n::kPurchaseStatAttribute), 0);
  ParseVideoAdViews(element_.attribute(profile_n::kVideoAdViewsAttribute).value());
}

std::int32_t StoredProfile::DrawUserIndex(int millisecond) {
  return LcgGenerator(millisecond).Next();
}

// Creates the attribute when it is missing. With markOnly the object only counts as changed and
// waits for a pass that something else causes; otherwise the next Tick writes it. A save already
// requested is not lowered by markOnly.
void StoredProfile::WriteAttribute(const char* name, std::string_view text, bool markOnly) {
  pugi::xml_attribute attribute = element_.attribute(name);
  if (!attribute) attribute = XmlExt::AddAttribute(element_, name);
  // set_value needs terminated text, which a string_view does not promise, hence the copy.
  attribute.set_value(std::string(text).c_str());
  if (markOnly) {
    MarkChanged();
  } else {
    RequestSave(false);
  }
}

void StoredProfile::SetInt(const char* name, std::int32_t value) {
  WriteAttribute(name, engine::FormatInt(value), false);
}
void StoredProfile::SetUInt(const char* name, std::uint32_t value) {
  // Widened first so that large values stay positive: 4294967295 would otherwise turn into -1.
  WriteAttribute(name, engine::FormatInt(static_cast<std::int64_t>(value)), false);
}
void StoredProfile::SetLong(const char* name, std::int64_t value) {
  WriteAttribute(name, engine::FormatInt(value), false);
}
void StoredProfile::SetFloat(const char* name, float value) {
  WriteAttribute(name, engine::FormatFloat(value), false);
}
void StoredProfile::SetBool(const char* name, bool value) {
  WriteAttribute(name, value ? profile_n::kTrueText : profile_n::kFalseText, false);
}

void StoredProfile::SetId(std::string_view id) {
  id_ = std::string(id);
  WriteAttribute(profile_n::kIdAttribute, id_, false);
}

void StoredProfile::SetUserIndex(std::int32_t index) {
  user_index_ = index;
  SetInt(profile_n::kUserIndexAttribute, index);
}

void StoredProfile::RaiseSpendTotal(float value) {
  // Written as a negated "greater" so that NaN is turned away too; "value <= spend_total_" would
  // let it through.
  if (!(value > spend_total_)) return;
  spend_total_ = value;
  SetFloat(profile_n::kSpendTotalAttribute, value);
}

void StoredProfile::RaisePurchaseCount(std::int32_t count) {
  if (count <= purchase_count_) return;
  purchase_count_ = count;
  SetInt(profile_n::kPurchaseCountAttribute, count);
}

void StoredProfile::SetPurchaseStat(std::int32_t value) {
  purchase_stat_ = value;
  SetInt(profile_n::kPurchaseStatAttribute, value);
}

bool StoredProfile::GetNewCurrencyFlag() const {
  // as_bool looks at the first character only (1, t, T, y or Y mean true), and a missing attribute
  // reads as false.
  return element().attribute(profile_n::kNewCurrencyAttribute).as_bool(false);
}

void StoredProfile::SetNewCurrencyFlag(bool on) {
  // Turning the flag off when the attribute is missing therefore adds nothing and requests no
  // save.
  if (GetNewCurrencyFlag() == on) return;
  SetBool(profile_n::kNewCurrencyAttribute, on);
}

void StoredProfile::AddVideoAdView() {
  // A view is known to the server by its time: two views never share one.
  std::int64_t time = EventHub::NowMillis();
  // Also covers a clock that was set back: with 1000 last in the list, a present time of 1000 or
  // 990 is stored as 1001.
  if (!video_ad_views_.empty() && time <= video_ad_views_.back()) time = video_ad_views_.back() + 1;
  video_ad_views_.push_back(time);
  WriteVideoAdViews();
}

void StoredProfile::ClearVideoAdViews() {
  video_ad_views_.clear();
  // The attribute stays, with empty text, which ParseVideoAdViews reads as an empty list.
  WriteVideoAdViews();
}

// Times not in the list are ignored, and the list is written even when nothing was removed. The
// argument must not be the reference from GetVideoAdViews, because the loop erases from that same
// vector.
void StoredProfile::RemoveVideoAdViews(const std::vector<std::int64_t>& counted) {
  for (const std::int64_t time : counted) {
    const auto it = std::find(video_ad_views_.begin(), video_ad_views_.end(), time);
    if (it != video_ad_views_.end()) video_ad_views_.erase(it);
  }
  WriteVideoAdViews();
}

std::string StoredProfile::EncodeVideoAdViews(const std::vector<std::int64_t>& views) {
  if (views.empty()) return {};
  std::string text;
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (i) text += ',';
    text += engine::FormatInt(views[i]);
  }
  // The views 5 and 7 make the text "5,7". Enciphered bytes can have values XML text cannot hold,
  // so Base64 comes last.
  auto bytes = Bytes(text);
  CryptoUtils::Rc4(std::span<std::uint8_t>(bytes));
  return Base64::Encode(bytes);
}

void StoredProfile::WriteVideoAdViews() {
  WriteAttribute(profile_n::kVideoAdViewsAttribute, EncodeVideoAdViews(video_ad_views_), false);
}

void StoredProfile::ParseVideoAdViews(std::string_view text) {
  video_ad_views_.clear();
  if (text.empty()) return;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = Base64::Decode(text);
  } catch (const Base64FormatError&) {
    Log::Error("The stored video view list is damaged and was dropped");
    return;
  }
  // RC4 is its own inverse, so the call that enciphers also restores the text.
  CryptoUtils::Rc4(std::span<std::uint8_t>(bytes));
  const std::string plain(bytes.begin(), bytes.end());
  std::size_t start = 0;
  // For "5,7" the pieces start at 0 and 2; the last one ends at size 3, which moves start to 4 and
  // ends the loop. Pieces that do not parse as a number are skipped and the others kept.
  while (start <= plain.size()) {
    std::size_t end = plain.find(',', start);
    if (end == std::string::npos) end = plain.size();
    std::int64_t value = 0;
    if (engine::TryParseInt64(std::string_view(plain).substr(start, end - start),
                              engine::NumberStyles::Integer, value)) {
      video_ad_views_.push_back(value);
    }
    start = end + 1;
  }
}

}  // namespace riposte
