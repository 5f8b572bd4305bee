#pragma once
// What a countdown widget hands to its source once per refresh: the bound argument (an owned
// item, a text, or none) and the holder whose remaining seconds the source writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace riposte {

class ItemRecord;

struct CountdownHolder {
  std::int64_t remaining = 0;
};

struct CountdownBinding {
  std::shared_ptr<const ItemRecord> item;
  std::optional<std::string> text;
  std::shared_ptr<CountdownHolder> holder = std::make_shared<CountdownHolder>();
};

}  // namespace riposte
