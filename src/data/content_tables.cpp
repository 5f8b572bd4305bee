#include "data/content_tables.h"

#include <stdexcept>

#include <fmt/format.h>

#include "data/content_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace nc = names::content;

pugi::xml_node RootOf(const pugi::xml_document* document, const char* root) {
  if (!document) throw std::invalid_argument(fmt::format("content table <{}>: no document", root));
  return document->child(root);
}

AttributeList AttributesOf(pugi::xml_node element) {
  AttributeList list;
  for (pugi::xml_attribute a : element.attributes()) list.emplace_back(a.name(), a.value());
  return list;
}

std::string Name(pugi::xml_node element) {
  return XmlUtils::GetString(element.attribute(nc::NameAttribute), "");
}

template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name) {
  for (const auto& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

OnlineSettings OnlineSettings::Read(pugi::xml_node element) {
  OnlineSettings settings;
  for (int i = 0; i < 8; ++i) {
    settings.values[i] = XmlUtils::GetInt(
        element.child(nc::TimingChildren[i]).attribute(nc::ValueAttribute), settings.values[i]);
  }
  return settings;
}

std::optional<RaidLoadoutTemplate> RaidLoadoutTemplate::Read(pugi::xml_node element) {
  if (!element) return std::nullopt;
  RaidLoadoutTemplate raid;
  raid.first = XmlUtils::GetInt(element.attribute(nc::FirstValueAttribute), 0);
  raid.second = XmlUtils::GetInt(element.attribute(nc::SecondValueAttribute), 0);
  raid.baseTemplate = XmlUtils::GetString(element.attribute(nc::TemplateAttribute), "");
  raid.attributes = AttributesOf(element);
  return raid;
}

FightThreshold FightThreshold::Read(pugi::xml_node section) {
  if (!section) throw std::invalid_argument("fight threshold: raid section missing");
  pugi::xml_node element = section.child(nc::FightThresholdElement);
  FightThreshold threshold;
  threshold.factor = XmlUtils::GetFloat(element.attribute(nc::FactorAttribute), 0.0f);
  threshold.base = XmlUtils::GetInt(element.attribute(nc::BaseAttribute), 0);
  return threshold;
}

std::shared_ptr<AchievementTable> AchievementTable::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::AchievementRoot);
  if (!root) return nullptr;
  auto table = std::make_shared<AchievementTable>();
  for (pugi::xml_node e : root.children(nc::AchievementElement)) {
    AchievementRecord record{Name(e), XmlUtils::GetInt(e.attribute(nc::IdAttribute), 0),
                             XmlUtils::GetInt(e.attribute(nc::ValueAttribute), 0)};
    table->records[record.name] = record;
  }
  return table;
}

std::shared_ptr<LeagueTable> LeagueTable::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::LeagueRoot);
  if (!root) return nullptr;
  auto table = std::make_shared<LeagueTable>();
  table->season = XmlUtils::GetInt(root.attribute(nc::SeasonAttribute), 0);
  table->title = root.child(nc::LeagueTitleElement).child_value();
  table->pointsLimit = XmlUtils::GetInt(root.attribute(nc::PointsLimitAttribute), 10000);
  for (pugi::xml_node e : root.children(nc::LeagueElement)) {
    LeagueRecord record;
    record.id = XmlUtils::GetUInt(e.attribute(nc::IdAttribute), 0);
    record.name = Name(e);
    record.min = XmlUtils::GetInt(e.attribute(nc::MinAttribute), 0);
    record.max = XmlUtils::GetInt(e.attribute(nc::MaxAttribute), 0);
    table->leagues[record.id] = record;
  }
  for (pugi::xml_node e : root.children(nc::LeagueRewardElement)) {
    table->rewards.push_back(AttributesOf(e));
  }
  return table;
}

const LootContainer* LootContainerTable::FindByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  return FindNamed(containers, name);
}

std::shared_ptr<LootContainerTable> LootContainerTable::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::LootRoot);
  if (!root) return nullptr;
  auto table = std::make_shared<LootContainerTable>();
  for (pugi::xml_node e : root.children()) {
    if (e.type() != pugi::node_element) continue;
    LootContainer container{Name(e), {}};
    for (pugi::xml_node content : e.children()) {
      if (content.type() == pugi::node_element) container.entries.push_back(Name(content));
    }
    table->containers.push_back(std::move(container));
  }
  return table;
}

const ItemIndexEntry* ItemIndex::FindConsumable(std::string_view name) const {
  return FindNamed(consumables, name);
}
const ItemIndexEntry* ItemIndex::FindCurrency(std::string_view name) const {
  return FindNamed(currencies, name);
}
const ItemIndexEntry* ItemIndex::FindAny(std::string_view name) const {
  const ItemIndexEntry* found = FindConsumable(name);
  return found ? found : FindCurrency(name);
}
const ShopPackDefinition* ItemIndex::FindPack(std::string_view name) const {
  return FindNamed(packs, name);
}

