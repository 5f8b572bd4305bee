/*
 * Tests the saved preferences together with the small helpers that keep save data in XML elements.
 * The store tests write a real file and then build a second store to stand for the next start of
 * the game. The counter and named element tests work on documents in memory and look at the nodes
 * directly, because both helpers write their changes through to the XML at once.
 */
#include "data/preference_store.h"

#include <gtest/gtest.h>

#include "data/internal/store_names.h"
#include "data/xml_utils.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

// Gives the store tests their data files and a language detector under their control. The detector
// reads the member when it is called, so a test can change the device language between two stores.
// It captures this fixture, so TearDown has to remove it before the fixture goes away.
class PreferenceStoreTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    PreferenceStore::SetLanguageDetector([this] { return detected; });
  }
  void TearDown() override {
    PreferenceStore::SetLanguageDetector(nullptr);
    DataFilesTest::TearDown();
  }
  std::string detected = "de";
};

TEST_F(PreferenceStoreTest, TheLanguageChoiceSurvivesARestart) {
  {
    PreferenceStore store;
    EXPECT_EQ(store.GetLanguage(), "de");
    // On a first start the detected language is itself a change to the preferences, so a save is
    // already requested before any setter runs.
    EXPECT_EQ(store.GetState(), StoredData::kSaveRequested);
    EXPECT_TRUE(store.SetLanguage("fr"));
    // The tick carries out the requested save. Without it the store would still be dirty and the
    // file would lack the new language.
    SaveScheduler::Tick();
    EXPECT_FALSE(store.IsDirty());
  }
  // The file is enciphered, and the next start reads it back.
  const std::string text = ReadFile(PreferenceStore::FilePath());
  EXPECT_EQ(text.find("fr"), std::string::npos);
  // The detector now disagrees with the file, so getting "fr" proves that the stored choice wins
  // over detection.
  detected = "it";
  PreferenceStore again;
  EXPECT_EQ(again.GetLanguage(), "fr");
  EXPECT_FALSE(again.IsDirty());
  // Setting the language already in use returns false and requests no save.
  EXPECT_FALSE(again.SetLanguage("fr"));
  EXPECT_FALSE(again.IsDirty());
}

TEST_F(PreferenceStoreTest, AFileWithoutItsRootGetsOneWithTheDetectedLanguage) {
  // This content cannot be read as preferences, so the store has to build a new root, which must
  // then accept attributes and survive a save.
  WriteFile(PreferenceStore::FilePath(), "not enciphered at all");
  PreferenceStore store;
  EXPECT_EQ(store.GetLanguage(), "de");
  EXPECT_TRUE(store.Root());
  store.SetAttribute("quality", "high");
  store.Save();
  PreferenceStore again;
  EXPECT_EQ(std::string(again.Root().attribute("quality").value()), "high");
}

TEST(NameCounterTest, DuplicatesAreSummedIntoTheFirstChild) {
  auto document = XmlUtils::LoadText(
      "<counts><counter name='a' count='2'/><counter name='b' count='x'/>"
      "<counter name='a' count='3'/></counts>",
      true, false);
  pugi::xml_node element = document->document_element();
  NameCounter counter(element);
  // The two "a" children count 2 and 3. Their sum 5 goes into the first, and the second is
  // removed, so two of the three children remain.
  EXPECT_EQ(counter.Counts().at("a"), 5);
  EXPECT_TRUE(counter.Has("a"));
  EXPECT_FALSE(counter.Has("b"));  // a count that is not a number reads 0
  EXPECT_FALSE(counter.Has(""));
  EXPECT_EQ(std::distance(element.children().begin(), element.children().end()), 2);
  // The first child holds the sum at once: a save now keeps what the removed child counted.
  EXPECT_EQ(std::string(element.first_child().attribute("count").value()), "5");
  // The unreadable count is treated as 0 in memory, but its text stays as it was in the element.
  EXPECT_EQ(std::string(element.last_child().attribute("count").value()), "x");
  counter.Increment("a");
  EXPECT_EQ(std::string(element.first_child().attribute("count").value()), "6");
  // An unknown name gets a new child at the end, while an empty name is ignored. That leaves a, b
  // and c, with b still listed although it counts 0.
  counter.Increment("c");
  counter.Increment("");
  EXPECT_EQ(std::string(element.last_child().attribute("name").value()), "c");
  EXPECT_EQ(counter.Counts().size(), 3u);

  pugi::xml_node fresh = document->append_child("other");
  // Rewrite also moves the counter over to the new element: the Clear that follows empties that
  // one.
  counter.Rewrite(fresh);
  EXPECT_EQ(std::distance(fresh.children().begin(), fresh.children().end()), 3);
  counter.Clear();
  EXPECT_FALSE(fresh.first_child());
  EXPECT_FALSE(counter.Has("a"));
}

TEST(NamedElementTest, ReadsAndWritesItsName) {
  pugi::xml_document document;
  pugi::xml_node parent = document.append_child("root");
  // Given a parent and a name, the constructor appends a new child; given an element, it wraps
  // what is there, so both objects here refer to the same node.
  NamedSaveElement made(parent, "first");
  EXPECT_EQ(made.Name(), "first");
  NamedSaveElement read(made.Element());
  EXPECT_EQ(read.Name(), "first");
  read.SetName("second");
  EXPECT_EQ(std::string(parent.first_child().attribute("name").value()), "second");
  pugi::xml_node bare = parent.append_child("bare");
  EXPECT_EQ(NamedSaveElement(bare).Name(), "");
}

}  // namespace
}  // namespace riposte
