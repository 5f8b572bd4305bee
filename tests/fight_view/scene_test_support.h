#pragma once
// The scene tests' fixture: sprites come from a fake loader (a sheet named "<n>frames" has n
// frames; every single sprite is 100 x 50, 120 x 60 when named "wide", 60 x 120 when "tall"), settings start from
// their defaults, arenas are read from the served texts (`Served`), and the time divisor is 1.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/rules/rule_state.h"
#include "fight_view/arena_scene.h"
#include "fight_view/scene_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/screen.h"
#include "support/engine_fixture.h"
#include "ui/images/sprite_cache.h"
#include "ui/ui_hosts.h"

namespace riposte::testing {

class SceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneSettings::Reset();
    RuleState::SetTimeDivisor(1);
    texture = engine::Object::New<engine::Texture2D>("scene", 512, 512);
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.spriteSheets =
          [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
        sheets.push_back(path);
        const std::size_t at = path.find("frames");
        if (at == std::string::npos || at == 0) return std::nullopt;
        std::size_t begin = at;
        while (begin > 0 && path[begin - 1] >= '0' && path[begin - 1] <= '9') --begin;
        const int n = std::stoi(path.substr(begin, at - begin));
        ui::SpriteCache::Sprites frames;
        for (int i = 0; i < n; ++i) {
          frames.push_back(
              engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 64), {0.5f, 0.5f}));
        }
        return frames;
      };
      hosts.sprites = [this](const std::string& path) -> engine::Ref<engine::Sprite> {
        singles.push_back(path);
        if (path.find("missing") != std::string::npos) return nullptr;
        engine::Rect rect(0, 0, 100.0f, 50.0f);
        if (path.find("wide") != std::string::npos) rect = engine::Rect(0, 0, 120.0f, 60.0f);
        if (path.find("tall") != std::string::npos) rect = engine::Rect(0, 0, 60.0f, 120.0f);
        return engine::Sprite::Create(texture, rect, {0.5f, 0.5f});
      };
    });
  }
  void TearDown() override {
    SceneSettings::Reset();
    RuleState::SetTimeDivisor(1);
    EngineTest::TearDown();
  }
  // Arena texts by name for the reader `Served` gives; a name not here cannot be read.
  void ServeArenas(std::map<std::string, std::string> files) { arenas = std::move(files); }
  ArenaScene::Reader Served() {
    return [this](const std::string& path) -> std::optional<std::string> {
      reads.push_back(path);
      for (const auto& [name, text] : arenas) {
        if (path == ArenaScene::FilePathOf(name)) return text;
      }
      return std::nullopt;
    };
  }

  engine::Ref<engine::Texture2D> texture;
  std::vector<std::string> sheets, singles, reads;
  std::map<std::string, std::string> arenas;
};

}  // namespace riposte::testing
