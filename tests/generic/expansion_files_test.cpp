/*
 * Tests the lookup of Android expansion files and the start of the download screen, without a
 * device. The fixture builds fake Java classes and objects and registers them with JavaBridge, and
 * ExpansionFiles reaches them through the names in names::expansion. Tests that skip Device() see
 * a runtime that is not Android. The bridge and ExpansionFiles both keep state between calls, so
 * the fixture resets them before and after each test.
 */
#include "generic/internal/expansion_files.h"

#include <gtest/gtest.h>

#include "generic/internal/generic_names.h"
#include "platform/engine/android_java.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

namespace n = names::expansion;
using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaObject;
using engine::JavaValue;

// A device with the package com.example.game at version 7 and its shared storage at /sdcard.
class ExpansionFilesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JavaBridge::ResetForTests();
    ExpansionFiles::ResetForTests();
  }
  void TearDown() override {
    ExpansionFiles::ResetForTests();
    JavaBridge::ResetForTests();
    EngineTest::TearDown();
  }

  // Registers the fake classes for the probe, the player and the environment. The storage state is
  // a parameter because the folder exists just when it equals the environment's mounted state,
  // "mounted". Call it before the first query, since package data is kept once read.
  void Device(const std::string& storageState) {
    JavaBridge::RegisterClass(n::kProbeClass, {});
    auto info = std::make_shared<JavaObject>("PackageInfo");
    info->SetField(n::kVersionCode, 7);
    auto manager = std::make_shared<JavaObject>("PackageManager");
    // Counts the queries so that a test can prove the package is read once. The lambda captures
    // the fixture, so it must not run after the fixture is gone.
    manager->SetMethod(n::kGetPackageInfo, [this, info](JavaObject&, const JavaArgs&) -> JavaValue {
      ++packageQueries;
      return info;
    });
    auto type = std::make_shared<JavaObject>("Class");
    type->SetMethod(n::kGetName, [](JavaObject&, const JavaArgs&) -> JavaValue { return std::string("GameActivity"); });
    activity = std::make_shared<JavaObject>("GameActivity");
    activity->SetMethod(n::kGetPackageName, [](JavaObject&, const JavaArgs&) -> JavaValue { return std::string("com.example.game"); });
    activity->SetMethod(n::kGetPackageManager, [manager](JavaObject&, const JavaArgs&) -> JavaValue { return manager; });
    activity->SetMethod(n::kGetClass, [type](JavaObject&, const JavaArgs&) -> JavaValue { return type; });
    // The braces hold static fields, then static methods, then the constructor; this class needs
    // just the field with the current activity.
    JavaBridge::RegisterClass(n::kPlayerClass, {{{n::kCurrentActivity, activity}}, {}, {}});
    auto directory = std::make_shared<JavaObject>("File");
    directory->SetMethod(n::kGetPath, [](JavaObject&, const JavaArgs&) -> JavaValue { return std::string("/sdcard"); });
    JavaBridge::RegisterClass(
        n::kEnvironmentClass,
        {{{n::kMountedState, std::string("mounted")}},
         {{n::kStorageState, [storageState](const JavaArgs&) -> JavaValue { return storageState; }},
          {n::kStorageDirectory, [directory](const JavaArgs&) -> JavaValue { return directory; }}},
         {}});
  }

  int packageQueries = 0;
  engine::JavaObjectPtr activity;
};

TEST_F(ExpansionFilesTest, OffAndroidEveryQueryGivesNone) {
  EXPECT_FALSE(ExpansionFiles::IsAndroidRuntime());
  EXPECT_EQ(ExpansionFiles::Folder(), std::nullopt);
  EXPECT_EQ(ExpansionFiles::MainFilePath(), std::nullopt);
  // Starting a download here must be a quiet no-op, leaving neither a pending Java exception nor a
  // logged error.
  ExpansionFiles::StartDownload();
  EXPECT_FALSE(JavaBridge::ExceptionOccurred());
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(ExpansionFilesTest, TheMainFileLiesInThePackagesFolderOnMountedStorage) {
  Device("mounted");
  EXPECT_EQ(ExpansionFiles::Folder(), "/sdcard/Android/obb/com.example.game");
  EXPECT_EQ(ExpansionFiles::MainFileName(), "main.7.com.example.game.obb");
  // The path joins the storage directory, "/Android/obb/" and the package name. The file name is
  // built from the kind, the version and the package: "main", 7 and "com.example.game" give
  // "main.7.com.example.game.obb".
  EXPECT_EQ(ExpansionFiles::MainFilePath(), "/sdcard/Android/obb/com.example.game/main.7.com.example.game.obb");
  // Without a folder there is no path, whatever kind of file is asked for.
  EXPECT_EQ(ExpansionFiles::FilePath(std::nullopt, "patch"), std::nullopt);
  EXPECT_EQ(packageQueries, 1);  // the package is read once
  EXPECT_EQ(JavaBridge::OpenClassHandles(), 2);  // the probe and the environment stay; the player's is released
}

TEST_F(ExpansionFilesTest, StorageThatIsNotMountedHasNoFolder) {
  Device("removed");
  EXPECT_EQ(ExpansionFiles::Folder(), std::nullopt);
  EXPECT_EQ(ExpansionFiles::MainFilePath(), std::nullopt);
  // The version comes from the package and not from storage, so it stays readable when no folder
  // is available.
  EXPECT_EQ(ExpansionFiles::VersionCode(), 7);
}

TEST_F(ExpansionFilesTest, TheDownloadScreenIsStartedOrItsFailureCleared) {
  Device("mounted");
  engine::JavaObjectPtr started;
  activity->SetMethod(n::kStartActivity, [&](JavaObject&, const JavaArgs& args) -> JavaValue {
    started = engine::AsObject(args.at(0));
    return {};
  });
  std::vector<std::string> calls;
  // The third member acts as the constructor. It records its second argument, the class to open,
  // and returns an intent whose methods log their calls, so the test can check the order: create,
  // flags, extra.
  JavaBridge::RegisterClass(n::kIntentClass, {{}, {}, [&](const JavaArgs& args) {
    auto intent = std::make_shared<JavaObject>(n::kIntentClass);
    calls.push_back("new " + engine::AsString(args.at(1)));
    intent->SetMethod(n::kAddFlags, [&](JavaObject&, const JavaArgs& a) -> JavaValue {
      calls.push_back("flags " + std::to_string(engine::AsInt(a.at(0))));
      return {};
    });
    intent->SetMethod(n::kPutExtra, [&](JavaObject&, const JavaArgs& a) -> JavaValue {
      calls.push_back(engine::AsString(a.at(0)) + "=" + engine::AsString(a.at(1)));
      return {};
    });
    return intent;
  }});
  ExpansionFiles::StartDownload();
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{std::string("new ") + n::kDownloaderClass, "flags 65536",
                                             std::string(n::kExtraKey) + "=GameActivity"}));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);

  // Replaces the working method with one that leaves a Java exception pending. StartDownload has
  // to log that exception as an error and clear it, or it would still be pending for later bridge
  // calls.
  activity->SetMethod(n::kStartActivity, [](JavaObject&, const JavaArgs&) -> JavaValue {
    JavaBridge::Throw("android.content.ActivityNotFoundException");
    return {};
  });
  ExpansionFiles::StartDownload();
  EXPECT_FALSE(JavaBridge::ExceptionOccurred());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "ActivityNotFoundException"));
}

}  // namespace
}  // namespace riposte
