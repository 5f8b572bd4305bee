#pragma once
// Every fixed text of the fight definitions document and of the fight-rule parts: element and
// attribute names, words, suffixes and the file name. Readers, tests and the built-in data set
// use these and nothing else.
#include <array>
#include <string_view>

#include "content/fight/mirrored_name_pair.h"

namespace riposte::fight_names {

// ---- The document.
inline constexpr std::string_view kFileName = "fight_definitions.xml";
// A sample perk rule beside the definitions (its rule loader belongs to the fight rules).
inline constexpr std::string_view kSamplePerkFile = "perk_rules.xml";
inline constexpr const char* kRule = "rule";
inline constexpr const char* kRuleTriggers = "triggers";
inline constexpr const char* kRuleConditions = "conditions";
inline constexpr const char* kRuleActions = "actions";
inline constexpr const char* kRoot = "fight_definitions";
inline constexpr const char* kTemplateSection = "templates";
inline constexpr const char* kTemplate = "template";
inline constexpr const char* kMoveSection = "moves";
inline constexpr const char* kHandlerSection = "handlers";
inline constexpr const char* kTemplateList = "use";
inline constexpr char kListSeparator = '|';

// ---- Shared attributes.
inline constexpr const char* kName = "name";
inline constexpr const char* kId = "id";
inline constexpr const char* kSide = "side";
inline constexpr const char* kInvert = "invert";
inline constexpr const char* kType = "type";
inline constexpr const char* kText = "text";
inline constexpr const char* kValue = "value";
inline constexpr const char* kFlag = "flag";
inline constexpr const char* kLower = "min";
inline constexpr const char* kUpper = "max";
inline constexpr const char* kMode = "mode";
// A group whose mode attribute is this word holds when any child holds.
inline constexpr std::string_view kGroupAnyWord = "any";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kZ = "z";

// ---- Side words, in the order they are compared, and their codes.
inline constexpr std::string_view kSelfWord = "self";
inline constexpr std::string_view kOpponentWord = "opponent";
inline constexpr std::string_view kThirdSideWord = "partner";
inline constexpr std::string_view kFourthSideWord = "camera";
inline constexpr std::string_view kNoneWord = "none";
inline constexpr std::string_view kFifthSideWord = "world";

// ---- Move attributes (after template inheritance), in reading order.
inline constexpr const char* kMoveParameter = "param";
inline constexpr const char* kMoveFrames = "frames";
inline constexpr const char* kMoveHold = "hold";
inline constexpr const char* kMoveFirstFrame = "first";
inline constexpr const char* kMoveLastFrame = "last";
inline constexpr const char* kMoveOrderKey = "order";
inline constexpr const char* kMoveHitFlag = "hits";
inline constexpr const char* kMoveSwitchOn = "enabled";
inline constexpr const char* kMoveSwitchOff = "disabled";
inline constexpr const char* kMoveRate = "rate";
inline constexpr const char* kMoveNumbering = "numbering";
inline constexpr const char* kMoveFlag2 = "flag2";
inline constexpr const char* kMoveStartFlag = "restart";
inline constexpr const char* kMoveFlag3 = "flag3";
inline constexpr const char* kMoveFlag4 = "flag4";
inline constexpr const char* kMoveFlag5 = "flag5";
inline constexpr const char* kMovePairedName = "pair";
inline constexpr const char* kMoveModeWord = "stance";
inline constexpr const char* kMoveTags = "tags";
inline constexpr const char* kMoveFollowUp = "next";
inline constexpr const char* kMoveKindWord = "kind";
inline constexpr const char* kMoveListValue = "slot";
// A player's press may cut the move short (the rest and the walks); other moves let a press wait.
inline constexpr const char* kMoveInterruptible = "interruptible";
// The move stays on its last frame while the player holds its button (the guard).
inline constexpr const char* kMoveWhileHeld = "while_held";
// The alias word and the fallback move of the library's move-for-group look-up.
inline constexpr std::string_view kHintAliasWord = "hint_move";
inline constexpr std::string_view kFallbackMoveName = "idle";
inline constexpr std::string_view kPairSuffixOne = MirroredNamePair::kFirstSuffix;
inline constexpr std::string_view kPairSuffixOther = MirroredNamePair::kSecondSuffix;
inline constexpr std::array<std::string_view, 7> kMoveModeWords = {
    "stand", "crouch", "jump", "dash", "guard", "down", "air"};
inline constexpr std::array<std::string_view, 2> kMoveKindWords = {"attack", "defence"};

// ---- Move child elements.
inline constexpr const char* kTriggerSection = "triggers";
inline constexpr const char* kNodeSectionA = "nodes";
inline constexpr const char* kNodeSectionB = "params";
inline constexpr const char* kIntervalSection = "intervals";
inline constexpr const char* kEventSection = "events";

// ---- The flat copy of the document (template inheritance written out).
// The lists merged entry by entry, the children copied when missing, and the nested list of
// the timed child.
inline constexpr std::array<const char*, 5> kFlatMergedLists = {"triggers", "nodes", "params", "intervals",
                                                                 "events"};
inline constexpr std::array<const char*, 4> kFlatCopiedChildren = {"binding", "extra", "motion", "timed"};
inline constexpr const char* kFlatNestedHolder = "timed";
inline constexpr const char* kFlatNestedList = "anchor";
// A move's list with this flag set keeps its own entries only.
inline constexpr const char* kFlatOverride = "override";
// The attack intervals of all moves are numbered in one run.
inline constexpr const char* kFlatNumberedList = "intervals";
inline constexpr const char* kFlatNumberedType = "attack";
inline constexpr const char* kFlatIndex = "index";
inline constexpr std::string_view kFlatSeparator = "|";
inline constexpr const char* kNodeWrapper = "nested";
inline constexpr const char* kSegmentSection = "segments";
inline constexpr const char* kSegmentValue = "value";
inline constexpr const char* kSegmentModeValue = "mode_value";
inline constexpr const char* kMarker = "marker";
inline constexpr const char* kMarkerPresence = "present";
inline constexpr const char* kMarkerName = "label";
inline constexpr const char* kBinding = "binding";
inline constexpr const char* kBindingFirst = "from";
inline constexpr const char* kBindingSecond = "to";
inline constexpr const char* kBindingEndKind = "kind";
inline constexpr const char* kBindingNode = "node";
inline constexpr const char* kBindingIndex = "index";
inline constexpr const char* kBindingMirrorIndex = "mirror_index";
inline constexpr const char* kBindingAxes = "axes";
inline constexpr std::array<std::string_view, 4> kEndpointKindWords = {"node", "point", "body",
                                                                       "fixed"};
inline constexpr std::array<int, 4> kEndpointKindCodes = {1, 3, 2, 4};
inline constexpr const char* kExtra = "extra";
inline constexpr const char* kExtraFirst = "near";
inline constexpr const char* kExtraSecond = "far";
inline constexpr const char* kExtraState = "counted";
inline constexpr const char* kCount = "count";
inline constexpr const char* kMotion = "motion";
inline constexpr const char* kMotionX2 = "x2";
inline constexpr const char* kMotionY2 = "y2";
inline constexpr const char* kMotionZ2 = "z2";
inline constexpr const char* kMotionKeep = "keep";
inline constexpr const char* kTimed = "timed";
inline constexpr const char* kTimedAnchor = "anchor";
inline constexpr const char* kOrdering = "ordering";
inline constexpr const char* kOrderingSwitch = "on";
inline constexpr const char* kOrderingValue = "order";
inline constexpr const char* kOrderingTextA = "group";
inline constexpr const char* kOrderingTextB = "tag";

// ---- Rule parts.
inline constexpr const char* kTemplateAttr = "value";  // an action's value template
inline constexpr const char* kGroup = "group";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kProbability = "chance";
inline constexpr const char* kSecondText = "slot";
inline constexpr const char* kThirdText = "grade";
inline constexpr const char* kMeterText = "note";
inline constexpr const char* kSelector = "of";
inline constexpr std::string_view kSelectorCharges = "charges";
inline constexpr std::string_view kSelectorCounter = "counter";
inline constexpr std::string_view kAnyMode = "any";
inline constexpr std::string_view kAllMode = "all";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr std::array<std::string_view, 6> kTierWords = {"bronze", "silver", "gold",
                                                               "platinum", "diamond", "legend"};
inline constexpr std::array<std::string_view, 3> kCategoryWords = {"light", "medium", "heavy"};
// Element names of the sixteen condition kinds 1..16.
inline constexpr std::array<std::string_view, 16> kConditionElements = {
    "chance", "tier",   "stat",    "category", "move_frame", "interval", "health", "equipped",
    "equals", "charges", "meter", "context",  "stagger",    "group",    "flagged", "owner"};
// The condition of kind 18: three factors, each 1 when absent.
inline constexpr std::string_view kFactorsCondition = "factors";
inline constexpr std::array<const char*, 3> kFactorAttributes = {"first", "second", "third"};
// Element names of the five comparison operators, in the order of the operator codes 1..5.
inline constexpr std::array<std::string_view, 5> kOperatorElements = {"eq", "gt", "ge", "lt",
                                                                      "le"};
// Element names of the 21 action slots, in slot order.
inline constexpr std::array<std::string_view, 21> kActionElements = {
    "icon",       "stats",       "marker",   "ui_action",  "strip",    "call",
    "meter_int",  "meter_float", "perk",     "icon_update", "heal_tick", "context_action",
    "ai_setting", "scaled_heal", "slot15",   "ui_lasting", "triple",   "state",
    "scale",      "multiplier",  "bonus"};
inline constexpr std::array<int, 21> kActionCodes = {1,  3,  5,  4,  6,  9,  7,  8,  10, 11, 12,
                                                     13, 16, 14, 15, 17, 18, 19, 20, 21, 22};
// Two actions made by their element name, outside the slot table: the component removal by a
// target's id or name (kind 6) and a number given under a keyword (kind 7).
inline constexpr std::string_view kTargetRefAction = "strip_target";
inline constexpr std::string_view kKeywordAction = "keyword_value";
inline constexpr const char* kTargetName = "targetName";
inline constexpr const char* kTargetId = "targetId";
inline constexpr const char* kKeyword = "keyword";
inline constexpr const char* kIconName = "icon";
inline constexpr const char* kNumber = "number";
inline constexpr std::string_view kIconUpdateMode = "replace";
inline constexpr const char* kHealthChange = "per_tick";
inline constexpr const char* kStateWord = "state";
inline constexpr const char* kSegmentKind = "segment";
inline constexpr const char* kSecondValue = "second";
inline constexpr const char* kThirdValue = "third";
// Special-state words (table 0, codes 1..14) and the five-valued words (table 1, codes 1..5;
// also the anchor kinds).
inline constexpr std::array<std::string_view, 14> kStateWords = {
    "stunned", "dizzy",   "bleeding", "frozen",   "burning",  "shocked", "slowed",
    "hasted",  "guarded", "raging",   "focused",  "silenced", "shielded", "marked"};
inline constexpr std::array<std::string_view, 5> kAnchorKindWords = {"node", "facing", "entity",
                                                                     "fixed", "sub"};

// ---- Trigger entries.
inline constexpr std::string_view kTriggerNone = "none";
// The fifteen trigger words in dictionary order; their codes go through kTriggerWordCodes.
inline constexpr std::array<std::string_view, 15> kTriggerWords = {
    "hit",    "block",  "start",   "end",      "land",     "named",  "round",  "tick",
    "knock",  "names",  "window", "near_window", "state", "guard",  "perk"};
inline constexpr std::array<int, 16> kTriggerWordCodes = {0, 1, 2, 4, 5, 6, 7, 8,
                                                          9, 10, 11, 12, 13, 14, 3, 15};
inline constexpr std::string_view kTriggerFirstElement = "on_hit";
inline constexpr const char* kTriggerValue = "values";
inline constexpr const char* kTriggerThird = "extra";
// The filtered rule trigger's own attributes.
inline constexpr const char* kFilterText = "text";
inline constexpr const char* kFilterNumber1 = "n1";
// A tick filter passes on every n-th counted tick.
inline constexpr const char* kTickDivisor = "every";
inline constexpr const char* kFilterNumber2 = "n2";
inline constexpr const char* kFilterNumber3 = "n3";
inline constexpr const char* kFilterText2 = "text2";
inline constexpr const char* kFilterValue1 = "v1";
inline constexpr const char* kFilterValue2 = "v2";

// ---- Attack intervals.
inline constexpr std::array<std::string_view, 3> kSpecialIntervalNames = {"throw", "grab",
                                                                          "counter"};
inline constexpr std::array<std::string_view, 4> kIntervalTypeWords = {"attack", "guard",
                                                                       "dodge", "armour"};
inline constexpr const char* kIntervalFirst = "from";
inline constexpr const char* kIntervalLast = "to";
inline constexpr const char* kNoResolve = "unresolved";
inline constexpr const char* kReactionNames = "reactions";
inline constexpr const char* kTargetNames = "targets";
inline constexpr const char* kDetection = "detection";
inline constexpr const char* kLabel = "label";
inline constexpr const char* kPush = "push";
inline constexpr const char* kPushCount = "push_count";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kDamageModifier = "modifier";
inline constexpr const char* kDamageName = "tag";
inline constexpr const char* kAmount = "amount";

// ---- Move events.
inline constexpr std::array<std::string_view, 16> kEventElements = {
    "filtered", "sound",   "spawn",  "effect", "sprite", "signal", "named", "shake",
    "callback", "ui_event", "push",   "view",   "move",   "camera", "four",  "flag_signal"};
inline constexpr std::array<int, 16> kEventCodes = {2, 4, 0, 1, 5, 6, 7, 8,
                                                    1, 9, 10, 3, 11, 12, 13, 14};
// The fighter actions: a change of the meter or of the special charges, a named sound and an
// indicator (a gauge by its name), their elements after the sixteen above, and their kind codes.
inline constexpr std::array<std::string_view, 3> kFighterActionElements = {"counter", "play", "indicator"};
inline constexpr std::array<int, 3> kFighterActionCodes = {15, 16, 17};
// The counter action's two modes: 0 the meter, 1 the special charges.
inline constexpr std::array<std::string_view, 2> kCounterModeWords = {"meter", "special"};
inline constexpr const char* kSoundName = "sound";
inline constexpr const char* kEventFrame = "frame";
inline constexpr const char* kEventTrigger = "on";
inline constexpr const char* kPartFirst = "object";
inline constexpr const char* kPartSecond = "at";
inline constexpr const char* kFilter = "filter";
inline constexpr const char* kFactor = "factor";
inline constexpr const char* kSprite = "sprite";
inline constexpr const char* kScaleX = "sx";
inline constexpr const char* kScaleY = "sy";
inline constexpr const char* kSecondFlag = "flag2";
inline constexpr const char* kAnchor = "anchor";
inline constexpr const char* kAnchorPair = "pair";
inline constexpr const char* kPairFirst = "first";
inline constexpr const char* kPairSecond = "second";
inline constexpr std::array<const char*, 4> kFourValues = {"a", "b", "c", "d"};
// The presentation record of a "move" event.
inline constexpr const char* kEffectValue = "effectValue";
inline constexpr const char* kEffectAmount = "effectAmount";
inline constexpr std::string_view kDefaultSound = "hit_default";

// ---- Body anchors.
inline constexpr const char* kAnchorKind = "kind";
inline constexpr const char* kAnchorNode = "node";
inline constexpr const char* kAnchorOffsetX = "dx";
inline constexpr const char* kAnchorOffsetY = "dy";
inline constexpr std::string_view kFlipWord = "flip";
inline constexpr std::string_view kPreviousWord = "previous";

// ---- Behaviour nodes: the node table (element name -> code), in insertion order.
inline constexpr std::array<std::string_view, 23> kNodeElements = {
    "input",   "states",  "ui_node", "data",     "ui_a",     "ui_b",    "item",  "all",
    "mode_name", "input_key", "band",  "pair_code", "texts",   "quest",   "range", "named_test",
    "inventory", "state_code", "quest_step", "name_text", "enum_value", "flag", "linked"};
inline constexpr std::array<int, 23> kNodeCodes = {1,  4,  2,  22, 5,  6,  7,  8,  9,  10, 11, 12,
                                                   13, 15, 14, 16, 17, 18, 19, 20, 23, 24, 25};
// The linked-fighter component (code 25): the fighter reference (a definition), its place, the
// spawned fighter's name and the switch that leaves it out.
inline constexpr const char* kLinkedFighter = "fighter";
inline constexpr const char* kLinkedX = "x";
inline constexpr const char* kLinkedY = "y";
inline constexpr const char* kLinkedName = "name";
inline constexpr const char* kLinkedDisabled = "disabled";
inline constexpr std::array<std::string_view, 3> kNodeModeWords = {"early", "late", "always"};
inline constexpr std::string_view kPairWordA = "left";
inline constexpr std::string_view kPairWordB = "right";
inline constexpr std::string_view kPairWordC = "up";
inline constexpr std::string_view kPairWordD = "down";
inline constexpr std::string_view kRangeWordE = "frames";
inline constexpr std::string_view kRangeWordF = "ticks";
inline constexpr std::array<std::string_view, 10> kStateCodeWords = {
    "idle", "walk", "attack", "block", "hurt", "down", "rise", "jump", "throw", "win"};
inline constexpr const char* kNodeSecond = "second";
inline constexpr const char* kListSelect = "list";
inline constexpr std::array<std::string_view, 3> kStateListWords = {"second", "first", "third"};

// ---- Fight handlers.
inline constexpr const char* kHandler = "handler";

// ---- Rule filters: the thirteen event-kind element names (kinds 1..13).
inline constexpr std::array<std::string_view, 13> kFilterKindElements = {
    "fight_state", "tick",         "side_panel", "combo",       "hit_before",
    "hit_critical", "hit",         "meter_charge", "move_started", "move_ended",
    "action_ended", "zone_enter",  "zone_leave"};
inline constexpr const char* kEndedActionId = "action";
inline constexpr const char* kMoveNameId = "id";
inline constexpr const char* kExcludedGroup = "except";

// ---- Rule records of the fight's own kinds.
inline constexpr const char* kHitCritical = "critical";
inline constexpr const char* kHitBlock = "block";
inline constexpr const char* kHitKnockdown = "knockdown";
inline constexpr const char* kHitCountdown = "countdown";
inline constexpr const char* kMultiplier = "multiplier";
// The segment-kind words of the component removal, kinds 4 to 7 (7 hides the body).
inline constexpr std::array<std::string_view, 4> kSegmentKindWords = {"attack", "block", "evade",
                                                                      "hidden"};
// The meter that meter-charge actions change, and the stat whose change marks the hit.
inline constexpr std::string_view kHitMeterName = "hit";
inline constexpr std::string_view kHitBonusStat = "hit_bonus";
// The folder of the effect indicator icons.
inline constexpr std::string_view kIndicatorIconFolder = "icons/effects/";

// ---- Small records: named floats of the fighter configuration.
inline constexpr const char* kNamedFloatEntry = "entry";
inline constexpr const char* kNamedFloatValue = "value";
inline constexpr const char* kFirstFloat = "value";
inline constexpr std::array<const char*, 3> kFurtherFloats = {"x", "y", "z"};
// The move input definition's combination, and the keyed flag of a move.
inline constexpr const char* kInputKey = "key";
inline constexpr std::string_view kSpecialInputKey = "none";
// The list condition's text that asks whether the list's first entry is in the fifth list.
inline constexpr std::string_view kFirstEntryKey = "first";
inline constexpr const char* kInputFlag = "flag";
// The message of a list entry that lacks its id, source or count.
inline constexpr std::string_view kListEntryAssert = "List entry needs an id, a source and a count";

}  // namespace riposte::fight_names
