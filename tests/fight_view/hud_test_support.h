/*
 * Gives each test derived from HudTest a fresh engine, fixed settings and registered templates
 * before its body, and clears the popups after it. Tests build their objects with UiObject and
 * compute expected ticks from the numbers set here.
 */
#pragma once
// Shared set-up of the fight screen tests: the engine world with the HUD templates registered
// and tuning values the tests can reason about.
#include <gtest/gtest.h>

#include "data/master_settings.h"
#include "fight_view/fight_hud_prefabs.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/fighter_bars_view.h"
#include "fight_view/meter_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/tween/dotween.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "ui/popup_base.h"

namespace riposte::testing {

class HudTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The engine world comes up before the settings and templates are put in place.
    EngineTest::SetUp();
    MasterSettings::Current().ComboMinHits = 3;
    MasterSettings::Current().ComboWindowTicks = 90;
    MasterSettings::Current().HudMessageTicks = 60;
    MasterSettings::Current().HudMessageTicksKind4 = 90;
    FighterBarsView::SetMinimumDisplayedHealth(0.0f);
    FightHudPrefabs::Register();
  }
  void TearDown() override {
    // Popups are cleared while the engine world still stands.
    PopupBase::ClearForTests();
    EngineTest::TearDown();
  }

  static engine::Ref<engine::GameObject> UiObject(const char* name,
                                                  const engine::Ref<engine::Transform>& parent = nullptr) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  }

  // As a member it is made before SetUp and destroyed after TearDown, so the hosts outlast the
  // engine objects of a test.
  ScopedFightHosts hosts;
};

}  // namespace riposte::testing
