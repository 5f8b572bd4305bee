// Fuzz entry of the profile's readers: any user element (its values, records, entry states,
// counters, record lists, purchase lists old and new, owned items with their processes) is read
// into a profile, its lists are written back and read again, and a few clock ticks run over it.
// Nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "generic/profile_timers.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/saved_records.h"
#include "storage/stored_data.h"

namespace riposte::testing {

int FuzzProfileReader(const std::uint8_t* data, std::size_t size) {
  // The user file reader stops far below this; a fuzz input need not be larger.
  if (size > 256 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  pugi::xml_node user = document.document_element();
  if (!user) return 0;
  {
    auto profile = std::make_shared<PlayerProfile>(user);
    GameData::SetProfile(profile);
    PurchaseRecordStore& shared = PlayerProfile::GetSharedValues();
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_child(PurchaseRecordStore::kElement);
    shared.Write(element);
    shared.Load(element);
    profile->GetOnlineValues().Write(user);
    for (const ItemRecordPtr& item : profile->GetInventory().GetItems()) {
      if (item) (void)item->GetProcess();
    }
    (void)profile->GetInventory().GetRunningProcesses();
    for (std::int64_t now : {INT64_MIN, std::int64_t{0}, std::int64_t{1000}, INT64_MAX}) {
      GameData::SetClock(now);
      profile->RegenerateEnergy(now);
      profile->TouchVisitTime();
      profile->CheckPeriod();
      (void)GameData::DeadlineCountdown();
      profile->GetValueStore().ExpireUpTo(now);
    }
    (void)profile->AddExperience(2147483647);
    (void)GameData::AddCoins(INT64_MAX);
    (void)GameData::AddGems(INT64_MIN, 3, false);
    profile->RescaleCoins(-5);
    profile->GetRecordLists().MergePendingAmounts();
    ProgressLists& lists = profile->GetProgressLists();
    (void)lists.AddNamedId("fuzz", 7);
    (void)lists.AddEntry(ProgressListEntry{1, 2, "fuzz", {}});
    (void)lists.FindRecord("fuzz");
    GameData::SetProfile(nullptr);
    SaveScheduler::Unregister(profile.get());
  }
  GameData::SetClock(0);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_PROFILE_READER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzProfileReader(data, size);
}
#endif
