#pragma once
// One entry of the base configuration's conditional device texts: a name and the conditions
// under which it applies. BuildConfig keeps them in document order; the first that matches
// gives the device text.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "device/device_condition.h"

namespace riposte {

class DeviceProfile {
 public:
  // The name attribute of a node with attributes (empty when that one is missing); none for a
  // node without attributes, such as a comment. Every child element becomes a plain
  // condition; comments and text between them are skipped (a commented data file must not
  // stop the start-up).
  explicit DeviceProfile(const pugi::xml_node& node);

  const std::optional<std::string>& Name() const { return name_; }
  void SetName(std::optional<std::string> name) { name_ = std::move(name); }
  // The same text, under the name the device-text code uses.
  const std::optional<std::string>& Text() const { return name_; }

  // Every condition holds (checked in order, stopping at the first that does not); true
  // without conditions.
  bool Matches() const;
  const std::vector<DeviceCondition>& conditions() const { return conditions_; }

 private:
  std::vector<DeviceCondition> conditions_;
  std::optional<std::string> name_;
};

using DeviceTextEntry = DeviceProfile;

}  // namespace riposte
