#pragma once
// The fight screen's fixed texts, shared by the code, the templates and the tests: sprite
// paths, object names, prefab paths and format texts.
namespace riposte::hud_names {

// Prefab paths of the fight screen's templates (registered by FightHudPrefabs).
inline constexpr const char* kTimerPrefab = "ui/fight/round_timer";
inline constexpr const char* kBannerPrefab = "ui/fight/banner";
inline constexpr const char* kPausePrefab = "ui/fight/pause_panel";
inline constexpr const char* kResultPrefab = "ui/fight/result_panel";
inline constexpr const char* kVersusResultPrefab = "ui/fight/versus_result_panel";
inline constexpr const char* kResultCPrefab = "ui/fight/result_panel_c";
inline constexpr const char* kResultDPrefab = "ui/fight/result_panel_d";
inline constexpr const char* kNoticePrefab = "ui/fight/notice";
inline constexpr const char* kHitItemPrefab = "ui/fight/hit_item";
inline constexpr const char* kScorePrefab = "ui/fight/score";
inline constexpr const char* kEffectIconPrefab = "ui/fight/effect_icon";
inline constexpr const char* kEffectGroupPrefab = "ui/fight/effect_group";
inline constexpr const char* kFloatingTextPrefab = "ui/fight/floating_text";

// Object names.
inline constexpr const char* kPresenterObject = "FightScreen";
inline constexpr const char* kClockObject = "Clock";
inline constexpr const char* kPauseButtonObject = "PauseButton";
inline constexpr const char* kDebugButtonObject = "DebugButton";
inline constexpr const char* kFloatingTextObject = "FloatingText";
inline constexpr const char* kPlayerPanelObject = "PlayerPanel";
inline constexpr const char* kOpponentPanelObject = "OpponentPanel";
inline constexpr const char* kBarsObject = "Bars";
inline constexpr const char* kFrontBarObject = "Front";
inline constexpr const char* kTrailBarObject = "Trail";
inline constexpr const char* kMessagesObject = "Messages";
inline constexpr const char* kNameObject = "Name";
inline constexpr const char* kPortraitObject = "Portrait";
inline constexpr const char* kSegmentsObject = "Segments";
inline constexpr const char* kBannerImageObject = "Image";
inline constexpr const char* kBannerNumberObject = "Number";
inline constexpr const char* kBannerTextObject = "Text";

// Format texts ("{0}" takes the number).
inline constexpr const char* kClockLowFormat = "0{0}";
inline constexpr const char* kSegmentFormat = "x{0}";
inline constexpr const char* kScoreSeparatorTarget = "/";
inline constexpr const char* kScoreSeparatorPair = ":";

// The portraits' folder.
inline constexpr const char* kPortraitFolder = "portraits/";

// Health bar sprites.
inline constexpr const char* kSingleBarSprite = "hud/bar_single";
inline constexpr const char* kSegmentedBarSprite = "hud/bar_segmented";
inline constexpr const char* kVersusFrontSprite = "hud/bar_versus_front";
inline constexpr const char* kVersusTrailSprite = "hud/bar_versus_trail";
inline constexpr const char* kTrailSprite = "hud/bar_trail";
inline constexpr const char* kBarFrameObject = "BarFrame";
inline constexpr const char* kCaptionObject = "Caption";

// The HUD's own pictures (assets/hud/, made by tools/art/make_art.py).
inline constexpr const char* kBarFrameSprite = "hud/bar_frame";
inline constexpr const char* kPipWonSprite = "hud/pip_won";
inline constexpr const char* kPipSprite = "hud/pip";
inline constexpr const char* kPauseSprite = "hud/pause";
inline constexpr const char* kStickBaseSprite = "hud/stick_base";
inline constexpr const char* kStickKnobSprite = "hud/stick_knob";
inline constexpr const char* kStickHintSprite = "hud/stick_hint";
// The fight hints' picture over the attack buttons.
inline constexpr const char* kAttackHintSprite = "hud/attack_hint";
inline constexpr const char* kActionButtonSprite = "hud/action_button";
// Action button icons, in the order of the button panel's five buttons.
inline constexpr const char* kActionIconSprites[5] = {"hud/action_punch", "hud/action_kick", "hud/action_block",
                                                      "hud/action_evade", "hud/action_special"};
inline constexpr const char* kEffectBuffSprite = "hud/effect_buff";
inline constexpr const char* kEffectDebuffSprite = "hud/effect_debuff";
// Fighter part pictures: "<folder><scheme>/<kind>", scheme player or opponent, kind a node or
// link type of the body files (point, core, weighted, bone, limb, triangle, guide) or a part
// (head, body, arm, leg).
inline constexpr const char* kFighterPartFolder = "fighters/";
inline constexpr const char* kPlayerScheme = "player";
inline constexpr const char* kOpponentScheme = "opponent";
// Result panel pieces (sliced).
inline constexpr const char* kResultFrameSprite = "result/panel";
inline constexpr const char* kResultRowSprite = "result/row";
inline constexpr const char* kResultButtonSprite = "result/button";

// Hit message icons by kind 0..5.
inline constexpr const char* kHitKindSprites[6] = {"hud/hit_first", "hud/hit_head", "hud/hit_critical",
                                                   "hud/hit_combo", "hud/hit_value", "hud/hit_knockdown"};
// The words on each kind's plate (aliases of the language texts; the value plate shows its number).
inline constexpr const char* kHitKindCaptions[6] = {"hit.first", "hit.head", "hit.critical",
                                                    "hit.combo", "", "hit.knockdown"};

// Banner images by state (index = state; empty where a state shows no image).
inline constexpr const char* kBannerSprites[13] = {
    "", "", "banner/round", "", "", "banner/start", "banner/won", "banner/lost", "",
    "banner/reason3", "banner/reason4", "banner/decided_win", "banner/decided_loss"};

// The words on each banner's plate, by state (aliases of the language texts; empty: none).
inline constexpr const char* kBannerCaptions[13] = {
    "", "", "banner.round", "", "", "banner.start", "banner.won", "banner.lost", "",
    "banner.time_up", "banner.round_over", "banner.decided_win", "banner.decided_loss"};
inline constexpr const char* kBannerCaptionObject = "Caption";

}  // namespace riposte::hud_names

