/*
 * Shows one map entry before a fight and starts the fight from its button. Show hides everything,
 * stores the key of the entry's open fight and picks one sub-panel by the entry's state and type.
 * Later actions keep no pointer to the fight; they look it up again through that key, since
 * dialogs, online checks and purchases answer later. The fight button leads through OnFightClick,
 * which handles online and raid fights specially before StartFight hands over to the game rules.
 */
#include "fight_view/offer_panel.h"

#include "device/build_config.h"
#include "fight_view/pre_fight_host.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/raid_node.h"
#include "profile/setup_links.h"
#include "profile/timed_entry.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// A null reference is skipped, so panels and widgets left unset need no test at the call.
template <class T>
void HideObject(const engine::Ref<T>& component) {
  if (component) component->gameObject()->SetActive(false);
}

// Chosen over the template for plain game objects, which are switched off directly and not through
// a component.
void HideObject(const engine::Ref<engine::GameObject>& go) {
  if (go) go->SetActive(false);
}

// Replaces the first {0} and then the first {1}: "{0} x {1}" with "gold" and "50" gives "gold x
// 50". A format lacking a placeholder just drops that value.
std::string Fill2(const char* format, const std::string& a, const std::string& b) {
  std::string text(format);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

// The instant win's key text of a set-up: title, its entry's id, subtitle.
std::string AutoWinKeyOf(const FightSetup& setup) {
  const auto owner = GetSetupOwner(setup);
  return setup.title + (owner ? owner->GetId() : std::string()) + setup.subtitle;
}

// The fallback also covers a missing profile and a stored text that is no whole number, so callers
// need no error path.
int32_t ProfileInt(const char* name, int32_t absent) {
  const auto& profile = GameData::Profile();
  if (!profile || !profile->HasNamedValue(name)) return absent;
  int32_t value = absent;
  if (!engine::TryParseInt32(profile->GetNamedValue(name), engine::NumberStyles::Integer, value)) return absent;
  return value;
}

// Without a profile the value is silently dropped.
void SetProfileInt(const char* name, int32_t value) {
  if (const auto& profile = GameData::Profile()) profile->SetNamedInt(name, value);
}

}  // namespace

void OfferPanel::Start() { Prepare(); }

// Runs its body once, whether Start or the first Show gets here first. The flag is set before the
// work, and later calls return at once, so neither listeners nor the player-change registration
// double up.
void OfferPanel::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  if (onlinePanel) ListenForShowAgain(onlinePanel);
  if (fightButton) {
    fightButton->onClick().RemoveAllListeners();
    fightButton->onClick().AddListener([self = engine::Ref<OfferPanel>(this)]() {
      if (self) self->OnFightClick();
    });
  }
  HideObject(fightButton);
  const bool developer = BuildConfig::IsDebugMode();
  for (std::size_t i = 0; i < developerButtons.size(); ++i) {
    const auto& button = developerButtons[i];
    if (!button) continue;
    button->onClick().RemoveAllListeners();
    button->gameObject()->SetActive(developer);
    // Outside debug mode the buttons are hidden and also get no listener.
    if (!developer) continue;
    // The position in the list is the action number that DeveloperAction switches on, so
    // reordering the buttons changes what they do.
    const int action = static_cast<int>(i);
    button->onClick().AddListener([self = engine::Ref<OfferPanel>(this), action]() {
      if (self) self->DeveloperAction(action);
    });
  }
  HideAll();
  // A token of 0 means not registered; OnDestroy sets it back to 0 after removing the
  // registration.
  if (playerToken_ == 0) {
    playerToken_ = PreFightHost::Current().AddPlayerChanged([self = engine::Ref<OfferPanel>(this)]() {
      if (self) self->OnPlayerChanged();
    });
  }
}

void OfferPanel::OnDestroy() {
  // Just these two panels are given a listener by this class, through ListenForShowAgain, so just
  // these are cleared.
  for (const engine::Ref<PreFightEntryPanel>& panel :
       {engine::RefCast<PreFightEntryPanel>(onlinePanel), engine::RefCast<PreFightEntryPanel>(timedPanel)}) {
    if (panel) panel->RemoveAllListeners();
  }
  if (playerToken_ != 0) PreFightHost::Current().RemovePlayerChanged(playerToken_);
  playerToken_ = 0;
  PopupBase::OnDestroy();
}

