#pragma once
// Element and attribute names of the criteria in the definition documents, shared by the reader,
// the test documents and the data in assets/.
namespace riposte::criterion_names {

inline constexpr char ItemTextElement[] = "itemType";
inline constexpr char RangeElement[] = "levelRange";
inline constexpr char GroupElement[] = "criteria";

inline constexpr char TypeAttribute[] = "type";
inline constexpr char MinAttribute[] = "min";
inline constexpr char MaxAttribute[] = "max";

// A group's modes by name: 0 any child holds, 1 every child holds.
inline constexpr char AnyWord[] = "any";
inline constexpr char AllWord[] = "all";

}  // namespace riposte::criterion_names
