#pragma once
// The names of the script files: step element names (121, two each for kinds 6, 53 and 104),
// trigger element names (61, two for kind 54), the resume-screen words of `steps` and the gate
// members. The sample scripts in assets/data use these same names.
#include <string_view>

namespace riposte::script_names {

// Kind 1 to 118, or 0 for a name that is not a step name.
int StepKind(std::string_view elementName);
// The first element name of a kind, or empty.
std::string_view StepName(int kind);
int StepNameCount();

// Step attribute names, each shared by every kind that reads it.
inline constexpr const char* kPath = "path";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kAngle = "angle";
inline constexpr const char* kValue = "value";
inline constexpr const char* kName = "name";
inline constexpr const char* kText = "text";
inline constexpr const char* kText2 = "text2";
inline constexpr const char* kOffsetX = "offsetX";
inline constexpr const char* kOffsetY = "offsetY";
inline constexpr const char* kRotation = "rotation";
inline constexpr const char* kShowPointer = "showPointer";
inline constexpr const char* kHighlight = "highlight";
inline constexpr const char* kBlockActions = "blockActions";
inline constexpr const char* kAction = "action";
inline constexpr const char* kItemId = "itemId";
inline constexpr const char* kPart = "part";
inline constexpr const char* kActive = "active";
inline constexpr const char* kAnimate = "animate";
inline constexpr const char* kState = "state";
inline constexpr const char* kEntryValue = "entryValue";
inline constexpr const char* kType = "type";
inline constexpr const char* kKey = "key";
inline constexpr const char* kCount = "count";
inline constexpr const char* kField = "field";
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kScreen = "screen";
inline constexpr const char* kFireTriggers = "fireTriggers";
inline constexpr const char* kForce = "force";
inline constexpr const char* kProduct = "product";
inline constexpr const char* kSecond = "second";
inline constexpr const char* kThird = "third";
inline constexpr const char* kFourth = "fourth";
inline constexpr const char* kFifth = "fifth";
inline constexpr const char* kId = "id";
inline constexpr const char* kStatus = "status";
inline constexpr const char* kFile = "file";
inline constexpr const char* kUrl = "url";
// Nested step lists.
inline constexpr const char* kOnSuccess = "onSuccess";
inline constexpr const char* kOnFailure = "onFailure";
inline constexpr const char* kConditions = "conditions";
inline constexpr const char* kThen = "then";
inline constexpr const char* kElse = "else";
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";

// Dialogs, windows, tutorial waits and branches: attribute, child and keyword names.
inline constexpr const char* kTitle = "title";
inline constexpr const char* kText3 = "text3";
inline constexpr const char* kText4 = "text4";
inline constexpr const char* kOfferId = "offerId";
inline constexpr const char* kModal = "modal";
inline constexpr const char* kSuffix = "suffix";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kWait = "wait";
inline constexpr const char* kBodyAlias = "bodyAlias";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kToastFlag = "toastFlag";
inline constexpr const char* kCaption = "caption";
inline constexpr const char* kSubText = "subText";
inline constexpr const char* kFloatValue = "floatValue";
inline constexpr const char* kIntValue = "intValue";
inline constexpr const char* kEntryId = "entryId";
inline constexpr const char* kResolved = "resolved";
inline constexpr const char* kExtraFlag = "extraFlag";
inline constexpr const char* kRowKind = "rowKind";
inline constexpr const char* kColor = "color";
inline constexpr const char* kStyle = "style";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kCaptionAlias = "captionAlias";
inline constexpr const char* kFlag = "flag";
inline constexpr const char* kHideHud = "hideHud";
// A screen note's target, points, sizes and layer.
inline constexpr const char* kTarget = "target";
inline constexpr const char* kX1 = "x1";
inline constexpr const char* kY1 = "y1";
inline constexpr const char* kX2 = "x2";
inline constexpr const char* kY2 = "y2";
inline constexpr const char* kX3 = "x3";
inline constexpr const char* kY3 = "y3";
inline constexpr const char* kX4 = "x4";
inline constexpr const char* kY4 = "y4";
inline constexpr const char* kSize1 = "size1";
inline constexpr const char* kSize2 = "size2";
inline constexpr const char* kLayer = "layer";
// A dialog's children: four item names (the first two give item number 0, then 1 and 2), its
// buttons, the fight whose value a list shows, the checkbox and the checkbox's two chains.
inline constexpr const char* kItem = "item";
inline constexpr const char* kReward = "reward";
inline constexpr const char* kFirstItem = "firstItem";
inline constexpr const char* kSecondItem = "secondItem";
inline constexpr const char* kButton = "button";
inline constexpr const char* kFight = "fight";
inline constexpr const char* kCheckbox = "checkbox";
inline constexpr const char* kOn = "on";
inline constexpr const char* kOff = "off";
// A button's slot words and style words.
inline constexpr std::string_view kSlotFirst = "first";
inline constexpr std::string_view kSlotSecond = "second";
inline constexpr std::string_view kSlotThird = "third";
inline constexpr std::string_view kStylePrimary = "primary";
inline constexpr std::string_view kStyleAccent = "accent";
inline constexpr std::string_view kStylePlain = "plain";
inline constexpr std::string_view kStyleSecondary = "secondary";
// A dialog's presentations.
inline constexpr std::string_view kDialogRewards = "rewards";
inline constexpr std::string_view kDialogList = "list";
inline constexpr std::string_view kDialogMessage = "message";
inline constexpr std::string_view kDialogValue = "valueDialog";
inline constexpr std::string_view kDialogListDialog = "listDialog";
inline constexpr std::string_view kDialogPlainList = "plainList";
inline constexpr std::string_view kDialogCheckList = "checkList";
inline constexpr std::string_view kDialogToast = "toast";
inline constexpr std::string_view kDialogShopItem = "shopItem";
// The on and off texts of flags and of the templates that render as a number.
inline constexpr std::string_view kOnText = "1";
inline constexpr std::string_view kOffText = "0";
// The fixed names of an item countdown (any other name is a profile timer's).
inline constexpr std::string_view kCountdownStoredDuration = "storedDuration";
inline constexpr std::string_view kCountdownStoredTime = "storedTime";
inline constexpr std::string_view kCountdownItem = "itemTime";
inline constexpr std::string_view kCountdownService = "serviceTime";
// The resource words of a payment.
inline constexpr std::string_view kResourceGems = "gems";
inline constexpr std::string_view kResourceCurrency = "currency";
inline constexpr std::string_view kResourceAction = "action";

// Variables, profile values, items and purchases: attribute names.
inline constexpr const char* kFirst = "first";
inline constexpr const char* kScope = "scope";
inline constexpr const char* kEquip = "equip";
inline constexpr const char* kPrecision = "precision";
inline constexpr const char* kFormat = "format";
inline constexpr const char* kResource = "resource";
inline constexpr const char* kDiscount = "discount";
inline constexpr const char* kOfferAmount = "offerAmount";
inline constexpr const char* kPriceText = "priceText";
inline constexpr const char* kOfferFlag = "offerFlag";
inline constexpr const char* kShowReward = "showReward";
inline constexpr const char* kFlaggedOnly = "flaggedOnly";

// Kind 1 to 60, or 0.
int TriggerKind(std::string_view elementName);
std::string_view TriggerName(int kind);
int TriggerNameCount();

// The `screen` words: 5, 2, 4; a missing attribute counts as the word of 4; anything else -1.
inline constexpr std::string_view kScreenFight = "fight";
inline constexpr std::string_view kScreenHub = "hub";
inline constexpr std::string_view kScreenMap = "map";
int ResumeScreen(const char* word);

// The gate members (0, 1, 2), by name ignoring case; empty or unknown gives 1.
int ParseGate(std::string_view text);

}  // namespace riposte::script_names
