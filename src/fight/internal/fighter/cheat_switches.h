#pragma once
// The developer console's switches that the fight reads. They act only in developer builds
// (BuildConfig::IsDebugMode); elsewhere every reader sees the neutral value, whatever was set.
namespace riposte {

class CheatConsole {
 public:
  static bool IsEnabled();
  static void SetEnabled(bool on);

  // Extra deliveries of each hit; 0 unless enabled.
  static int ExtraHits();
  static int FixedDamageBonus();
  static float MinPlayerDamage();
  static float PlayerDamageOffset();
  static float MaxPlayerDamage();

  static void SetExtraHits(int value);
  static void SetFixedDamageBonus(int value);
  static void SetPlayerDamage(float minimum, float offset, float maximum);
  // Everything back to off and 0, the damage clamps to 0.001 and 100000000.
  static void Reset();
};

class DebugCommands {
 public:
  // Every knockdown roll succeeds while on; off unless in a developer build.
  static bool AlwaysKnockDown();
  static void SetAlwaysKnockDown(bool on);
  static void Reset();
};

}  // namespace riposte
