#pragma once
// The fight statistics' difficulty bounds read the interface's named integers
// (`FightGameHosts::statistics`, beside the rules' kind names).
#include <cstdint>
#include <optional>
#include <string>

namespace riposte::app {

std::optional<std::int32_t> FightStatisticsNamedValue(const std::string& name);

}  // namespace riposte::app