// Removes the key's earlier listeners first, because Show calls this each time it sets up the
// timed panel; without that, one event would run Show several times.
void OfferPanel::ListenForShowAgain(const engine::Ref<PreFightEntryPanel>& panel) {
  panel->RemoveListeners(PreFightEntryPanel::kShowAgainKey);
  panel->AddListener(PreFightEntryPanel::kShowAgainKey,
                     EventBehaviour::Listener(this, [this](HubEvent& event) { ShowEntryObject(event.data()); }));
}

// Back to the state before any entry. Clearing the key matters as much as hiding: OnEntryChanged
// ignores changes while it is empty.
void OfferPanel::HideAll() {
  for (const engine::Ref<PreFightEntryPanel>& panel :
       {engine::RefCast<PreFightEntryPanel>(titlePanel), engine::RefCast<PreFightEntryPanel>(timedPanel),
        engine::RefCast<PreFightEntryPanel>(fightPanel), engine::RefCast<PreFightEntryPanel>(secondFightPanel),
        engine::RefCast<PreFightEntryPanel>(stagePanel), engine::RefCast<PreFightEntryPanel>(onlinePanel),
        engine::RefCast<PreFightEntryPanel>(twoStagePanel), engine::RefCast<PreFightEntryPanel>(secondTwoStagePanel),
        engine::RefCast<PreFightEntryPanel>(seriesPanel), engine::RefCast<PreFightEntryPanel>(raidPanel)}) {
    HideObject(panel);
  }
  HideObject(current_);
  current_ = nullptr;
  key_ = TwoPartKey();
  if (titleLabel) titleLabel->Clear();
  HideObject(fightButton);
  HideObject(developerButtons[0]);
  HideObject(picture);
  for (const auto& go : furtherObjects) HideObject(go);
}

// Null is allowed and leaves no sub-panel current. The previous panel is not hidden here, so
// HideAll has to come first, as it does in Show.
void OfferPanel::MakeCurrent(const engine::Ref<PreFightEntryPanel>& panel) {
  current_ = panel;
  if (panel) panel->gameObject()->SetActive(true);
}

void OfferPanel::Show(const MapNodePtr& entry) {
  if (suspended_) return;
  // A show on the frame the panel first wakes comes before its Start.
  Prepare();
  HideAll();
  // The panel is already cleared at this point, so a null entry leaves it empty and is logged.
  if (!entry) {
    Log::Error("The offer panel was asked to show no entry");
    return;
  }
  // Null when the entry has no open fight; the entry is then still shown, under a key with an
  // empty fight part.
  const FightSetupPtr setup = GameRules::FindOpenFight(*entry);
  if (setup) {
    // The fight's own key is preferred; otherwise one is built from group, entry and fight id. It
    // must be set before the sub-panels are chosen, as the timed panel receives it.
    key_ = setup->key ? TwoPartKey(setup->key->ToString()) : TwoPartKey(entry->GetGroupId(), entry->GetId(), setup->id);
    SetPicture(entry->GetImageName());
    if (titleLabel) titleLabel->SetAlias(EntryReads::Name(*entry));
    SetTypeIcon(*entry);
    // An armed instant win belongs to one fight, so showing a fight with a different key text
    // disarms it.
    if (GameRules::AutoWinArmed() && GameRules::AutoWinKey() != AutoWinKeyOf(*setup)) GameRules::DisarmAutoWin();
  } else {
    key_ = TwoPartKey(entry->GetGroupId(), entry->GetId(), std::string());
    if (titleLabel) titleLabel->SetAlias(EntryReads::Name(*entry));
    SetTypeIcon(*entry);
  }
  // No flagged children are known to the entries yet: the button stays with the developer.
  if (developerButtons[0]) developerButtons[0]->gameObject()->SetActive(false);

  const int32_t type = entry->GetType();
  const int32_t state = entry->GetState();
  // The order of the tests decides. A closed entry or type 17 gets the title panel even with an
  // open fight, then a flagged fight does too. A ready or absent fight goes by type unless the
  // state is 1 or 3, and the rest get the timed panel. HideAll has hidden the fight button and
  // only ShowByType brings it back, so the title and timed panels appear without it.
  if (EntryReads::IsClosed(*entry) || type == 17) {
    if (titlePanel) titlePanel->SetTitle(EntryReads::TitleAlias(*entry));
    MakeCurrent(titlePanel);
  } else if (setup && setup->flagA) {
    if (titlePanel) titlePanel->SetTitle(setup->GetTitle());
    MakeCurrent(titlePanel);
  } else if ((!setup || setup->IsReady()) && state != 1 && state != 3) {
    ShowByType(entry, setup);
  } else {
    if (timedPanel) {
      timedPanel->Setup(entry, key_);
      ListenForShowAgain(timedPanel);
    }
    MakeCurrent(timedPanel);
  }
}

