#pragma once
// One line of a list, reward or dialog window: texts and, optionally, the id of an owned item and
// of a registry record, from which it resolves a remaining time. The time lookups belong to the
// game state; it installs them (none installed: nothing is found).
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/color.h"

namespace riposte {

class DisplayItem {
 public:
  // Seconds left of an owned item or of a registry record by id; none when there is no such one.
  struct Sources {
    std::function<std::optional<std::int64_t>(const std::string&)> itemTimeLeft;
    std::function<std::optional<std::int64_t>(const std::string&)> entryTimeLeft;
  };
  // The sources are the hosts' (`UiHosts::displayItemTimes`).

  DisplayItem() = default;
  DisplayItem(std::string title, std::string text, std::string itemId = {}, std::string entryId = {},
              int count = 0, int kind = -1, std::any item = {}, std::any extra = {}, int number = 0,
              std::any entry = {});
  DisplayItem(const DisplayItem& other) = default;
  DisplayItem& operator=(const DisplayItem& other) = default;

  std::string title;
  std::string text;
  std::string text3;
  std::string text4;
  float floatValue = -1.0f;
  int intValue = -1;
  std::string itemId;
  std::string entryId;
  int kind = -1;
  int count = 0;
  bool resolved = false;
  bool extraFlag = false;
  std::any item;
  std::any entry;
  std::any extra;
  int number = 0;
  engine::Color colour;

  // True without ids (count kept); otherwise the time left becomes the count and the answer is
  // whether it is above 0.
  bool Resolve();
};

}  // namespace riposte
