/*
 * Forwards item job calls to the game rules, logs shop openings and reads the shop's origin from
 * the script variables. The host keeps no state: the caller holds the job that CreateJob returns
 * and passes it back to RunPurchase and ApplyJob.
 */
#include "app/item_job_host.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/log.h"
#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "quests/script_runtime.h"
#include "rules/game_rules.h"

namespace riposte::app {
namespace {

class RulesItemJobHost : public ItemJobHost {
 public:
  std::shared_ptr<ItemProcess> CreateJob(const std::shared_ptr<ItemRecord>& item,
                                         const std::string& entry) override {
    return GameRules::CreateItemProcess(item, entry);
  }
  int RunPurchase(const std::shared_ptr<ItemProcess>& job, const std::shared_ptr<ItemRecord>& item,
                  int priceKind) override {
    return GameRules::PerformItemAction(job, item, priceKind, 1, std::string());
  }
  int ApplyJob(const std::shared_ptr<ItemProcess>& job) override { return GameRules::StartItemProcess(job); }
  void ReportShopOpen(int originCode, int tab) override {
    // Placeholders go by index, not by position: tab 2 with origin 7 logs "shop opened at tab 2
    // from place 7".
    Log::InfoFormat("shop opened at tab {0} from place {1}", tab, originCode);
  }
  std::optional<std::string> ShopOrigin() override {
    const auto& variables = ScriptRuntime::Instance().Variables;
    // Absent variables and an empty source text both give nullopt, so a returned origin has at
    // least one character.
    if (!variables || variables->sourceText.empty()) return std::nullopt;
    return variables->sourceText;
  }
};

}  // namespace

std::shared_ptr<ItemJobHost> MakeItemJobHost() {
  return std::make_shared<RulesItemJobHost>();
}

}  // namespace riposte::app
