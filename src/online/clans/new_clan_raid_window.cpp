/*
 * Runs the raid picker: EnsureParts builds the widgets, Open wires them and FillBosses loads the
 * carousel, whose Centred event drives OnBossCentred. That method stores selection_, which the
 * later steps share and read the boss from again. A click goes straight to CreateRaid when the
 * price can be paid, otherwise through AskToBuy, OnBuyDialogClosed and OnPackBought back to
 * CreateRaid. A notifier refresh can drop the selection between these steps, so the methods that
 * use it test it for null.
 */
#include "online/clans/new_clan_raid_window.h"

#include "content/config/cost_modifiers.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_raid_client.h"
#include "online/clans/paged_carousels.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "profile/raid_node.h"
#include "rules/pack_shop.h"
#include "rules/rules_hosts.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/text/text_formatter.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

const engine::Color kNewClanRaidWindowWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr float kNewClanRaidWindowCarouselWidth = 760.0f;

engine::Ref<LabelAlias> Line(engine::GameObject& root, const char* name, float y, int size) {
  return prefab_kit::Label(root.transform(), name, {760.0f, 40.0f}, {0.0f, y}, size,
                           kNewClanRaidWindowWhite);
}

engine::Ref<WindowButton> NewClanRaidWindowMakeButton(engine::GameObject& root, const char* name,
                                                      float x, const engine::Color& colour) {
  auto go = prefab_kit::Child(root.transform(), name, {300.0f, 70.0f}, {x, -340.0f});
  auto image = prefab_kit::Plain(go, colour);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = prefab_kit::Label(go->transform(), "Caption", {290.0f, 60.0f}, {0.0f, 0.0f}, 24,
                                      kNewClanRaidWindowWhite);
  return button;
}

// Looks up the currency's localized name and makes it bold: "coins" reads the key
// "currency_coins". The price caption and the need-and-have text share it.
std::string CurrencyMark(const std::string& currency) {
  return std::string(NewClanRaidWindow::kMarkOpen) + Localization::Get("currency_" + currency) +
         NewClanRaidWindow::kMarkClose;
}

// The window shows and sells for the first cost only, while CanAfford looks at the whole list.
// Null means there is no cost. The pointer belongs to the set-up, so the caller has to keep that
// alive while using it.
const CurrencyCostModifier* FirstPrice(const FightSetup& setup) {
  const auto& costs = setup.GetCosts();
  return costs.empty() ? nullptr : costs.front().get();
}

}  // namespace

bool NewClanRaidWindow::CanAfford(const FightSetup& setup) { return RaidNode::CanPayCosts(&setup); }

// Loading changes the node, hence the const_cast. The window stores no set-up; centring, clicking
// and buying each ask for it again through here.
std::shared_ptr<FightSetup> NewClanRaidWindow::RaidSetupOf(const RaidNode& boss) {
  // A fight built alone keeps its own element's costs; building them all gives the boss's price.
  auto& node = const_cast<RaidNode&>(boss);
  node.LoadAllFights();
  const auto& fights = node.GetFights();
  return fights.empty() ? nullptr : fights.front();
}

// Creates only the parts that are still empty, so it can run again, and parts assigned beforehand
// are kept.
void NewClanRaidWindow::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!carousel) {
    auto go = prefab_kit::Child(root.transform(), "Bosses",
                                {kNewClanRaidWindowCarouselWidth, 230.0f}, {0.0f, 150.0f});
    carousel = BossCarousel::BuildInto(*go, kNewClanRaidWindowCarouselWidth);
  }
  if (!statusLabel) statusLabel = Line(root, "Status", -10.0f, 30);
  if (!healthLabel) healthLabel = Line(root, "Health", -60.0f, 26);
  if (!durationLabel) durationLabel = Line(root, "Duration", -100.0f, 26);
  if (!membersLabel) membersLabel = Line(root, "Members", -140.0f, 26);
  // Starts hidden; OnBossCentred shows it for a locked boss.
  if (!lockNoteLabel) {
    lockNoteLabel = Line(root, "LockNote", -200.0f, 26);
    lockNoteLabel->gameObject()->SetActive(false);
  }
  if (!createButton)
    createButton = NewClanRaidWindowMakeButton(root, "CreateButton", 170.0f,
                                               engine::Color(0.09f, 0.34f, 0.16f, 1.0f));
  if (!closeButton)
    closeButton = NewClanRaidWindowMakeButton(root, "CloseButton", -170.0f,
                                              engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
}

