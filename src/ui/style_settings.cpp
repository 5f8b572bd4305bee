#include "ui/style_settings.h"

namespace riposte {
namespace {

std::vector<std::string> Defaults() {
  return {"ui/tiers/bronze", "ui/tiers/silver", "ui/tiers/gold", "ui/tiers/jade", "ui/tiers/amethyst"};
}

std::vector<std::string>& Pictures() {
  static std::vector<std::string> pictures = Defaults();
  return pictures;
}

}  // namespace

const std::vector<std::string>& StyleSettings::TierPictures() { return Pictures(); }
void StyleSettings::SetTierPictures(std::vector<std::string> pictures) { Pictures() = std::move(pictures); }
void StyleSettings::ResetForTests() { Pictures() = Defaults(); }

}  // namespace riposte
