/*
 * Gathers the strings that tie the collection screen's pieces together: prefab paths, node names,
 * one sprite path and text aliases. The builder takes its names from here, so changing a node name
 * also changes every dotted path that leads through that node. Several names are used under more
 * than one parent and identify a node only together with its parent.
 */
#pragma once
// The object and prefab names of screen 6 as it is built by code, shared by the builder, the
// runner's clicks and the tests.
namespace riposte::collection_names {

// Each path is the key for both registering and loading a prefab, so no two may be equal.
inline constexpr const char* kScreenPrefab = "builtin/riposte/screens/collection";
inline constexpr const char* kTrackRowPrefab = "builtin/riposte/screens/collection_track_row";
inline constexpr const char* kGridRowPrefab = "builtin/riposte/screens/collection_grid_row";
inline constexpr const char* kAchievementRowPrefab = "builtin/riposte/screens/collection_achievement_row";
inline constexpr const char* kOwnedCellPrefab = "builtin/riposte/screens/collection_owned_cell";
inline constexpr const char* kMoveRowPrefab = "builtin/riposte/screens/collection_move_row";
// Loaded while the move row and the info panel are being built, so it must be registered before
// either of them.
inline constexpr const char* kInputIconPrefab = "builtin/riposte/screens/collection_input_icon";

// Both the name the prefab is registered with and the name given to each copy.
inline constexpr const char* kRoot = "CollectionScreen";
inline constexpr const char* kMainPanel = "MainPanel";
inline constexpr const char* kPreview = "Preview";
inline constexpr const char* kTabBar = "TabBar";
// The tab buttons in tab order: reward track, moves, achievements, owned items.
inline constexpr const char* kTabs[] = {"TrackTab", "MovesTab", "AchievementsTab", "OwnedTab"};
// Parallel to kTabs: the tab bar reads both with one index from 0 to 3 and stores that index as
// the tab's key. A tab moved in one array must move in the other.
inline constexpr const char* kTabCaptions[] = {"collection_tab_track", "collection_tab_moves",
                                               "collection_tab_achievements", "collection_tab_owned"};
// Used for the count on a tab button and for the badge on a reward entry.
inline constexpr const char* kBadge = "Badge";
inline constexpr const char* kRewardTrack = "RewardTrack";
inline constexpr const char* kAchievements = "Achievements";
inline constexpr const char* kMoves = "Moves";
inline constexpr const char* kMoveCell = "MoveCell";
inline constexpr const char* kDescription = "Description";
inline constexpr const char* kShares = "Shares";
inline constexpr const char* kCaption = "Caption";
inline constexpr const char* kIdleMarker = "IdleMarker";
inline constexpr const char* kActiveMarker = "ActiveMarker";
// A picture path, not a node name; both markers share it and differ by colour.
inline constexpr const char* kPreviewLampSprite = "ui/collection/preview_lamp";
inline constexpr const char* kResetButton = "ResetButton";
inline constexpr const char* kOwnedItems = "OwnedItems";
inline constexpr const char* kInfoPanel = "InfoPanel";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kHint = "Hint";
inline constexpr const char* kRewardEntry = "RewardEntry";
inline constexpr const char* kIconRow = "Inputs";
// The most reused name: captions of buttons and tabs as well as the name labels in the info
// panel's parts.
inline constexpr const char* kName = "Name";
inline constexpr const char* kCollected = "Collected";
inline constexpr const char* kCollect = "Collect";
inline constexpr const char* kMove = "Move";
// The button inside the move part; kPreview is the stage that stands outside the main panel.
inline constexpr const char* kPreviewButton = "PreviewMove";
inline constexpr const char* kAchievement = "Achievement";
inline constexpr const char* kReward = "Reward";
inline constexpr const char* kClaim = "Claim";
inline constexpr const char* kOwnedItem = "OwnedItem";
inline constexpr const char* kGrid = "Grid";
inline constexpr const char* kEmpty = "Empty";
inline constexpr const char* kPlatformButton = "PlatformButton";
inline constexpr const char* kFirstView = "First";
inline constexpr const char* kSecondView = "Second";
inline constexpr const char* kSegment = "Segment";

// From here on the values are text aliases for captions, not node names.
inline constexpr const char* kCollectCaption = "collection_collect";
inline constexpr const char* kClaimCaption = "collection_claim";
inline constexpr const char* kPlatformCaption = "collection_platform";
inline constexpr const char* kEmptyCaption = "collection_grid_empty";
inline constexpr const char* kPreviewCaption = "collection_preview";
inline constexpr const char* kResetCaption = "collection_reset";

}  // namespace riposte::collection_names