// Each case sets up its panel before MakeCurrent activates it. A case that finds no fitting panel
// leaves the choice null, so no sub-panel is shown.
void OfferPanel::ShowByType(const MapNodePtr& entry, const FightSetupPtr& setup) {
  const int32_t type = entry->GetType();
  engine::Ref<PreFightEntryPanel> chosen;
  switch (type) {
    case 1: case 3: case 4: case 10: case 18:
      if (fightPanel) fightPanel->Setup(*entry, setup);
      chosen = fightPanel;
      break;
    case 2: case 11: case 22:
      // These types need a fight to choose between the two panels: the stage panel if the fight is
      // the entry's next stage, else the second fight panel.
      if (!setup) break;
      if (!EntryReads::IsNextStage(*entry, *setup)) {
        if (secondFightPanel) secondFightPanel->Setup(*entry, setup);
        chosen = secondFightPanel;
      } else {
        if (stagePanel) stagePanel->Setup(*entry, setup);
        chosen = stagePanel;
      }
      break;
    case 19: case 20:
      if (stagePanel) stagePanel->Setup(*entry, setup);
      chosen = stagePanel;
      break;
    case 5:
      if (twoStagePanel) twoStagePanel->Setup(*entry);
      chosen = twoStagePanel;
      break;
    case 7:
      if (onlinePanel) onlinePanel->Setup(entry, setup);
      chosen = onlinePanel;
      break;
    case 8:
      if (secondTwoStagePanel) secondTwoStagePanel->Setup(*entry);
      chosen = secondTwoStagePanel;
      break;
    case 9:
      if (seriesPanel) seriesPanel->Setup(*entry, setup);
      chosen = seriesPanel;
      break;
    case 21:
      // The type number alone is not enough: the entry must really be a RaidNode, as the raid
      // panel is set up from that class.
      if (auto raid = std::dynamic_pointer_cast<RaidNode>(entry); raid && raidPanel) {
        raidPanel->Setup(*raid);
        chosen = raidPanel;
      }
      break;
    default:
      Log::InfoFormat("The offer panel has no panel for entries of type {0}", type);
      break;
  }
  MakeCurrent(chosen);
  UpdateFightButton(*entry, setup);
}

void OfferPanel::SetTypeIcon(const MapNode& entry) {
  if (!typeIcon) return;
  typeIcon->SetPrefix(OfferPanelTexts::kTypeIconFolder);
  const std::string prefix =
      entry.GetType() == 21 ? OfferPanelTexts::kRaidIconPrefix : OfferPanelTexts::kTypeIconPrefix;
  typeIcon->SetPath(prefix + entry.GetIconName());
}

void OfferPanel::SetPicture(const std::string& path) {
  if (path.empty() || !picture) return;
  // Hidden by every show; nothing here shows it again.
  picture->SetPath(path);
}

// Shows the button and chooses its caption: the plain fight alias by default, a price for a fight
// with costs, and separate texts for raids. Called on every ShowByType, so mode and caption left
// by the previous entry are overwritten.
void OfferPanel::UpdateFightButton(const MapNode& entry, const FightSetupPtr& setup) {
  if (!fightButton) return;
  fightButton->gameObject()->SetActive(true);
  std::string caption = OfferPanelTexts::kFightAlias;
  bool composite = false;
  if (setup && setup->GetKind() == 21) {
    if (const auto* raid = dynamic_cast<const RaidNode*>(&entry)) {
      if (!setup->GetCosts().empty() && setup->GetCosts().front()) {
        const auto& cost = setup->GetCosts().front();
        caption = std::string(OfferPanelTexts::kRaidCaption) +
                  GameRules::FormatCost(cost->GetCurrency(), cost->GetAmount(), 1.0f);
        composite = true;
      } else {
        caption = OfferPanelTexts::kRaidAlias;
      }
      // Overrides the activation above: a raid's button stays hidden while the player's current
      // dan does not allow entry.
      fightButton->gameObject()->SetActive(raid->CanEnter(PreFightHost::Current().Dan()));
    } else {
      caption.clear();
    }
  } else if (setup) {
    for (const auto& cost : setup->GetCosts()) {
      if (!cost || cost->GetCurrency().empty() || cost->GetAmount() <= 0) continue;
      const auto& first = setup->GetCosts().front();
      caption = Fill2(OfferPanelTexts::kPriceFormat, first->GetCurrency(), engine::FormatInt(first->GetAmount()));
      break;
    }
  }
  if (fightButton->caption) {
    fightButton->caption->Clear();
    // Mode 1 is for the raid caption that joins a text and a formatted cost; resetting to 0 keeps
    // it from leaking into the next entry.
    fightButton->caption->SetMode(composite ? 1 : 0);
  }
  // A price is literal text; the plain captions are aliases.
  const bool price = !composite && caption.rfind(OfferPanelTexts::kIconOpen, 0) == 0;
  // The second argument is true for aliases. The composite raid caption also gets true, since it
  // never counts as a price here.
  fightButton->SetCaption(caption, !price);
}

