/*
 * Copies a fighter's loadout, changes its health, and reads or swaps the items in its slots. Apart
 * from a copy, health changes here go through SetHealth, which applies the limits and god mode;
 * ApplyHealthChange builds on it to latch the defeat. Access by slot key goes through one
 * key-to-member mapping, while saving, restoring and copying name each slot directly, so a new
 * slot has to be added in all of these places.
 */
#include "fight/loadout/fighter_loadout.h"

#include <algorithm>

#include "content/rules/stat_table.h"
#include "data/config_sections.h"
#include "foundation/log.h"

namespace riposte {

// Field by field, so a new member is carried over only once it gets a line here. The stat tables
// are duplicated, while slots and effects copy just the pointers. The target's godMode and
// grantedItems are left as they were.
void FighterLoadout::CopyFrom(const FighterLoadout& source) {
  effectsA = source.effectsA;
  effectsB = source.effectsB;
  effectsC = source.effectsC;
  // New tables with the source's values: a copy refreshes its stats without touching the source.
  stats = std::make_shared<StatTable>();
  if (source.stats) stats->CopyFrom(*source.stats);
  baseStats = std::make_shared<StatTable>();
  if (source.baseStats) baseStats->CopyFrom(*source.baseStats);
  level = source.level;
  textA = source.textA;
  textC = source.textC;
  auxFloat6 = source.auxFloat6;
  slotA = source.slotA;
  slotB = source.slotB;
  slotC = source.slotC;
  slotD = source.slotD;
  slotE = source.slotE;
  slotF = source.slotF;
  // Appends: names the target already holds stay in front of the source's.
  modelNames.insert(modelNames.end(), source.modelNames.begin(), source.modelNames.end());
  auxInt = source.auxInt;
  auxCount = source.auxCount;
  auxFloat = source.auxFloat;
  flagA = source.flagA;
  isPlayer = source.isPlayer;
  autoControl = source.autoControl;
  inputControl = source.inputControl;
  flagB = source.flagB;
  flagC = source.flagC;
  flagD = source.flagD;
  flagE = source.flagE;
  flagF = source.flagF;
  flagG = source.flagG;
  flagH = source.flagH;
  flagI = source.flagI;
  flagJ = source.flagJ;
  defeated = source.defeated;
  counter = source.counter;
  counterLimit = source.counterLimit;
  auxInt2 = source.auxInt2;
  auxInt3 = source.auxInt3;
  auxInt4 = source.auxInt4;
  auxInt5 = source.auxInt5;
  levelBonus = source.levelBonus;
  setupBonus = source.setupBonus;
  auxValue = source.auxValue;
  auxFloat3 = source.auxFloat3;
  auxFloat4 = source.auxFloat4;
  auxFloat5 = source.auxFloat5;
  roundStartHealth = source.roundStartHealth;
  maxHealth = source.maxHealth;
  taggedDamageFactor = source.taggedDamageFactor;
  textD = source.textD;
  controlProfile = source.controlProfile;
  controlKind = source.controlKind;
  controlProfileName = source.controlProfileName;
  sourceElement = source.sourceElement;
  hasSource = source.hasSource;
  slotExtra = source.slotExtra;
  fallbackA = source.fallbackA;
  fallbackB = source.fallbackB;
  fallbackC = source.fallbackC;
  fallbackD = source.fallbackD;
  fallbackE = source.fallbackE;
  fallbackF = source.fallbackF;
  health = source.health;
  maxHealthBase = source.maxHealthBase;
  raidValue = source.raidValue;
  raidDivisor = source.raidDivisor;
  bannerText = source.bannerText;
  bannerValue = source.bannerValue;
  homePoint = Point3(source.homePoint.x, source.homePoint.y, source.homePoint.z);
  curvePoints = source.curvePoints;
  bodyFile = source.bodyFile;
  definitionId = source.definitionId;
  // The definition's data a fight copy needs: without its level rules no hit of a copy counts.
  levelRules = source.levelRules;
  team = source.team;
  kind = source.kind;
  aiRecord = source.aiRecord;
  portraitText = source.portraitText;
  nameText = source.nameText;
  aliasText = source.aliasText;
  verticalPivot = source.verticalPivot;
}

// Starts from a default loadout, so whatever CopyFrom leaves out has its default value in the
// clone.
std::shared_ptr<FighterLoadout> FighterLoadout::Clone() const {
  auto copy = std::make_shared<FighterLoadout>();
  copy->CopyFrom(*this);
  return copy;
}

// With maxHealth 100, 130 stores 100 and -5 stores 0. God mode is tested first and ignores x
// altogether, so even a lethal value refills the fighter.
void FighterLoadout::SetHealth(float x) {
  if (godMode) {
    health = maxHealth;
  } else if (x != x) {
    // NaN would poison every later comparison; keep the previous value.
    return;
  } else if (x < 0.0f) {
    health = 0.0f;
  } else if (x > maxHealth) {
    health = maxHealth;
  } else {
    health = x;
  }
}

void FighterLoadout::AddHealth(float x) { SetHealth(health + x); }

void FighterLoadout::AddHealthClamped(float x) {
  SetHealth(std::max(0.0f, std::min(health + x, maxHealth)));
}

// x is signed, damage being negative: health 30 with -50 is clamped from -20 to 0. Once set,
// defeated stays set here, so later calls return true even if the change heals.
bool FighterLoadout::ApplyHealthChange(float x) {
  AddHealthClamped(x);
  if (IsDead()) {
    defeated = true;
    return true;
  }
  return defeated;
}

void FighterLoadout::ResetHealth() { SetHealth(maxHealth); }

float FighterLoadout::GetHealthFraction() const {
  // Written as a negated comparison so that a NaN maximum also gives 0, along with zero and
  // negative ones; otherwise 45 of 60 gives 0.75.
  if (!(maxHealth > 0.0f)) return 0.0f;
  return health / maxHealth;
}

float FighterLoadout::SnapshotHealth() {
  roundStartHealth = health;
  return roundStartHealth;
}

// Null tags, as a move state without a current move reports them, leave x unchanged. The factor
// applies once however often the tag is listed: 10 with factor 1.5 gives 15.
float FighterLoadout::ApplyTaggedDamageFactor(const std::vector<std::string>* moveTags, float x) const {
  if (moveTags == nullptr) return x;
  if (std::find(moveTags->begin(), moveTags->end(), loadout_names::kDamageTag) != moveTags->end()) {
    return x * taggedDamageFactor;
  }
  return x;
}

// --- slots ---

namespace {

// Returns a pointer to member rather than an item, so the getter and the setter share this
// mapping. Null means the key has no slot, and callers must test it before applying it.
ShopItemPtr FighterLoadout::* SlotFor(const std::string& key) {
  using namespace loadout_names;
  if (key == kSlotA) return &FighterLoadout::slotA;
  if (key == kSlotB) return &FighterLoadout::slotB;
  if (key == kSlotE) return &FighterLoadout::slotE;
  if (key == kSlotF) return &FighterLoadout::slotF;
  if (key == kSlotC) return &FighterLoadout::slotC;
  if (key == kSlotD) return &FighterLoadout::slotD;
  return nullptr;
}

}  // namespace

// Empty slots are skipped, so an index in the result does not identify a slot. slotExtra is not
// included.
std::vector<ShopItemPtr> FighterLoadout::GetItems() const {
  std::vector<ShopItemPtr> items;
  for (const ShopItemPtr* slot : {&slotA, &slotB, &slotE, &slotF, &slotC, &slotD}) {
    if (*slot) items.push_back(*slot);
  }
  return items;
}

ShopItemPtr FighterLoadout::GetSlotItem(const std::string& slotKey, const std::string& subKey) const {
  (void)subKey;
  auto member = SlotFor(slotKey);
  return member ? this->*member : nullptr;
}

// An unknown key drops the item silently; a null item empties the slot.
void FighterLoadout::SetSlotItem(const std::string& slotKey, ShopItemPtr item) {
  if (auto member = SlotFor(slotKey)) this->*member = std::move(item);
}

void FighterLoadout::SaveSlots(SlotRecord& record) const {
  record.slotA = slotA;
  record.slotB = slotB;
  record.slotC = slotC;
  record.slotD = slotD;
  record.slotE = slotE;
  record.slotF = slotF;
  record.slotExtra = slotExtra;
}

// Overwrites every slot SaveSlots recorded, so one that was empty at the save becomes empty again
// and an item equipped since then is replaced.
void FighterLoadout::RestoreSlots(const SlotRecord& record) {
  slotA = record.slotA;
  slotB = record.slotB;
  slotC = record.slotC;
  slotD = record.slotD;
  slotE = record.slotE;
  slotF = record.slotF;
  slotExtra = record.slotExtra;
}

std::vector<ShopItemPtr> FighterLoadout::GetNamedSlotItems() const {
  using namespace loadout_names;
  std::vector<ShopItemPtr> items;
  for (const char* key : {kSlotA, kSlotB, kSlotE, kSlotF, kSlotG, kSlotC, kSlotD}) {
    if (auto item = GetSlotItem(key, {})) items.push_back(item);
  }
  if (auto item = GetSlotItem(kSlotH, {})) items.push_back(item);
  return items;
}

// Two stats share slotC, and slotA answers to none. Null can mean an unknown stat or an empty
// slot.
ShopItemPtr FighterLoadout::GetSlotForStat(const std::string& statKey) const {
  using namespace loadout_names;
  if (statKey == kStat1) return slotB;
  if (statKey == kStat2 || statKey == kStat3) return slotC;
  if (statKey == kStat4) return slotD;
  if (statKey == kStat5) return slotE;
  if (statKey == kStat6) return slotF;
  return nullptr;
}

void FighterLoadout::AddGrantedItem(ShopItemPtr item) {
  // Compares pointers, not contents: the same item is kept once, in order of first grant, but two
  // separate objects with equal data both stay.
  if (std::find(grantedItems.begin(), grantedItems.end(), item) == grantedItems.end()) {
    grantedItems.push_back(std::move(item));
  }
}

void FighterLoadout::AddEffectB(EffectPtr effect) {
  if (std::find(effectsB.begin(), effectsB.end(), effect) == effectsB.end()) {
    effectsB.push_back(std::move(effect));
  }
}

// Only the first {} is filled: a pattern x_{}_y with the name cat would give x_cat_y. The pattern
// must contain {}, since replace throws std::out_of_range when find returns npos.
std::string FighterLoadout::MakeModelName(const std::string& resourceName) {
  std::string pattern = loadout_names::kModelPattern;
  auto at = pattern.find("{}");
  return pattern.replace(at, 2, resourceName);
}

void FighterLoadout::InstallSectionLoader() {
  ConfigSections::Register(ConfigSection::FighterLoadout, [](pugi::xml_node section) {
    // A null node tests false, so a missing section clears the rating rules instead of leaving
    // those of an earlier load in force.
    if (section) {
      LoadRatingRules(section);
    } else {
      ClearRatingRules();
    }
  });
}

}  // namespace riposte
