// Records of the save tree: the stage snapshot and the profile entry records.
#include <gtest/gtest.h>

#include <clocale>

#include "content/internal/saved/profile_entries.h"
#include "content/internal/saved/stage_snapshot.h"

namespace riposte {
namespace {

// Checks the save records, which wrap an XML element and write their changes straight into it. A
// record built on an old or partial element brings it into the expected form first, so later reads
// find what they need. The tests therefore look both at the getters and at the raw attributes, and
// often build a second record on the same element to prove that the values reached the document.
// The elements belong to the document passed in here, which must outlive every record on them.
pugi::xml_node SavedRecordsParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text));
  return doc.document_element();
}

TEST(StageSnapshotTest, APartialElementIsRepairedAndReadsDefaults) {
  pugi::xml_document doc;
  pugi::xml_node e = SavedRecordsParse(doc, R"(<state step="4"><numberA/></state>)");
  StageSnapshot snapshot(e);
  // The step attribute on the root and the numberA child are separate numbers: the first reads 4
  // while the empty child reads 0.
  EXPECT_EQ(snapshot.GetRootNumberA(), 4);
  EXPECT_EQ(snapshot.GetRootNumberB(), 0);
  EXPECT_EQ(snapshot.GetNumberA(), 0);
  EXPECT_EQ(snapshot.GetStageWord(), "");
  EXPECT_EQ(snapshot.GetAmount(), 0.0f);
  // Building the snapshot has already written the missing attribute and children, without a setter
  // being called.
  EXPECT_STREQ(e.attribute("mode").value(), "0");
  for (const char* child : {"definition", "text", "secondText", "numberA", "numberB", "amount"}) {
    EXPECT_TRUE(e.child(child)) << child;
  }
  EXPECT_STREQ(e.child("numberA").attribute("value").value(), "0");
  EXPECT_TRUE(e.child("definition").attribute("name"));
}

TEST(StageSnapshotTest, ValuesSurviveARereadWhateverTheLocale) {
  pugi::xml_document doc;
  pugi::xml_node e = SavedRecordsParse(doc, "<state/>");
  // German formatting uses a decimal comma, so a writer that followed the locale would store
  // "0,1". The call returns null if the locale is not installed; the test then runs under the
  // current one.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  {
    StageSnapshot snapshot(e);
    snapshot.SetAmount(0.1f);
    snapshot.SetNumberB(-7);
    snapshot.SetRootNumberB(3);
    snapshot.SetTextA("x");
    // Clearing the text stores an empty name and keeps the attribute, so it reads back as ""
    // rather than as missing.
    snapshot.SetTextA(std::nullopt);
    snapshot.SetStageWord("boss");
  }
  StageSnapshot again(e);
  EXPECT_EQ(again.GetAmount(), 0.1f);
  EXPECT_STREQ(e.child("amount").attribute("value").value(), "0.1");
  EXPECT_EQ(again.GetNumberB(), -7);
  EXPECT_EQ(again.GetRootNumberB(), 3);
  EXPECT_EQ(again.GetTextA(), "");
  EXPECT_TRUE(e.child("text").attribute("name"));
  EXPECT_EQ(again.GetStageWord(), "boss");
  // The locale belongs to the whole process and would otherwise affect later tests.
  if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(ProfileEntriesTest, AchievementDoneWordsInAnyCase) {
  struct Case {
    const char* done;
    bool expected;
  };
  // Only "true" in any case and "1" count as done; any other word, like "yes", reads as not done.
  for (const Case& c : {Case{"true", true}, Case{"TRUE", true}, Case{"1", true}, Case{"yes", false},
                        Case{"", false}}) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("a");
    e.append_attribute("done").set_value(c.done);
    EXPECT_EQ(AchievementEntry(e).IsDone(), c.expected) << c.done;
  }
  pugi::xml_document doc;
  AchievementEntry entry(SavedRecordsParse(doc, "<a name='first'/>"));
  // The element has no done attribute yet, so the setter has to create it.
  entry.SetDone(true);
  entry.SetName("win");
  EXPECT_STREQ(doc.document_element().attribute("done").value(), "true");
  EXPECT_STREQ(doc.document_element().attribute("name").value(), "win");
  EXPECT_TRUE(AchievementEntry(doc.document_element()).IsDone());
}

// A saved stage is named by its short name whatever folder an older save wrote, and a save that
// already has the short name is left as it is.
TEST(ProfileEntriesTest, RunningStageNamesItsFileByTheShortName) {
  struct Case {
    const char* attribute;
    const char* stageFile;
  } cases[] = {
      {"intro.xml", "intro.xml"},
      {"stages/intro.xml", "intro.xml"},
      {"a\\b\\boss.xml", "boss.xml"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("stage");
    e.append_attribute("id") = "q";
    e.append_attribute("stage") = c.attribute;
    // The constructor cuts the folder part at either kind of slash and writes the short name back,
    // so merely opening a record can change the document.
    RunningStageRecord record(e);
    EXPECT_EQ(record.GetStageFile(), c.stageFile) << c.attribute;
    EXPECT_STREQ(e.attribute("stage").value(), c.stageFile) << c.attribute;
  }
}

TEST(ProfileEntriesTest, RunningStageKeepsAndClearsItsStepState) {
  pugi::xml_document doc;
  pugi::xml_node e =
      SavedRecordsParse(doc, R"(<stage id="q1" stage="old/dir/intro.xml" data="d"/>)");
  RunningStageRecord record(e);
  EXPECT_EQ(record.GetId(), "q1");
  EXPECT_EQ(record.GetStageFile(), "intro.xml");
  EXPECT_STREQ(e.attribute("stage").value(), "intro.xml");
  // Without a stepState child there is no snapshot, so callers must check the pointer, while the
  // two step numbers read 0.
  EXPECT_EQ(record.GetStepState(), nullptr);
  EXPECT_EQ(record.GetStepFirst(), 0);

  record.ClearStepState();  // nothing to clear
  EXPECT_FALSE(e.child("stepState"));

  StageVariables variables;
  EXPECT_EQ(variables.state, "none");
  variables.definitionName = "boss";
  variables.text = "t";
  variables.numberA = 2;
  variables.amount = 1.5f;
  // The definition name ends up as the snapshot's stage word, and 5 and 6 are stored as the first
  // and second step numbers.
  record.SaveStepState(variables, 5, 6);
  RunningStageRecord reread(e);
  ASSERT_NE(reread.GetStepState(), nullptr);
  EXPECT_EQ(reread.GetStepFirst(), 5);
  EXPECT_EQ(reread.GetStepSecond(), 6);
  EXPECT_EQ(reread.GetStepState()->GetStageWord(), "boss");
  EXPECT_EQ(reread.GetStepState()->GetAmount(), 1.5f);
  reread.ClearStepState();
  EXPECT_FALSE(e.child("stepState"));
  // Clearing removes the child and also sets the step numbers of the record back to 0.
  EXPECT_EQ(reread.GetStepSecond(), 0);

  // Parsing into the same document discards its old tree, so e and the stage records must not be
  // used from here on.
  ProfileValue value(SavedRecordsParse(doc, R"(<v name="n" value="7"/>)"));
  EXPECT_EQ(value.name, "n");
  EXPECT_EQ(value.value, "7");
  EXPECT_EQ(value.mode, 0);
}

}  // namespace
}  // namespace riposte