// The fight's owner comes first; the key lookup covers entries shown without an open fight.
MapNodePtr OfferPanel::GetOfferItem() const {
  if (const FightSetupPtr setup = GetSetup()) {
    if (auto owner = GetSetupOwner(*setup)) return owner;
  }
  return GameData::FindEntryForKey(key_);
}

// Looked up on every call and not cached, so a result may be null or differ from the one Show saw;
// callers have to test it.
FightSetupPtr OfferPanel::GetSetup() const { return GameData::FindByKey(key_); }

void OfferPanel::ShowEntryObject(const std::any& object) {
  // std::any_cast matches the exact type, so the event must carry a MapNodePtr; a pointer to a
  // derived node class does not match and clears the panel.
  if (const auto* entry = std::any_cast<MapNodePtr>(&object)) {
    Show(*entry);
  } else {
    Show(nullptr);
  }
}

void OfferPanel::OnEntryChanged(const MapNodePtr& entry) {
  if (key_.IsEmpty() || !entry) return;
  // Redraws only when the changed entry's key is a prefix of the shown key, so changes to other
  // entries do not replace the current offer.
  if (key_.MatchesPrefixText(entry->GetKey())) Show(entry);
}

// True means that a fight was found and handed over. Unlike OnFightClick it does no online or cost
// check and leaves an armed instant win in place.
bool OfferPanel::StartCurrent() {
  const FightSetupPtr setup = GetSetup();
  if (!setup) return false;
  StartFight(setup);
  return true;
}

// Kind 7 first needs an online check, kind 21 needs its costs and perhaps a list dialog, and other
// kinds start at once. The instant win is disarmed first, so a normal click never uses one left
// armed by the developer button.
void OfferPanel::OnFightClick() {
  GameRules::DisarmAutoWin();
  const FightSetupPtr setup = GetSetup();
  if (!setup) return;
  const int32_t kind = setup->GetKind();
  if (kind == 7) {
    if (!PreFightHost::Current().IsOnline()) {
      WindowHelpers::ShowMessageBox(OfferPanelTexts::kNoConnectionTitle, OfferPanelTexts::kNoConnectionBody,
                                    std::string(OfferPanelTexts::kCloseAlias), std::nullopt, nullptr);
      return;
    }
    // The check may answer after the panel is gone: it then touches nothing.
    const auto answer = [self = engine::Ref<OfferPanel>(this)]() {
      if (self) self->OnOnlineChecked();
    };
    // Both outcomes get the same callback, because OnOnlineChecked asks for the connection state
    // itself.
    EventHub::StartOnlineCheck(answer, answer);
    return;
  }
  if (kind == 21) {
    const auto raid = std::dynamic_pointer_cast<RaidNode>(GetSetupOwner(*setup));
    if (!raid) return;
    if (RaidNode::CanPayCosts(setup.get())) {
      // The list appears only for raids with extra opponents, and by default: an unset profile
      // value counts as 1. Once OnRaidListResult has stored 0, the raid window opens directly.
      if (!setup->extraOpponents.empty() && ProfileInt(OfferPanelTexts::kAskFirstValue, 1) == 1) {
        DisplayItem item(OfferPanelTexts::kRaidListItem, std::string());
        WindowHelpers::ShowListWindow8(std::string(), OfferPanelTexts::kRaidListTitle, {item},
                                       [self = engine::Ref<OfferPanel>(this)](const WindowResult& result) {
                                         if (self && result) self->OnRaidListResult(*result);
                                       },
                                       OfferPanelTexts::kFightAlias, OfferPanelTexts::kCancelAlias, std::string(), 1,
                                       -1.0f, 0, 0, false, false, true, false, std::string());
      } else {
        OpenRaidWindow(raid->GetRaidId());
      }
      return;
    }
    // Guards the front() below, which is undefined on an empty list.
    if (setup->GetCosts().empty()) return;
    AskToBuyMissing(setup->GetCosts().front());
    return;
  }
  StartFight(setup);
}

