#pragma once
// Element and attribute names of the base configuration document, shared by its reader
// (BuildConfig, DeviceProfile, DeviceCondition) and the document in assets/.
//
// <BaseConfig>
//   <Screen>
//     <SizeValue value="2"/>               integer, DeviceRecord::SizeValue
//     <LargeScreenDiagonal value="6.5"/>   inches: large when the screen's diagonal reaches it
//   </Screen>
//   <Devices copyAll="0">                 copyAll > 0: the last value of each attribute wins
//     <Device name="iPad4,1" large="1" modeA="high" modeB="low" text="tablet_high"/>
//   </Devices>
//   <DeviceTexts>                          the first entry whose conditions all hold
//     <Entry name="low_memory"><Less metric="memory" threshold="1048576"/></Entry>
//     <Entry name="default"/>
//   </DeviceTexts>
// </BaseConfig>
namespace riposte::base_config {

// The attribute that names records throughout the data files: a device's model, an entry's
// text.
inline constexpr const char* kName = "name";

inline constexpr const char* kRoot = "BaseConfig";

inline constexpr const char* kScreen = "Screen";
inline constexpr const char* kSizeValue = "SizeValue";
inline constexpr const char* kLargeScreenDiagonal = "LargeScreenDiagonal";
inline constexpr const char* kValue = "value";

inline constexpr const char* kDevices = "Devices";
inline constexpr const char* kCopyAll = "copyAll";
inline constexpr const char* kLarge = "large";
inline constexpr const char* kModeA = "modeA";
inline constexpr const char* kModeB = "modeB";
inline constexpr const char* kText = "text";

inline constexpr const char* kDeviceTexts = "DeviceTexts";

// Mode names, compared exactly.
inline constexpr const char* kModeUnset = "none";
inline constexpr const char* kModeLow = "low";    // mode 0
inline constexpr const char* kModeHigh = "high";  // mode 1

// Conditions: the element name is the comparison.
inline constexpr const char* kEqual = "Equal";
inline constexpr const char* kGreater = "Greater";
inline constexpr const char* kGreaterOrEqual = "GreaterOrEqual";
inline constexpr const char* kLess = "Less";
inline constexpr const char* kLessOrEqual = "LessOrEqual";
inline constexpr const char* kExpected = "expected";  // "false" or "0": the comparison must fail
inline constexpr const char* kFalseText = "false";
inline constexpr const char* kFalseDigit = "0";
inline constexpr const char* kMetric = "metric";
inline constexpr const char* kThreshold = "threshold";
inline constexpr const char* kMetricMemory = "memory";          // KiB of physical memory
inline constexpr const char* kMetricFreeMemory = "freeMemory";  // KiB of free memory
inline constexpr const char* kMetricProcessors = "processors";

}  // namespace riposte::base_config
