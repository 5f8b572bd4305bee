#pragma once
// The typed switches of the platform settings section, read once at start-up (the data layer's
// SwitchFlagsLoader reads the section) and then read through static getters. Before the load
// every switch is false, 0 or 0.0. The five values the load hands to classes of other folders
// are kept here; the owners' statics forward to them. Main thread.
#include <cstdint>

namespace riposte {

class SwitchFlags {
 public:
  // Kind A reads (first attribute of a child): 1-3.
  static bool Get1() { return state().get1; }
  static void SetGet1(bool on) { state().get1 = on; }
  static bool Get27() { return state().get27; }
  static void SetGet27(bool on) { state().get27 = on; }
  static bool LocalContent() { return Get27(); }
  static void SetLocalContent(bool on) { SetGet27(on); }
  // One switch: the binary AI data preload before fights and the constants loader's extra lines.
  static bool PreloadBinaryData() { return state().preloadBinaryData; }
  static void SetPreloadBinaryData(bool on) { state().preloadBinaryData = on; }
  static bool VerboseConstants() { return PreloadBinaryData(); }
  static void SetVerboseConstants(bool on) { SetPreloadBinaryData(on); }
  static bool UseDataPacks() { return PreloadBinaryData(); }
  static void SetUseDataPacks(bool on) { SetPreloadBinaryData(on); }

  // Kind B reads, in load order.
  static bool Get2() { return state().get2; }
  static bool Get3() { return state().get3; }  // the intro video plays only when on
  static bool Get4() { return state().get4; }
  static bool Get5() { return state().get5; }
  static bool Get6() { return state().get6; }
  static bool Get7() { return state().get7; }
  static bool Get8() { return state().get8; }
  static bool Get9() { return state().get9; }
  static float GetHudAngle() { return state().hudAngle; }    // 0..90
  static float GetHudFactor() { return state().hudFactor; }  // not clamped
  static float GetHudScale() { return state().hudScale; }    // 0.9..5
  static float GetStickCardinalAngle() { return GetHudAngle(); }
  static float GetStickInnerFactor() { return GetHudFactor(); }
  static float GetStickAreaFactor() { return GetHudScale(); }
  static bool Get0() { return state().get0; }
  static bool GetNotifications() { return state().notifications; }
  static bool Get24() { return GetNotifications(); }
  static bool Get25() { return state().get25; }
  static bool Get26() { return state().get26; }
  static int32_t GetInt7() { return state().int7; }
  static int32_t GetInt8() { return state().int8; }
  static int32_t GetInt11() { return state().int11; }
  static int32_t GetInt12() { return state().int12; }
  static int32_t GetInt13() { return state().int13; }
  static int32_t GetInt14() { return state().int14; }
  static bool Get10() { return state().get10; }
  static bool Get76() { return state().get76; }

  // Values stored for other classes (their statics forward here).
  static bool FightReportSwitch() { return state().fightReportSwitch; }  // FightController.ReportSwitch
  static bool ToastSwitch() { return state().toastSwitch; }              // ToastPanel.Switch
  static int32_t ShopDurationOverride() { return state().shopDurationOverride; }  // ShopItem.DurationOverride
  static int32_t ItemCatalogConfigValue() { return ShopDurationOverride(); }
  static int32_t RaidLobbyConfigKind() { return state().raidLobbyConfigKind; }  // RaidLobby.ConfigKind
  static bool HubConfigSwitch() { return state().hubConfigSwitch; }  // HubScreen.ConfigSwitch

  // The clamps of the load (the touch stick's own clamps do the same arithmetic).
  static float ClampHudAngle(float angle) { return angle < 0.0f ? 0.0f : (angle > 90.0f ? 90.0f : angle); }
  static float ClampHudScale(float scale) { return scale < 0.9f ? 0.9f : (scale > 5.0f ? 5.0f : scale); }

  struct State {
    bool get1 = false;
    bool get27 = false;
    bool preloadBinaryData = false;
    bool get2 = false;
    bool get3 = false;
    bool get4 = false;
    bool get5 = false;
    bool get6 = false;
    bool get7 = false;
    bool get8 = false;
    bool get9 = false;
    float hudAngle = 0.0f;
    float hudFactor = 0.0f;
    float hudScale = 0.0f;
    bool get0 = false;
    bool notifications = false;
    bool toastSwitch = false;
    int32_t shopDurationOverride = 0;
    bool get25 = false;
    bool get26 = false;
    int32_t int7 = 0;
    int32_t int8 = 0;
    int32_t int11 = 0;
    int32_t int12 = 0;
    int32_t int13 = 0;
    int32_t int14 = 0;
    bool get10 = false;
    int32_t raidLobbyConfigKind = 0;
    bool get76 = false;
    bool fightReportSwitch = false;
    bool hubConfigSwitch = false;
  };
  // The loader writes through this; nothing else does.
  static State& Mutable() { return state(); }

  static void ResetForTests() { state() = State(); }

 private:
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace riposte
