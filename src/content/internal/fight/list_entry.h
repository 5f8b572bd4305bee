#pragma once
// An entry of a list screen: an id, a text of the record it was made from, the number the
// content record of the id carries and a count. A bad entry is logged and still made, so a list
// shows what it was given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

struct ListEntry {
  // The number of the content record of an id; none when the id has no record.
  using ValueLookup = std::function<std::optional<int>(std::string_view id)>;

  // sourceText: the text of the source record, or null when there is none. The value is the
  // record's by `values`, given by the owner of the content records; without one it is 0.
  ListEntry(std::string id, int count, const std::string* sourceText, const ValueLookup& values = {});

  std::string id;
  std::string sourceText;
  int value = 0;
  int count = 0;
};

}  // namespace riposte
