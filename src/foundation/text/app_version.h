#pragma once
// The game's version number: four integers compared component by component, so 1.10 is
// newer than 1.9. A text that does not read gives 0.0.0.0; nothing here reports an error.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/text/nullable_text.h"

namespace riposte {

class AppVersion {
 public:
  AppVersion() = default;
  AppVersion(int32_t major, int32_t minor, int32_t build, int32_t revision)
      : parts_{major, minor, build, revision} {}
  static AppVersion FromText(NullableText text);
  static AppVersion Create(int32_t major, int32_t minor, int32_t build, int32_t revision) {
    return AppVersion(major, minor, build, revision);
  }
  static AppVersion Copy(const AppVersion& other) { return other; }
  static const AppVersion& Zero();

  void Set(int32_t major, int32_t minor, int32_t build, int32_t revision) {
    parts_ = {major, minor, build, revision};
  }
  void CopyFrom(const AppVersion& other) { parts_ = other.parts_; }
  int32_t Major() const { return parts_[0]; }
  int32_t Minor() const { return parts_[1]; }
  int32_t Build() const { return parts_[2]; }
  int32_t Revision() const { return parts_[3]; }
  void SetMajor(int32_t v) { parts_[0] = v; }
  void SetMinor(int32_t v) { parts_[1] = v; }
  void SetBuild(int32_t v) { parts_[2] = v; }
  void SetRevision(int32_t v) { parts_[3] = v; }

  // Trimmed, split at full stops (empty pieces dropped), at most four 32-bit integers each
  // with optional white space and sign; anything else sets 0.0.0.0.
  void Parse(NullableText text);

  // 0 when the first n components are equal, 1 when a is greater at the first difference,
  // 2 when it is smaller.
  static int32_t Compare(const AppVersion& a, const AppVersion& b, int32_t n);
  static bool IsEqual(const AppVersion& a, const AppVersion& b) { return Compare(a, b, 4) == 0; }
  static bool IsNotEqual(const AppVersion& a, const AppVersion& b) { return !IsEqual(a, b); }
  static bool IsNewerThan(const AppVersion& a, const AppVersion& b) {
    return Compare(a, b, 4) == 1;
  }
  static bool IsOlderThan(const AppVersion& a, const AppVersion& b) {
    return Compare(a, b, 4) == 2;
  }
  static bool IsAtLeast(const AppVersion& a, const AppVersion& b) { return Compare(a, b, 4) != 2; }
  static bool IsAtMost(const AppVersion& a, const AppVersion& b) { return Compare(a, b, 4) != 1; }
  // The first three components only: the revision is ignored.
  static bool IsSameRelease(const AppVersion& a, const AppVersion& b) {
    return Compare(a, b, 3) == 0;
  }
  static bool IsOlderRelease(const AppVersion& a, const AppVersion& b) {
    return Compare(a, b, 3) == 2;
  }
  static bool IsEqualText(const AppVersion& a, NullableText b) { return IsEqual(a, FromText(b)); }
  static bool IsNotEqualText(const AppVersion& a, NullableText b) {
    return IsNotEqual(a, FromText(b));
  }
  static bool IsNewerThanText(const AppVersion& a, NullableText b) {
    return IsNewerThan(a, FromText(b));
  }
  static bool IsOlderThanText(const AppVersion& a, NullableText b) {
    return IsOlderThan(a, FromText(b));
  }
  static bool IsAtLeastText(const AppVersion& a, NullableText b) {
    return IsAtLeast(a, FromText(b));
  }
  static bool IsAtMostText(const AppVersion& a, NullableText b) { return IsAtMost(a, FromText(b)); }
  static bool IsSameReleaseText(const AppVersion& a, NullableText b) {
    return IsSameRelease(a, FromText(b));
  }

  // False for a missing version.
  bool Equals(const AppVersion* other) const { return other && parts_ == other->parts_; }
  bool operator==(const AppVersion& other) const = default;
  bool IsZero(bool include_revision) const {
    return parts_[0] == 0 && parts_[1] == 0 && parts_[2] == 0 &&
           (!include_revision || parts_[3] == 0);
  }

  std::string ToText(bool full) const;
  std::string ToString() const { return ToText(true); }
  std::string ToShortText() const { return ToText(false); }

 private:
  std::array<int32_t, 4> parts_{};
};

}  // namespace riposte
