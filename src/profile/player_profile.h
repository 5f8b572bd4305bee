#pragma once
// The current user's profile over its element of the user data document. Its save writes the
// whole document to the user file and the backup (one text, one signature, each pair written
// crash-safe), then the user storage. Main thread.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "profile/inventory.h"
#include "profile/stored_profile.h"

namespace riposte {

class PlayerProfile : public StoredProfile {
 public:
  // Reads the id of the element and the owned items of its item list.
  explicit PlayerProfile(pugi::xml_node element);

  Inventory& GetInventory() { return inventory_; }

  // Energy, kept between 0 and the cap. A change that would go below 0 is refused (false,
  // nothing changes); one above the cap stops at the cap.
  std::int64_t GetEnergy() const { return energy_; }
  bool AddEnergy(std::int64_t delta, std::int64_t cap);

  // Throws when the user file could not be written (the old files stay; the scheduler keeps
  // the profile dirty and tries again).
  void Save() override;
  std::string SaveLabel() const override;

  // The signed save of the game object's whole user document: user file, backup, user storage.
  static void SaveUserDocument();

 private:
  Inventory inventory_;
  std::int64_t energy_ = 0;
};

}  // namespace riposte
