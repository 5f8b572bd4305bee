#pragma once
// The runner's line on a fight series: the stage's attempt and its drawn opponents and items.
#include <optional>
#include <string>

namespace riposte::app {

// None when the key's set-up is not a stage of a series with a draw.
std::optional<std::string> DescribeSeriesStage(const std::string& key);

}  // namespace riposte::app