// The fight must not be null, while its owner may be: the type is then -1, which matches none of
// the special cases.
void OfferPanel::StartFight(const FightSetupPtr& setup) {
  const auto entry = GetSetupOwner(*setup);
  const int32_t type = entry ? entry->GetType() : -1;
  // Type 5 saves the chosen option in the profile before the fight starts.
  if (type == 5) SetProfileInt(OfferPanelTexts::kOptionValue, option);
  // Only these three types hand their entry to the rules; the others pass null.
  const bool passEntry = type == 2 || type == 11 || type == 22;
  GameRules::StartFight(setup, false, passEntry ? entry : nullptr, true, true, false);
}

void OfferPanel::OnOnlineChecked() {
  if (!EventHub::IsOnline()) {
    WindowHelpers::ShowMessageBox(OfferPanelTexts::kNoConnectionTitle, OfferPanelTexts::kNoConnectionBody,
                                  std::string(OfferPanelTexts::kCloseAlias), std::nullopt, nullptr);
    return;
  }
  // Time has passed since the click, so the fight is looked up again. If it is no longer ready,
  // the entry is shown anew, which picks the panel for its present state.
  const FightSetupPtr setup = GetSetup();
  if (!setup) return;
  if (setup->IsReady()) {
    StartFight(setup);
    return;
  }
  Show(GetOfferItem());
}

// Results 3 and 4 only store whether to ask next time (0 for no, 1 for yes) and open nothing;
// result 1 goes on to the raid. Any other result is ignored.
void OfferPanel::OnRaidListResult(int result) {
  if (result == 3) {
    SetProfileInt(OfferPanelTexts::kAskFirstValue, 0);
  } else if (result == 4) {
    SetProfileInt(OfferPanelTexts::kAskFirstValue, 1);
  } else if (result == 1) {
    const FightSetupPtr setup = GetSetup();
    const auto raid = setup ? std::dynamic_pointer_cast<RaidNode>(GetSetupOwner(*setup)) : nullptr;
    if (raid) OpenRaidWindow(raid->GetRaidId());
  }
}

void OfferPanel::OpenRaidWindow(int raidId) {
  // Without the matcher the wait could only time out: say so at once instead.
  if (!PreFightHost::Current().RaidsAvailable()) {
    WindowHelpers::ShowMessageBox(OfferPanelTexts::kNoConnectionTitle, OfferPanelTexts::kNoConnectionBody,
                                  std::string(OfferPanelTexts::kCloseAlias), std::nullopt, nullptr);
    return;
  }
  WindowHelpers::ShowRaidWindow23(raidId);
}

// Tells the player what is missing and, if the cost names a pack that the shop knows, offers that
// pack for gems. Otherwise the message has just a close button.
void OfferPanel::AskToBuyMissing(const CurrencyCostPtr& cost) {
  if (!cost) {
    Log::Error("The offer panel was asked to buy a missing currency without a cost");
    return;
  }
  const std::string& currency = cost->GetCurrency();
  const int64_t owned = PreFightHost::Current().Currency(currency);
  const std::string icon = std::string(OfferPanelTexts::kIconOpen) + currency + OfferPanelTexts::kIconClose;
  const std::string body = Localization::Get(
      OfferPanelTexts::kMissingBody, {engine::FormatInt(cost->GetAmount()), icon, engine::FormatInt(owned), icon});
  // Only a PackCostModifier carries a pack name; for other costs the cast gives null and no pack
  // is searched.
  const auto* packCost = dynamic_cast<const PackCostModifier*>(cost.get());
  const std::optional<PackEntry> pack =
      packCost ? PackShop::Instance().FindPack(packCost->GetPackName()) : std::nullopt;
  if (!pack) {
    WindowHelpers::ShowMessageBox(OfferPanelTexts::kMissingTitle, body, std::string(OfferPanelTexts::kCloseAlias),
                                  std::nullopt, nullptr, 1, 0, false, false, {}, 0x01010100);
    return;
  }
  const int64_t price = pack->gemPrice;
  const std::string buy =
      Localization::Get(OfferPanelTexts::kBuyAlias, {engine::FormatInt(price), OfferPanelTexts::kGemIcon});
  // The body and the buy caption are literal text; the title and the cancel caption aliases.
  WindowRef window = WindowHelpers::ShowMessageBox(
      OfferPanelTexts::kMissingTitle, body, buy, std::string(OfferPanelTexts::kCancelAlias),
      [self = engine::Ref<OfferPanel>(this)](const WindowResult& result) {
        if (self) self->OnBuyDialogResult(result);
      },
      1, 0, false, false, {}, 0x01010000);
  // Too few gems only recolour the buy caption; the button is not disabled here, so a press still
  // reaches OnBuyDialogResult.
  if (!PackShop::Instance().HasEnoughGems(price, false)) {
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
      if (auto first = base->get_FirstButton(); first && first->caption) {
        first->caption->set_color(engine::Color(kShortColour[0] / 255.0f, kShortColour[1] / 255.0f,
                                                kShortColour[2] / 255.0f, kShortColour[3] / 255.0f));
      }
    }
  }
}