std::shared_ptr<ItemIndex> ItemIndex::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::ItemIndexRoot);
  if (!root) return nullptr;
  auto index = std::make_shared<ItemIndex>();
  pugi::xml_node items = root.child(nc::ItemsSection);
  auto read = [](pugi::xml_node e) {
    return ItemIndexEntry{Name(e), XmlUtils::GetFloat(e.attribute(nc::ValueAttribute), 0.0f),
                          AttributesOf(e)};
  };
  for (pugi::xml_node e : items.children(nc::ConsumableElement))
    index->consumables.push_back(read(e));
  for (pugi::xml_node e : items.children(nc::CurrencyElement)) index->currencies.push_back(read(e));
  for (pugi::xml_node e : root.child(nc::PacksSection).children(nc::PackElement)) {
    index->packs.push_back({Name(e), XmlUtils::GetInt(e.attribute(nc::PriorityAttribute), 0),
                            XmlUtils::GetLong(e.attribute(nc::EndAttribute), 0), AttributesOf(e)});
  }
  return index;
}

std::shared_ptr<DailyQuestTable> DailyQuestTable::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::DailyQuestRoot);
  if (!root) return nullptr;
  auto table = std::make_shared<DailyQuestTable>();
  for (int i = 0; i < 4; ++i) {
    table->settings[i] = XmlUtils::GetUInt(root.attribute(nc::DailySettingAttributes[i]), 0);
  }
  for (pugi::xml_node e : root.children(nc::QuestElement)) {
    DailyQuest quest{XmlUtils::GetInt(e.attribute(nc::IdAttribute), 0), AttributesOf(e)};
    table->quests[quest.id] = std::move(quest);
  }
  return table;
}

std::shared_ptr<ExcludedItemSet> ExcludedItemSet::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::ExcludedRoot);
  if (!root) return nullptr;
  auto set = std::make_shared<ExcludedItemSet>();
  for (pugi::xml_node e : root.children(nc::ExcludedElement)) set->names.insert(Name(e));
  return set;
}

std::shared_ptr<ClanSettings> ClanSettings::Read(const pugi::xml_document* document) {
  pugi::xml_node root = RootOf(document, nc::ClanRoot);
  if (!root) return nullptr;
  auto settings = std::make_shared<ClanSettings>();
  for (int i = 0; i < 4; ++i) {
    settings->limits[i] =
        XmlUtils::GetInt(root.attribute(nc::ClanLimitAttributes[i]), settings->limits[i]);
  }
  return settings;
}

bool PerkTable::LoadDocument(const pugi::xml_document& document) {
  pugi::xml_node root = document.child(nc::PerkRoot);
  if (!root) return false;
  for (pugi::xml_node e : root.children()) {
    if (e.type() != pugi::node_element) continue;
    const std::string_view kind = e.name();
    if (kind == nc::PerkElement) {
      const std::string mode = XmlUtils::GetString(e.attribute(nc::ModeAttribute), "");
      Entry entry;
      entry.reported = mode == nc::ReportedMode;
      entry.flagged = entry.reported || mode == nc::SecondaryMode;
      entry.perkId = XmlUtils::GetInt(e.attribute(nc::LimitAttribute), INT_MAX);
      entry.text = XmlUtils::GetString(e.attribute(nc::TextAttribute), "");
      entries_[Name(e)] = std::move(entry);
    } else if (kind == nc::PerkIdsElement) {
      for (pugi::xml_node id : e.children()) {
        if (id.type() != pugi::node_element || !id.attribute(nc::NameAttribute)) continue;
        numbers_[Name(id)] = XmlUtils::GetUInt(id.attribute(nc::IdAttribute), 0);
      }
    } else {
      Log::Error(fmt::format("Perk table: unexpected element <{}>", kind));
    }
  }
  return true;
}

bool PerkTable::LoadText(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_comments)) {
    Log::Error("Perk table: the document does not parse");
    return false;
  }
  return LoadDocument(document);
}

const PerkTable::Entry* PerkTable::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool PerkTable::IsReported(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry && entry->reported;
}
bool PerkTable::IsFlagged(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry && entry->flagged;
}
int PerkTable::GetPerkId(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->perkId : 0;
}
std::string PerkTable::GetText(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->text : std::string();
}
uint32_t PerkTable::GetNumber(std::string_view name) const {
  auto it = numbers_.find(name);
  return it == numbers_.end() ? 0 : it->second;
}

}  // namespace riposte