namespace riposte::hud_names {

// Result panels: amounts, row titles and pictures.
inline constexpr const char* kAmountGroupSeparator = " ";
inline constexpr const char* kRowTitleFormat = "{0} {1}";
inline constexpr const char* kRowTitleOpen = "(";
inline constexpr const char* kRowTitleClose = ")";
inline constexpr const char* kDurationFormat = "{0}:{1}";
inline constexpr const char* kCurrencyIcon = "hud/coin";
// The experience counter's picture on the result panel's total row.
inline constexpr const char* kExperienceIcon = "hud/experience";
inline constexpr const char* kOutcomeWonSprite = "result/won";
inline constexpr const char* kOutcomeDrawSprite = "result/draw";
inline constexpr const char* kOutcomeLostSprite = "result/lost";
// The name a side panel shows for a fighter that has none of its own: the player's, the other's.
inline constexpr const char* kPlayerNameAlias = "fight.player_name";
inline constexpr const char* kOpponentNameAlias = "fight.opponent_name";
inline constexpr const char* kOutcomeWonAlias = "result.won";
inline constexpr const char* kOutcomeDrawAlias = "result.draw";
inline constexpr const char* kOutcomeLostAlias = "result.lost";
// Offer items of a result carry this prefix in their identifier (any case).
inline constexpr const char* kOfferItemPrefix = "offer_";
inline constexpr const char* kVersusTitleAliasPlayer = "result.versus_player_won";
inline constexpr const char* kVersusTitleAliasOpponent = "result.versus_opponent_won";
inline constexpr const char* kVersusTitleStyle = "title";
// Row titles of the summary panel (rows 1 to 5) and of the versus statistics (rows 1 to 5).
inline constexpr const char* kSummaryRowAliases[5] = {"result.row_reward", "result.row_head_hits",
                                                      "result.row_first_hits", "result.row_combo",
                                                      "result.row_knockdowns"};
inline constexpr const char* kVersusRowAliases[5] = {"result.row_duration", "result.row_head_hits",
                                                     "result.row_first_hits", "result.row_combo",
                                                     "result.row_meter"};
// The title of the summary panel's total row (its two counters: experience and coins).
inline constexpr const char* kTotalRowAlias = "result.row_total";

// Prefab paths of the result panels' parts.
inline constexpr const char* kStatsPanelPrefab = "ui/fight/result_stats";
inline constexpr const char* kVersusStatsPanelPrefab = "ui/fight/versus_stats";
inline constexpr const char* kRewardsPanelPrefab = "ui/fight/result_rewards";
inline constexpr const char* kOfferPanelPrefab = "ui/fight/result_offer";
inline constexpr const char* kBonusRowPrefab = "ui/fight/row_bonus";
inline constexpr const char* kCounterRowPrefab = "ui/fight/row_counter";
inline constexpr const char* kValueRowPrefab = "ui/fight/row_value";
inline constexpr const char* kTitleTextRowPrefab = "ui/fight/row_title_text";
inline constexpr const char* kItemIconPrefab = "ui/fight/item_icon";
inline constexpr const char* kLootEntryPrefab = "ui/fight/loot_entry";
// The touch controls (stick and action buttons).
inline constexpr const char* kHudPrefab = "ui/fight/hud";

}  // namespace riposte::hud_names
