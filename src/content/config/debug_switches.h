#pragma once
// The debug switches of the master configuration.
#include <pugixml.hpp>

namespace riposte {

class DebugSwitches {
 public:
  static DebugSwitches& Instance();
  void Load(pugi::xml_node section);
  bool IsEnabled() const { return enabled_; }
  // Switches 1 to 8; others false.
  bool Get(int number) const;
  void Reset() { *this = DebugSwitches(); }

 private:
  bool enabled_ = false;
  bool switches_[8] = {};
};

}  // namespace riposte
