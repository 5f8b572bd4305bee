#pragma once
// What the window openers ask of the running game (WindowHelpers::Hooks): the news list, read
// once from the service settings (the cached download, else the built-in copy), its switch (the
// platform settings' news switch), the device's clock, the shown marks in the saved settings, and
// the shop's products by name.
#include <any>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/window_helpers.h"

namespace riposte::app {

class GameWindowHooks : public WindowHelpers::Hooks {
 public:
  // An entry's picture is the file under its name in the news folders.
  static constexpr const char* kPictureSuffix = ".png";
  // The saved settings' seen key of a shown entry: this prefix and the entry's name.
  static constexpr const char* kShownPrefix = "news.";

  bool NewsEnabled() override;
  // Each entry with its picture's file name, ready to show: a picture not there shows the
  // window's loading indicator.
  std::vector<NewsEntry> NewsEntries() override;
  int64_t Clock() override;
  void MarkNewsShown(const std::string& key) override;
  std::any FindShopDefinition(const std::string& name) override;
  // Brings screen 4 up first when another shows, then the raid battle screen over it.
  bool OpenRaidBattleScreen() override;
  // The game's own site, the host of the shipped promo page: the promo, the tutorial's tour and
  // the served news links open there and nowhere else.
  std::vector<std::string> AllowedHosts() override;

 private:
  bool newsRead_ = false;
};

std::shared_ptr<WindowHelpers::Hooks> MakeWindowHooks();

}  // namespace riposte::app
