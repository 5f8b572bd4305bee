#pragma once
// What the game state's item jobs and the shop opening ask of the game rules above it. The
// start-up installs the rules' host; the default stands for a game without rules: no job is
// made, none is bought or applied (each logged), the opening is reported nowhere and the script
// context names no origin. Main thread.
#include <memory>
#include <optional>
#include <string>

namespace riposte {

class ItemProcess;
class ItemRecord;

class ItemJobHost {
 public:
  virtual ~ItemJobHost() = default;
  // The job of the registry entry (a perk scheme) for the owned item; none when either is
  // missing or no rules are installed.
  virtual std::shared_ptr<ItemProcess> CreateJob(const std::shared_ptr<ItemRecord>& item,
                                                 const std::string& entry);
  // The rules' purchase flow for one job bought for the item with the price kind. 1 when
  // bought, 0 refused or nothing done.
  virtual int RunPurchase(const std::shared_ptr<ItemProcess>& job, const std::shared_ptr<ItemRecord>& item,
                          int priceKind);
  // Applies a bought job (at once, or attached to its item while it runs). 1 when something
  // changed, 0 otherwise.
  virtual int ApplyJob(const std::shared_ptr<ItemProcess>& job);
  // The shop was opened at the tab from the place of that code.
  virtual void ReportShopOpen(int originCode, int tab) { (void)originCode, (void)tab; }
  // The script context's shop-origin text; none without scripts.
  virtual std::optional<std::string> ShopOrigin() { return std::nullopt; }

  // The hosts' (`ProfileHosts::itemJobs`); a null part is a fresh default.
  static ItemJobHost& Current();
};

}  // namespace riposte