void OfferPanel::OnBuyDialogResult(const WindowResult& result) {
  // An empty result, from a dialog that ended without a choice, is unequal to 1 and stops here
  // like a cancel.
  if (result != WindowResult(1)) return;
  const FightSetupPtr setup = GetSetup();
  if (!setup || setup->GetCosts().empty()) return;
  // Reads the first cost again, the same one OnFightClick passes to AskToBuyMissing, so both have
  // to go on using the same position.
  const auto* packCost = dynamic_cast<const PackCostModifier*>(setup->GetCosts().front().get());
  if (!packCost) return;
  // The purchase may end after the panel is gone: it then touches nothing.
  PackShop::Instance().BuyPack(packCost->GetPackName(), [self = engine::Ref<OfferPanel>(this)](PackPurchase& purchase) {
    if (self) self->OnPackBought(&purchase);
  });
}

void OfferPanel::OnPackBought(const PackPurchase* purchase) {
  // Repeats the whole click, so the costs are checked again: a raid that is now affordable goes
  // on, and one still short brings up the buying dialog once more.
  if (purchase && purchase->status == PackPurchaseStatus::Succeeded) OnFightClick();
}

void OfferPanel::OnPlayerChanged() {
  const MapNodePtr entry = GetOfferItem();
  // Only raids are redrawn here; their button depends on the player's dan, which UpdateFightButton
  // reads at that moment.
  if (entry && entry->GetType() == 21) Show(entry);
}

engine::Ref<engine::GameObject> OfferPanel::GetTimedMarker() const {
  return timedPanel ? timedPanel->GetMarker() : nullptr;
}

void OfferPanel::DeveloperAction(int action) {
  // Checked again although the buttons are hidden outside debug mode, so a call from elsewhere
  // does nothing there either.
  if (!BuildConfig::IsDebugMode()) return;
  const FightSetupPtr setup = GetSetup();
  const MapNodePtr entry = GetOfferItem();
  switch (action) {
    case 0:
      if (entry) entry->ResetAllFights();
      Show(entry);
      break;
    case 1:
      // The restart is for type 7 alone, but the redraw follows for any entry.
      if (entry && entry->GetType() == 7) TimedEntry::RestartAll(false);
      Show(entry);
      break;
    case 2:
      if (!setup) return;
      // Armed before the start and without going through OnFightClick, which would disarm it at
      // once.
      GameRules::ArmAutoWin(AutoWinKeyOf(*setup));
      if (setup->GetKind() == 7) {
        EventHub::StartOnlineCheck(
            [self = engine::Ref<OfferPanel>(this)]() {
              if (self) self->OnOnlineChecked();
            },
            [self = engine::Ref<OfferPanel>(this)]() {
              if (self) self->OnOnlineChecked();
            });
        return;
      }
      StartFight(setup);
      // Moves the fight to the stage index two below the reward count, but not below 0: 5 rewards
      // give index 3, and 1 gives 0. The Show after it redraws the panel with that stage.
      setup->SetCurrentStageIndex(std::max(0, setup->GetStageRewardCount() - 2));
      Show(GetOfferItem());
      break;
    default:
      break;
  }
}

}  // namespace riposte