void NewClanRaidWindow::OpenFromArgs(const std::any&) {
  // The parts have to exist before Open, which wires only the ones it finds.
  EnsureParts();
  Open(kTitle, kConfirmCaption, kCancelCaption, 0);
}

void NewClanRaidWindow::SetTitle(const std::string& text) {
  ClanWindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

// May run more than once on the same window, so listeners are removed before they are added;
// otherwise one click would act several times. The create button takes its own caption here, not
// firstCaption.
void NewClanRaidWindow::Open(const std::string& title, const std::string& firstCaption,
                             const std::string& secondCaption, int buttonMode) {
  ClanWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
  if (lockNoteLabel) {
    lockNoteLabel->set_color(kNewClanRaidWindowWhite);
    lockNoteLabel->SetText(kLockNote);
  }
  if (closeButton) {
    closeButton->caption->SetAlias(secondCaption);
    closeButton->onClick().RemoveAllListeners();
    closeButton->onClick().AddListener([this] { CloseWithResult(0); });
  }
  if (createButton) {
    createButton->caption->SetAlias(kCreateCaption);
    createButton->onClick().RemoveAllListeners();
    createButton->onClick().AddListener(this, &NewClanRaidWindow::OnCreateClicked);
  }
  if (carousel) {
    carousel->Init();
    carousel->SetScales(kSelectedScale, kOtherScale);
    // The handler goes on before FillBosses at the end, so a Centred event raised by filling the
    // list finds it in place.
    carousel->Centred.RemoveAll(this);
    carousel->Centred.Add(this, &NewClanRaidWindow::OnBossCentred);
  }
  // The flag keeps a second Open from hooking the notifier twice; TearDown unhooks and resets it.
  if (!refreshHooked_) {
    OnlineNotifier::Changed().Add(this, &NewClanRaidWindow::RefreshBosses);
    refreshHooked_ = true;
  }
  FillBosses(0);
}

// Fills the carousel and moves it to the wanted index. An index outside the new list falls back to
// 0: 4 with three bosses left gives 0.
void NewClanRaidWindow::FillBosses(int index) {
  std::vector<std::shared_ptr<const RaidNode>> bosses;
  // A list from sources replaces the game's. Otherwise the map nodes are filtered by type and only
  // raid nodes stay, in their order. With neither source the list is empty.
  if (sources.bosses) {
    bosses = sources.bosses();
  } else if (const auto& nodes = RulesHosts::Current().mapNodes) {
    for (const auto& node : nodes()) {
      if (auto raid = std::dynamic_pointer_cast<const RaidNode>(node)) bosses.push_back(std::move(raid));
    }
  }
  if (!carousel) return;
  carousel->SetScales(kSelectedScale, kOtherScale);
  carousel->SetItems(bosses);
  const int count = static_cast<int>(bosses.size());
  carousel->MoveToIndex(index >= 0 && index < count ? index : 0, 0.0f);
}

void NewClanRaidWindow::RefreshBosses() {
  // The index is read before the entries are cleared, since afterwards there is no visible entry
  // to take it from.
  const int index = carousel ? carousel->GetFirstVisibleIndex() : 0;
  if (carousel) carousel->ClearEntries();
  FillBosses(index);
  // Lets go of the entry from the old list. Until a boss is centred again, a create click does
  // nothing.
  OnBossCentred(nullptr);
}

// The selection is stored before the early returns, so a null entry clears it. The widgets change
// only for a boss that has a fight set-up.
void NewClanRaidWindow::OnBossCentred(engine::Ref<BossEntry> entry) {
  selection_ = entry;
  if (!entry) return;
  const auto& boss = entry->get_Definition();
  const auto setup = boss ? RaidSetupOf(*boss) : nullptr;
  if (!boss || !setup) return;
  std::string caption = Localization::Get(kCreateCaption);
  // A boss without a cost, or with an amount of 0, keeps the plain create caption. An amount of
  // 300 fills the price text with the currency mark and "300".
  if (const CurrencyCostModifier* price = FirstPrice(*setup); price && price->GetAmount() != 0) {
    caption = Localization::Get(kPriceCaption, {CurrencyMark(price->GetCurrency()), engine::FormatInt(price->GetAmount())});
  }
  const bool locked = entry->get_IsLocked();
  if (createButton) {
    createButton->set_interactable(!locked);
    createButton->caption->SetText(caption);
  }
  if (lockNoteLabel) lockNoteLabel->gameObject()->SetActive(locked);
  if (statusLabel) {
    if (locked) {
      // This text is already localized and filled in, so it is set as it is; the ready text below
      // is an alias that the label looks up itself.
      statusLabel->SetText(Localization::Get(kDanRequirement, {engine::FormatInt(boss->GetMinDan())}));
    } else {
      statusLabel->SetAliasValue(kReady);
    }
  }
  if (healthLabel) {
    // Health comes from the first opponent. The list is tested for empty before its front is read,
    // and the front itself may be null.
    const bool shown = !locked && !setup->opponents.empty() && setup->opponents.front();
    healthLabel->gameObject()->SetActive(shown);
    if (shown) {
      healthLabel->SetText(std::string(kHealthPrefix) +
                           engine::FormatInt(static_cast<std::int64_t>(setup->opponents.front()->maxHealth)));
    }
  }
  for (const auto& label : {durationLabel, membersLabel}) {
    if (label) label->gameObject()->SetActive(!locked);
  }
  // The duration and member labels were just hidden for a locked boss, so their old texts can
  // stay.
  if (locked) return;
  if (durationLabel) {
    durationLabel->SetText(std::string(kDurationPrefix) +
                           TextFormatter::FormatDuration(boss->GetTimeLimit(), true, true, true, false, false, false,
                                                         ":", "", false, false, false, false, false, "", "", "", 3));
  }
  if (membersLabel) membersLabel->SetText(std::string(kMembersPrefix) + engine::FormatInt(boss->GetMemberCount()));
}

// Decides between the request and the purchase at the moment of the click, with a freshly read
// set-up, so currency gained since the boss was centred counts.
void NewClanRaidWindow::OnCreateClicked() {
  if (!selection_) return;
  const auto& boss = selection_->get_Definition();
  const auto setup = boss ? RaidSetupOf(*boss) : nullptr;
  if (!setup) {
    Log::Error(kNoSetupError);
    return;
  }
  if (!boss) {
    Log::Error(kNoDefinitionError);
    return;
  }
  if (CanAfford(*setup)) {
    CreateRaid();
  } else {
    AskToBuy();
  }
}

// Reached from a click and from a finished purchase. The purchase answers later, so the boss is
// taken from the selection again and may be gone by then.
void NewClanRaidWindow::CreateRaid() {
  // Screen 4 is shown before the request goes out, unless it is already current or no screen
  // manager exists.
  if (ScreenManager* screens = ScreenManager::Existing(); screens && SceneLoader::CurrentScreenId() != 4) {
    screens->Show(4, {}, nullptr, true);
  }
  const auto boss = selection_ ? selection_->get_Definition() : nullptr;
  if (!boss) {
    Log::Error(kNoBossError);
    return;
  }
  // A request from sources replaces the raid client. Both routes answer through the static
  // OnRaidCreated, so the reply does not need this window to be alive.
  if (sources.request) {
    sources.request(boss->GetBossId(), &NewClanRaidWindow::OnRaidCreated);
    return;
  }
  const auto clans = ClanManager::Current();
  // Without a clan manager or a raid client no request is sent and the window stays as it is.
  if (ClanRaidClient* raids = clans ? clans->get_RaidClient() : nullptr) {
    raids->Request(boss->GetBossId(), [](const ClanRaidClient::RaidPtr& raid) { OnRaidCreated(raid); });
  }
}

void NewClanRaidWindow::OnRaidCreated(const std::shared_ptr<protocol::ClanRaid>& raid) {
  // Closing comes first; the other way round it would also close the raid window that is about to
  // open.
  WindowManager::Instance().CloseUntilPinned();
  WindowHelpers::ShowClanWindow34(raid);
}

// Tells the player what the raid costs and what they hold, and offers the pack that covers the
// first price. A set-up without a cost has nothing to sell, so no box opens.
void NewClanRaidWindow::AskToBuy() {
  if (!selection_) return;
  const auto boss = selection_->get_Definition();
  const auto setup = boss ? RaidSetupOf(*boss) : nullptr;
  if (!setup) {
    Log::Error(kNoPriceSetupError);
    return;
  }
  const CurrencyCostModifier* price = FirstPrice(*setup);
  if (!price) return;
  const std::string mark = CurrencyMark(price->GetCurrency());
  const std::int64_t held = PlayerState::GetCurrency(price->GetCurrency());
  // The text gets the full price and the full holding, not the difference: a price of 300 with 120
  // held passes 300, the mark, 120 and the mark again.
  const std::string body = Localization::Get(
      kNeedAndHave, {engine::FormatInt(price->GetAmount()), mark, engine::FormatInt(held), mark});
  // Only a pack cost with a name is looked up in the shop. An ordinary currency cost, or a pack
  // the shop does not find, leaves entry empty.
  const auto* pack = dynamic_cast<const PackCostModifier*>(price);
  const auto entry = pack && !pack->GetPackName().empty() ? PackShop::Instance().FindPack(pack->GetPackName())
                                                          : std::optional<PackEntry>();
  // Byte 0 of the flags is the body, byte 1 the first caption: both carry finished texts here.
  constexpr int kLiteralBody = WindowHelpers::kAllAliases & ~0x01;
  // With nothing to buy, the box only informs: one button and no callback.
  if (!entry) {
    WindowHelpers::ShowMessageBox(kBuyTitle, body, kConfirmCaption, std::nullopt, nullptr, 1, 0, false, false, {},
                                  kLiteralBody);
    return;
  }
  const std::string buy = Localization::Get(kBuyCaption, {engine::FormatInt(entry->gemPrice), kBuySuffix});
  // The box can outlast this window, so its callback holds a reference and tests it before the
  // call.
  engine::Ref<NewClanRaidWindow> self(this);
  auto dialog = WindowHelpers::ShowMessageBox(
      kBuyTitle, body, buy, kCancelCaption,
      [self](const WindowResult& result) {
        if (self) self->OnBuyDialogClosed(result);
      },
      2, 1, false, false, {}, kLiteralBody & ~0x0100);
  // Colour and text go on once the box exists. Too few gems only change the colour here; the
  // button still works and the shop decides on the purchase.
  if (auto window = engine::RefCast<WindowBase>(dialog)) {
    if (const auto& first = window->get_FirstButton(); first && first->caption) {
      first->caption->SetText(buy);
      if (!PackShop::Instance().HasEnoughGems(entry->gemPrice, false)) first->caption->set_color(UnaffordableColour());
    }
  }
}

// Only the result 1 buys; an empty result compares unequal to it and ends here too. The selection
// is tested again because a refresh may have cleared it while the box was open.
void NewClanRaidWindow::OnBuyDialogClosed(const WindowResult& result) {
  if (!selection_ || result != 1) return;
  const auto boss = selection_->get_Definition();
  const auto setup = boss ? RaidSetupOf(*boss) : nullptr;
  if (!setup) return;
  engine::Ref<NewClanRaidWindow> self(this);
  // Shared by both purchase routes. The answer may come after the window has gone, hence the test
  // of self.
  auto done = [self](bool bought) {
    if (self) self->OnPackBought(bought);
  };
  if (sources.buyFirstPricePack) {
    sources.buyFirstPricePack(*setup, done);
    return;
  }
  // Reads the first price again, as AskToBuy did, and stops if it is no longer a pack cost.
  const auto* pack = dynamic_cast<const PackCostModifier*>(FirstPrice(*setup));
  if (!pack) return;
  PackShop::Instance().BuyPack(pack->GetPackName(), [done](PackPurchase& purchase) {
    done(purchase.status == PackPurchaseStatus::Succeeded);
  });
}

// A successful purchase goes on to the raid request without a second click. After a failed one the
// window stays open on the same boss.
void NewClanRaidWindow::OnPackBought(bool bought) {
  if (bought) CreateRaid();
}

// Other members' changes are ignored. For the player's own, the raid permission is read from the
// current clan, and the window closes when it is missing.
void NewClanRaidWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) {
  if (!member || member->get_player_id() != PlayerState::GetPlayerId()) return;
  const auto clans = ClanManager::Current();
  if (ClanPermissions::Has(clans ? clans->get_OwnClan().get() : nullptr, ClanPermissions::kRaids,
                           PlayerState::GetPlayerId())) {
    return;
  }
  CloseWithResult(0);
}

// Unhooks from the notifier, which would otherwise go on calling a window that has been torn down.
// Resetting the flag lets a later Open hook it again.
void NewClanRaidWindow::TearDown() {
  if (refreshHooked_) OnlineNotifier::Changed().RemoveAll(this);
  refreshHooked_ = false;
  ClanWindowBase::TearDown();
}

std::string NewClanRaidWindow::DumpState() const {
  std::string out = ClanWindowBase::DumpState();
  if (carousel) out += " | " + carousel->DumpState();
  if (selection_) out += " | selected " + selection_->DumpState();
  return out;
}

}  // namespace riposte
