// The ad settings of the data folder, read once.
#include <memory>

#include "foundation/log.h"
#include "services/ad_settings.h"
#include "storage/file_util.h"

namespace riposte {

namespace {

// A function's static is made at first use, so the slot is ready however early it is asked for.
std::unique_ptr<AdSettings>& AdSettingsFileSlot() {
  static std::unique_ptr<AdSettings> settings;
  return settings;
}

}  // namespace

const AdSettings& AdSettings::Current() {
  auto& slot = AdSettingsFileSlot();
  // A failed read is kept too, so the file is not tried again and the warning appears once.
  if (!slot) {
    std::string error;
    slot = std::make_unique<AdSettings>(Parse(FileUtil::ReadTextWithCacheOverride(kFile), &error));
    if (!error.empty()) Log::Warning(std::string("Ad settings: ") + error + " (" + kFile + ")");
  }
  return *slot;
}

// Replacing the object ends the references Current gave out before.
void AdSettings::SetForTests(AdSettings settings) {
  AdSettingsFileSlot() = std::make_unique<AdSettings>(std::move(settings));
}

void AdSettings::ResetForTests() {
  AdSettingsFileSlot().reset();
}

}  // namespace riposte
