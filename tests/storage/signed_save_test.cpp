#include "storage/signed_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "storage/signed_save.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/failing_writes.h"

namespace riposte {
namespace {

class SignedSaveTest : public testing::DataFilesTest {
 protected:
  void TearDown() override {
    SignedSave::stepHook = nullptr;
    DataFilesTest::TearDown();
  }
  std::string path() const { return (root() / "user" / "save.xml").string(); }
  void Save(std::string_view text) { ASSERT_TRUE(SignedSave::Write(path(), text, false)); }
};

// Whatever step a save dies at or fails at, what a reader finds after finishing the interrupted
// save is the old pair or the new one, each verifying, and no temporaries stay.
TEST_F(SignedSaveTest, AKilledOrFailedSaveLeavesTheOldOrTheNewPair) {
  const SaveStep steps[] = {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                            SaveStep::RenameSignature, SaveStep::SyncFolder};
  for (StepAction action : {StepAction::Stop, StepAction::Fail}) {
    for (SaveStep step : steps) {
      SCOPED_TRACE(static_cast<int>(step) * 10 + static_cast<int>(action));
      SignedSave::stepHook = nullptr;
      Save("old");
      SignedSave::stepHook = [&](const std::string&, SaveStep at) {
        return at == step ? action : StepAction::Continue;
      };
      bool ok = false;
      try {
        ok = SignedSave::Write(path(), "new", false);
      } catch (const SaveStopped&) {
      }
      SignedSave::stepHook = nullptr;
      SignedSave::FinishInterrupted(path());
      const std::string text = ReadFile(path());
      const bool renamed = step > SaveStep::RenameData;
      EXPECT_EQ(text, renamed ? "new" : "old");
      if (ok) {
        EXPECT_EQ(text, "new");  // success is never reported for the old content
      }
      EXPECT_TRUE(LocalStorage::VerifyFile(path()));
      EXPECT_EQ(testing::NamesIn((root() / "user").string()),
                (std::vector<std::string>{"save.xml", "save.xml.sig"}));
    }
  }
}

// A data file longer than its reader takes is not read to finish its save.
TEST_F(SignedSaveTest, AnInterruptedSaveOfAFileTooLongForItsReaderIsNotFinished) {
  for (std::uintmax_t limit : {std::uintmax_t{3}, std::uintmax_t{2}}) {
    SCOPED_TRACE(limit);
    Save("old");
    SignedSave::stepHook = [](const std::string&, SaveStep at) {
      return at == SaveStep::RenameSignature ? StepAction::Stop : StepAction::Continue;
    };
    try {
      SignedSave::Write(path(), "new", false);
    } catch (const SaveStopped&) {
    }
    SignedSave::stepHook = nullptr;
    SignedSave::FinishInterrupted(path(), limit);
    EXPECT_EQ(LocalStorage::VerifyFile(path()), limit == 3);
    EXPECT_EQ(testing::NamesIn((root() / "user").string()),
              (std::vector<std::string>{"save.xml", "save.xml.sig"}));
  }
}

TEST_F(SignedSaveTest, AStaleSignatureTemporaryThatDoesNotMatchIsDropped) {
  Save("kept");
  WriteFile(SignedSave::TempPath(LocalStorage::SignaturePath(path())), "0123456789ABCDEF0123456789ABCDEF");
  WriteFile(SignedSave::TempPath(path()), "half written");
  SignedSave::FinishInterrupted(path());
  EXPECT_EQ(ReadFile(path()), "kept");
  EXPECT_TRUE(LocalStorage::VerifyFile(path()));
  EXPECT_EQ(testing::NamesIn((root() / "user").string()).size(), 2u);
}

// A finished save leaves only the pair, whether the previous data differed or was the same,
// and the next start reports no interrupted save.
TEST_F(SignedSaveTest, KeptTemporariesOfFinishedSavesAreDroppedQuietly) {
  for (const char* previous : {"older", "same"}) {
    SCOPED_TRACE(previous);
    Save(previous);
    Save("same");
    EXPECT_EQ(testing::NamesIn((root() / "user").string()).size(), 2u) << "nothing beside";
    engine::LogCapture log;
    SignedSave::FinishInterrupted(path());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(ReadFile(path()), "same");
    EXPECT_TRUE(LocalStorage::VerifyFile(path()));
    EXPECT_EQ(testing::NamesIn((root() / "user").string()),
              (std::vector<std::string>{"save.xml", "save.xml.sig"}));
  }
}

// A file saved now and then keeps no temporary: after each finished save only the pair is
// there, and the signature matches.
TEST_F(SignedSaveTest, ASaveWithoutKeptTemporariesLeavesOnlyThePair) {
  for (const char* text : {"first", "second", "second"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(SignedSave::Write(path(), text, false, nullptr, SignedSave::Temporaries::Removed));
    EXPECT_EQ(testing::NamesIn((root() / "user").string()),
              (std::vector<std::string>{"save.xml", "save.xml.sig"}));
    EXPECT_EQ(ReadFile(path()), text);
    EXPECT_TRUE(LocalStorage::VerifyFile(path()));
  }
}

TEST_F(SignedSaveTest, AWriteThatRunsOutOfSpaceKeepsTheOldFiles) {
  Save("old content");
  {
    testing::FileSizeLimit limit(4);
    std::string error;
    EXPECT_FALSE(SignedSave::Write(path(), "a much longer new content", false, &error));
    EXPECT_NE(error.find("save.xml"), std::string::npos);
  }
  EXPECT_EQ(ReadFile(path()), "old content");
  EXPECT_TRUE(LocalStorage::VerifyFile(path()));
}

// The signature made while the data is written: asked for once, only after the data's
// temporary is written and synced; a source that fails leaves the old pair and no temporary.
TEST_F(SignedSaveTest, ASignatureMadeMeanwhileIsAskedForAfterTheDataIsWritten) {
  Save("old");
  const std::string signature = DataDigest::OfText("new", LocalStorage::SignatureKey());
  std::vector<std::string> events;
  SignedSave::stepHook = [&](const std::string&, SaveStep step) {
    events.push_back("step" + std::to_string(static_cast<int>(step)));
    return StepAction::Continue;
  };
  const auto source = [&] {
    const bool written = ReadFile(SignedSave::TempPath(path())) == "new";
    events.push_back(written ? "asked" : "asked too early");
    return signature;
  };
  ASSERT_TRUE(SignedSave::WritePair(path(), "new", source));
  EXPECT_EQ(events, (std::vector<std::string>{"step0", "asked", "step1", "step2", "step3", "step4"}));
  EXPECT_EQ(ReadFile(path()), "new");
  EXPECT_TRUE(LocalStorage::VerifyFile(path()));

  SignedSave::stepHook = nullptr;
  const auto failing = []() -> std::string { throw std::runtime_error("no digest"); };
  EXPECT_THROW(SignedSave::WritePair(path(), "newer", failing), std::runtime_error);
  EXPECT_EQ(ReadFile(path()), "new");
  EXPECT_TRUE(LocalStorage::VerifyFile(path()));
  EXPECT_EQ(testing::NamesIn((root() / "user").string()),
            (std::vector<std::string>{"save.xml", "save.xml.sig"}));

  // An empty answer: the data alone, as for an unsigned pair.
  const std::string unsigned_path = (root() / "user" / "plain.xml").string();
  ASSERT_TRUE(SignedSave::WritePair(unsigned_path, "plain", [] { return std::string(); }));
  EXPECT_EQ(ReadFile(unsigned_path), "plain");
  EXPECT_FALSE(std::filesystem::exists(LocalStorage::SignaturePath(unsigned_path)));
}

// A signature whose rename failed matches the data in place; a later failing save never
// drops it, so the pair verifies however the failures follow one another.
TEST_F(SignedSaveTest, AFailedSignatureRenameKeepsTheMatchingSignatureThroughLaterFailures) {
  for (SaveStep second : {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                          SaveStep::RenameSignature}) {
    SCOPED_TRACE(static_cast<int>(second));
    Save("old");
    auto fail_at = [](SaveStep step) {
      return [step](const std::string&, SaveStep at) { return at == step ? StepAction::Fail : StepAction::Continue; };
    };
    SignedSave::stepHook = fail_at(SaveStep::RenameSignature);
    EXPECT_FALSE(SignedSave::Write(path(), "new", false));
    // The next save cannot put the kept signature in either (a rename that still fails) and
    // writes nothing; or it can, and then fails at its own step.
    engine::SetFileCallHook([](const std::string& file, engine::FileCall) { return file.ends_with(".sig") ? EIO : 0; });
    EXPECT_FALSE(SignedSave::Write(path(), "newer", false));
    engine::SetFileCallHook(nullptr);
    SignedSave::stepHook = fail_at(second);
    SignedSave::Write(path(), "newest", false);
    SignedSave::stepHook = nullptr;
    SignedSave::FinishInterrupted(path());
    EXPECT_TRUE(LocalStorage::VerifyFile(path())) << ReadFile(path());
    EXPECT_EQ(testing::NamesIn((root() / "user").string()),
              (std::vector<std::string>{"save.xml", "save.xml.sig"}));
  }
}

// A save of the bytes already committed writes nothing, unless the files changed since.
TEST_F(SignedSaveTest, TheSameBytesOntoTheUntouchedPairWriteNothing) {
  int calls = 0;
  engine::SetFileCallHook([&](const std::string&, engine::FileCall) {
    ++calls;
    return 0;
  });
  Save("same");
  const int first = calls;
  EXPECT_GT(first, 0);
  Save("same");
  EXPECT_EQ(calls, first);
  WriteFile(path(), "damaged");
  Save("same");
  engine::SetFileCallHook(nullptr);
  EXPECT_GT(calls, first);
  EXPECT_EQ(ReadFile(path()), "same");
  EXPECT_TRUE(LocalStorage::VerifyFile(path()));
}

}  // namespace
}  // namespace riposte
