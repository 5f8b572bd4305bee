#pragma once
// The current user's profile over its element of the user data document. Its save writes the
// whole document to the user file and the backup (one text, one signature, each pair written
// crash-safe), then the user storage. Main thread.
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

  // Throws when the user file could not be written (the old files stay; the scheduler keeps
  // the profile dirty and tries again).
  void Save() override;
  std::string SaveLabel() const override;

  // The signed save of the game object's whole user document: user file, backup, user storage.
  static void SaveUserDocument();

 private:
  Inventory inventory_;
};

}  // namespace riposte
