#include "fight_view/fighter_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/move_events.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter_test_support.h"
#include "scene_test_support.h"

namespace riposte {
namespace {

using FighterDisplayTest = testing::SceneTest;

// A body with a hand away from its centre (the body file's y points up: the hand is at y 90).
void GiveBody(Fighter& f) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<skeleton><nodes>
      <root type="point" x="0" y="0" mass="1"/>
      <hand type="point" x="40" y="-90" mass="1"/>
    </nodes><links/></skeleton>)"));
  f.GetSkeleton()->ReadDocument(doc, "test.xml");
  f.GetSkeleton()->Finish();
  f.GetSkeleton()->GetCentre().SetPosition(Point3(7.0f, -30.0f, 0.0f));
}

// An effect starts at the body node its anchor names, shifted by the anchor's offset; only an
// anchor that names no node of the body falls back to the body centre.
TEST_F(FighterDisplayTest, EffectsStartAtTheNamedAnchorOfTheBody) {
  struct Case {
    const char* anchor;
    engine::Vector3 at;
  } cases[] = {
      {"<anchor kind='node' node='hand' number='3'/>", {40.0f, 90.0f, 0.0f}},
      {"<anchor kind='node' node='hand' dx='5' dy='2' number='3'/>", {45.0f, 88.0f, 0.0f}},
      {"<anchor kind='node' node='nose' dx='5' number='3'/>", {7.0f, -30.0f, 0.0f}},
      {"<anchor kind='fixed' number='3'/>", {7.0f, -30.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    auto fighter = testing::MakeFighter([](FighterLoadout&) {});
    GiveBody(*fighter);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<sprite name='spark' sprite='3frames'>") + c.anchor + "</sprite>").c_str()));
    SpriteEvent record(doc.document_element());
    FighterDisplay display;
    display.AddFighter(*fighter);
    fighter->RaisePresentationA(record);
    SpriteEffectPlayer* player = display.GetFrontEffects().Player();
    ASSERT_TRUE(player != nullptr);
    ASSERT_EQ(player->Count(), 1u);
    EXPECT_EQ(player->Entries()[0].object->transform()->localPosition(), c.at);
    EXPECT_EQ(FighterDisplay::AnchorOf(*fighter, record), c.at);
    display.RemoveFighter(*fighter);
  }
}

}  // namespace
}  // namespace riposte
