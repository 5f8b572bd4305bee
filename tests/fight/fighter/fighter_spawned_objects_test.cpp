/*
 * Checks what happens when a spawn event is applied to a fighter: the fighter looks up the event's
 * key, makes a SpawnedObject or reuses the one it has, raises its spawnCount, and tells the
 * ObjectSpawned listeners. The events are parsed from small XML texts, so the path from definition
 * to object is covered. The list keeps the order of first spawning and lasts until the fighter is
 * reset or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/move_events.h"
#include "fight/fighter/fighter.h"
#include "fighter_test_support.h"
#include "platform/engine/debug.h"

namespace {

using riposte::Fighter;
using riposte::MoveEvent;
using riposte::SpawnedObject;
using riposte::SpawnEvent;
using riposte::testing::MakeBareFighter;

// A spawn event as the fight definitions write it; the document stays with the event.
struct LoadedSpawn {
  explicit LoadedSpawn(const char* xml) {
    EXPECT_TRUE(doc.load_string(xml));
    event = MoveEvent::Create(doc.document_element());
  }
  // A cast to a reference throws std::bad_cast if the XML produced another kind of event, so a
  // wrong type fails the test at once.
  SpawnEvent& Get() const { return dynamic_cast<SpawnEvent&>(*event); }
  // Declared before event, so it is destroyed after it and the event never outlives the document
  // it was made from.
  pugi::xml_document doc;
  std::shared_ptr<MoveEvent> event;
};

constexpr const char* kSpark =
    "<spawn frame='10' name='spark'><part object='spark_small' at='hand_r'/>"
    "<part object='smoke' at='foot_l'/></spawn>";
constexpr const char* kDust = "<spawn frame='3' name='dust'><part object='dust' at='foot_r'/></spawn>";

class FighterSpawnedObjectsTest : public ::testing::Test {
 protected:
  void Listen() {
    // The plain pointers are stored to compare identity and to count calls; they do not keep the
    // objects alive.
    fighter->ObjectSpawned.Add(fighter.get(), [this](SpawnedObject* o) { told.push_back(o); });
  }
  Fighter::Ptr fighter = MakeBareFighter();
  std::vector<SpawnedObject*> told;
};

TEST_F(FighterSpawnedObjectsTest, ASecondApplicationReusesTheObjectOfItsKey) {
  LoadedSpawn spark(kSpark);
  Listen();
  spark.event->Apply(*fighter);
  spark.event->Apply(*fighter);
  ASSERT_EQ(fighter->GetSpawnedObjects().size(), 1u);
  SpawnedObject* object = fighter->GetSpawnedObjects().front().get();
  EXPECT_EQ(object->name, "spark");
  EXPECT_EQ(object->key, spark.Get().GetKey());
  EXPECT_EQ(object->spawnCount, 2);
  ASSERT_EQ(object->parts.size(), 2u);
  EXPECT_EQ(object->parts[0].object, "spark_small");
  EXPECT_EQ(object->parts[0].at, "hand_r");
  EXPECT_EQ(object->parts[1].object, "smoke");
  EXPECT_EQ(object->parts[1].at, "foot_l");
  // Told on every application, the reuse included.
  EXPECT_EQ(told, (std::vector<SpawnedObject*>{object, object}));
  EXPECT_EQ(fighter->FindSpawnedObject(spark.Get().GetKey()), object);
  EXPECT_EQ(fighter->FindSpawnedObject("no such key"), nullptr);
}

// Four applications give three objects. The second dust raises the count of the first entry to 2
// without moving it, while listeners are told all four times.
TEST_F(FighterSpawnedObjectsTest, DifferentEventsMakeObjectsInSpawnOrder) {
  LoadedSpawn spark(kSpark);
  LoadedSpawn dust(kDust);
  // Even with the same name, another event is another key and another object.
  LoadedSpawn secondSpark("<spawn frame='1' name='spark'/>");
  Listen();
  dust.event->Apply(*fighter);
  spark.event->Apply(*fighter);
  secondSpark.event->Apply(*fighter);
  dust.event->Apply(*fighter);
  const auto& objects = fighter->GetSpawnedObjects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->key, dust.Get().GetKey());
  EXPECT_EQ(objects[1]->key, spark.Get().GetKey());
  EXPECT_EQ(objects[2]->key, secondSpark.Get().GetKey());
  EXPECT_TRUE(objects[2]->parts.empty());
  EXPECT_EQ(objects[0]->spawnCount, 2);
  EXPECT_EQ(told.size(), 4u);
}

TEST_F(FighterSpawnedObjectsTest, SpawnEventsAreHandledWithoutTheFallbackLine) {
  LoadedSpawn spark(kSpark);
  engine::LogCapture log;
  spark.event->Apply(*fighter);
  EXPECT_FALSE(log.Contains("no handler"));
  // Only a record that is not a spawn event reaching the spawn handler falls back.
  riposte::PlainEvent plain(0, spark.doc.document_element());
  fighter->OnSpawn(plain);
  EXPECT_TRUE(log.Contains("no handler for move event kind 0"));
  EXPECT_EQ(fighter->GetSpawnedObjects().size(), 1u);
}

// Nothing of a fight stays behind: a new round or the fighter's end empties the list, and
// the objects' views go with it.
TEST_F(FighterSpawnedObjectsTest, ResetAndDestroyClearTheList) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so each way of ending can sit
    // in the table.
    void (*end)(Fighter&);
  } cases[] = {
      {"new round", [](Fighter& f) { f.ResetForNewRound(); }},
      {"reset", [](Fighter& f) { f.ResetState(); }},
      {"destroy", [](Fighter& f) { f.Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fighter for each case, so that one way of ending cannot hide a fault in the next.
    Fighter::Ptr f = MakeBareFighter();
    LoadedSpawn spark(kSpark);
    spark.event->Apply(*f);
    auto view = engine::GameObject::Create("spark view");
    f->GetSpawnedObjects().front()->view = view;
    c.end(*f);
    EXPECT_TRUE(f->GetSpawnedObjects().empty());
    EXPECT_EQ(f->FindSpawnedObject(spark.Get().GetKey()), nullptr);
    engine::Object::DestroyImmediate(view);  // harmless when already gone
    // A later application starts afresh.
    spark.event->Apply(*f);
    ASSERT_EQ(f->GetSpawnedObjects().size(), 1u);
    // A count of 1 shows that a new object was made; the old one would now stand at 2. This holds
    // after Destroy as well, so a destroyed fighter still takes spawn events.
    EXPECT_EQ(f->GetSpawnedObjects().front()->spawnCount, 1);
  }
}

// The first listener empties the list while the announcement is still running. The second must
// still be called with a readable object, and the caller gets a shared pointer that outlives the
// list entry.
TEST_F(FighterSpawnedObjectsTest, AListenerThatEndsTheFighterDoesNotPullTheObjectAway) {
  LoadedSpawn spark(kSpark);
  std::vector<std::string> seen;
  fighter->ObjectSpawned.Add(fighter.get(), [this](SpawnedObject*) { fighter->Destroy(); });
  fighter->ObjectSpawned.Add(fighter.get(), [&](SpawnedObject* o) { seen.push_back(o->name); });
  std::shared_ptr<SpawnedObject> made = fighter->SpawnObject(spark.Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "spark");
  EXPECT_EQ(seen, std::vector<std::string>{"spark"});
  EXPECT_TRUE(fighter->GetSpawnedObjects().empty());
}

TEST_F(FighterSpawnedObjectsTest, ResettingTheEventsDropsTheSpawnListeners) {
  Listen();
  EXPECT_EQ(fighter->ObjectSpawned.Count(), 1u);
  fighter->ResetEvents();
  EXPECT_EQ(fighter->ObjectSpawned.Count(), 0u);
}

}  // namespace
