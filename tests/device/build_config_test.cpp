/*
 * Checks how BuildConfig::Init combines an XML document with the device record and the screen
 * settings into modes, a large-screen flag, scales and text profiles. A typical test sets the
 * screen and the model, calls Init and then reads the results through static getters. That state
 * is shared by the process, so the order of these calls matters, and some tests call Init again to
 * see what is replaced. The rest covers mode names, the saved id list, build and platform answers,
 * versions and the shipped document.
 */
#include "device/build_config.h"

#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/device_info.h"
#include "platform/engine/player_prefs.h"

namespace riposte {
namespace {

using engine::EngineSettings;
using engine::RuntimePlatform;

class BuildConfigTest : public testing::DeviceTest {
 protected:
  // The smallest text list Init accepts. A document that has the root but no such list makes it
  // throw.
  static constexpr const char* kTexts = "<DeviceTexts/>";

  // Wraps the body in the root element, so the tests spell out only its children.
  static void Init(const std::string& body) {
    auto doc = Xml("<BaseConfig>" + body + "</BaseConfig>");
    BuildConfig::Init(*doc);
  }
  // Must come before Init, which compares this model with the name of each Device element.
  static void SetModel(const std::string& model) { BuildConfig::Device().Model = model; }
};

TEST_F(BuildConfigTest, DebugModeIsOffInThisBuild) {
  EXPECT_FALSE(BuildConfig::IsDebugMode());
}

TEST_F(BuildConfigTest, StateBeforeInit) {
  // Modes are 0 until Init runs; an Init that finds no matching device sets them to -1.
  EXPECT_EQ(BuildConfig::PrimaryMode(), 0);
  EXPECT_EQ(BuildConfig::SecondaryMode(), 0);
  EXPECT_FALSE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(BuildConfig::ScreenScale(), engine::Vector2(1.0f, 1.0f));
  EXPECT_TRUE(BuildConfig::TextEntries().empty());
  EXPECT_EQ(BuildConfig::Settings().ToString(), "0.0.0.0");
}

TEST_F(BuildConfigTest, ScreenScales) {
  struct Case {
    int w, h;
    engine::Vector2 scale, size;
  };
  // Scales are the screen sides over 1024x768, each axis on its own. For 768x1024 that is 0.75 and
  // 1.333, and dividing both sides by the 1.333 gives the size of 576x768.
  const Case cases[] = {
      {2048, 1536, {2.0f, 2.0f}, {1024.0f, 768.0f}},
      {768, 1024, {0.75f, 1024.0f / 768.0f}, {576.0f, 768.0f}},
      {1024, 768, {1.0f, 1.0f}, {1024.0f, 768.0f}},
  };
  for (const auto& c : cases) {
    SetScreen(c.w, c.h);
    Init(kTexts);
    EXPECT_FLOAT_EQ(BuildConfig::ScreenScale().x, c.scale.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(BuildConfig::ScreenScale().y, c.scale.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(BuildConfig::ScreenSizeInReference().x, c.size.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(BuildConfig::ScreenSizeInReference().y, c.size.y) << c.w << "x" << c.h;
  }
  // The settings window's recomputation uses the landscape sides of the record.
  SetScreen(2048, 1536);
  Init(kTexts);
  SetScreen(768, 1024);
  // The new screen has not been through Init, so the record still holds 2048x1536 and the scale
  // stays at 2. Working from the live screen would give another result.
  BuildConfig::UpdateScreenScale();
  EXPECT_EQ(BuildConfig::ScreenScale(), engine::Vector2(2.0f, 2.0f));
}

TEST_F(BuildConfigTest, UnknownModelLeavesModesUnset) {
  SetModel("SomePhone1,1");
  Init(R"(<Devices><Device name="iPad6,3" modeA="high" modeB="high" text="t"/></Devices>)" +
       std::string(kTexts));
  EXPECT_EQ(BuildConfig::PrimaryMode(), -1);
  EXPECT_EQ(BuildConfig::SecondaryMode(), -1);
  // With the mode unset the reference size falls back to 1024x768, and asking for it logs the
  // error counted below.
  EXPECT_EQ(BuildConfig::ReferenceSize(), engine::Vector2(1024.0f, 768.0f));
  EXPECT_EQ(BuildConfig::Device().DeviceText, "");
  EXPECT_EQ(BuildConfig::ContentScale(), 1.0f);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);  // the mode error of the reference size
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "-1"));
}

TEST_F(BuildConfigTest, MatchingModelSetsModesAndText) {
  SetModel("iPad6,3");
  // Two entries carry the model's name, and the later one wins: its high replaces low, and its
  // text replaces the first. The entry between them belongs to another model and leaves no trace.
  Init(R"(<Devices>
            <!-- comment nodes are skipped -->
            <Device name="iPad6,3" large="0" modeA="low" text="first"/>
            <Device name="iPhone1,1" large="1" modeA="high" modeB="high" text="other"/>
            <Device name="iPad6,3" large="1" modeA="high" modeB="low" text="tablet"/>
          </Devices>)" +
       std::string(kTexts));
  EXPECT_TRUE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(BuildConfig::PrimaryMode(), 1);
  EXPECT_EQ(BuildConfig::SecondaryMode(), 0);
  EXPECT_EQ(BuildConfig::Device().DeviceText, "tablet");
  EXPECT_EQ(BuildConfig::ReferenceSize(), engine::Vector2(2048.0f, 1536.0f));
}

TEST_F(BuildConfigTest, CopyAllLetsTheLastValuesWin) {
  SetModel("iPad6,3");
  // With copyAll each child is applied in turn, whatever its name, and an absent attribute leaves
  // the earlier value alone. The primary mode goes from high to low at x, the secondary keeps the
  // high of the match, and the text ends with y.
  Init(R"(<Devices copyAll="1">
            <Device name="iPad6,3" large="1" modeA="high" modeB="high" text="matched"/>
            <Device name="x" modeA="low"/>
            <Device name="y" text="last text"/>
          </Devices>)" +
       std::string(kTexts));
  EXPECT_TRUE(BuildConfig::IsLargeScreen());  // only the matched child has the flag
  EXPECT_EQ(BuildConfig::PrimaryMode(), 0);
  EXPECT_EQ(BuildConfig::SecondaryMode(), 1);
  EXPECT_EQ(BuildConfig::Device().DeviceText, "last text");
}

TEST_F(BuildConfigTest, LargeScreenFromTheShortSideOrTheDiagonal) {
  SetScreen(1024, 768);
  Init(kTexts);
  EXPECT_FALSE(BuildConfig::IsLargeScreen());  // exactly 768 is not large
  // The short side is what counts: 769 is one over the limit, though 1200 is the long side.
  SetScreen(769, 1200);
  Init(kTexts);
  EXPECT_TRUE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(BuildConfig::Device().LongSide, 1200);
  EXPECT_EQ(BuildConfig::Device().ShortSide, 769);

  const std::string screen = R"(<Screen><SizeValue value=" 3 "/>
      <LargeScreenDiagonal value="6.5"/></Screen>)";
  SetScreen(750, 1334, 326.0f);  // 4.7 in
  // Both measures say no here: the short side is 750 and the diagonal is under 6.5. The flag left
  // by the 769-pixel screen is worked out anew. The spaces around 3 are ignored.
  Init(screen + kTexts);
  EXPECT_FALSE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(BuildConfig::Device().SizeValue, 3);
  SetScreen(2048, 1536, 264.0f);  // 9.7 in
  Init(screen + kTexts);
  EXPECT_TRUE(BuildConfig::IsLargeScreen());
}

TEST_F(BuildConfigTest, InvalidDocumentsThrow) {
  // Each body breaks one rule: the text list is required, Screen needs both children, SizeValue
  // must be whole, the diagonal must be a number, a Device needs a name, and copyAll does not take
  // yes.
  const char* bad[] = {
      "",                                                         // no text list
      "<Screen><SizeValue value=\"1\"/></Screen><DeviceTexts/>",  // one child missing
      "<Screen><SizeValue value=\"1.5\"/><LargeScreenDiagonal value=\"6\"/></Screen>"
      "<DeviceTexts/>",
      "<Screen><SizeValue value=\"1\"/><LargeScreenDiagonal value=\"big\"/></Screen>"
      "<DeviceTexts/>",
      "<Devices><Device modeA=\"low\"/></Devices><DeviceTexts/>",  // no model attribute
      "<Devices copyAll=\"yes\"><Device name=\"a\"/></Devices><DeviceTexts/>",
  };
  for (const char* body : bad) {
    EXPECT_ANY_THROW(Init(body)) << body;
  }
  // A comment inside a profile is no condition: the profile matches every device.
  EXPECT_NO_THROW(
      Init("<DeviceTexts><Entry name=\"a\"><!-- not a condition --></Entry></DeviceTexts>"));
  // Without the root nothing but the screen measure is read, and nothing fails.
  auto doc = Xml("<Other/>");
  // The modes still go to -1, so even a document without the root replaces the state from before
  // Init.
  EXPECT_NO_THROW(BuildConfig::Init(*doc));
  EXPECT_EQ(BuildConfig::PrimaryMode(), -1);
}

TEST_F(BuildConfigTest, TextEntriesInDocumentOrder) {
  // Comments and stray text between the profiles are no profiles.
  Init(R"(<DeviceTexts><Entry name="a"><Less/></Entry><!-- c -->stray<Entry name="b"/></DeviceTexts>)");
  const auto& entries = BuildConfig::TextEntries();
  ASSERT_EQ(entries.size(), 2u);
  // Entries whose conditions fail stay in the list; matching is asked of each entry separately.
  EXPECT_EQ(entries[0].Name(), "a");
  EXPECT_FALSE(entries[0].Matches());  // 0 < 0 fails
  EXPECT_EQ(entries[1].Name(), "b");
  EXPECT_TRUE(entries[1].Matches());
  Init(kTexts);  // a second Init starts the list again
  EXPECT_TRUE(BuildConfig::TextEntries().empty());
}

TEST_F(BuildConfigTest, TheProfileNameIsTheFirstMatchInFileOrder) {
  struct Case {
    const char* texts;
    const char* expected;
  };
  // A bare Greater or Less compares 0 with 0, so it never holds and serves here as a condition
  // that fails. When no entry matches, the name is empty.
  const Case cases[] = {
      {R"(<Entry name="plain"/>)", "plain"},  // no conditions: matches
      {R"(<Entry name="never"><Greater/></Entry><Entry name="first"/><Entry name="second"/>)", "first"},
      {R"(stray<Entry name="never"><Greater/></Entry><Entry name="phone"/>)", "phone"},
      {R"(<Entry name="never"><Less/></Entry>)", ""},
  };
  for (const Case& c : cases) {
    Init(std::string("<DeviceTexts>") + c.texts + "</DeviceTexts>");
    EXPECT_EQ(BuildConfig::DeviceProfileName(), c.expected) << c.texts;
  }
  auto section = Xml(R"(<DeviceTexts><Entry name="loaded"/></DeviceTexts>)");
  // Takes the DeviceTexts element itself and not the document around it, hence first_child().
  BuildConfig::LoadDeviceProfiles(section->first_child());
  EXPECT_EQ(BuildConfig::DeviceProfileName(), "loaded");
}

TEST_F(BuildConfigTest, ModeNames) {
  // An explicit none gives -1 without a log line. An unknown or absent name gives -1 too, but logs
  // an error.
  EXPECT_EQ(BuildConfig::ParseMode("none"), -1);
  EXPECT_EQ(BuildConfig::ParseMode("low"), 0);
  EXPECT_EQ(BuildConfig::ParseMode("high"), 1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(BuildConfig::ParseMode("High"), -1);  // exact
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "High"));
  EXPECT_EQ(BuildConfig::ParseMode(std::nullopt), -1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  // Not the reverse of ParseMode: the unset -1 is named high, while a number outside the known
  // modes is named none.
  EXPECT_EQ(BuildConfig::ModeName(-1), "high");
  EXPECT_EQ(BuildConfig::ModeName(1), "high");
  EXPECT_EQ(BuildConfig::ModeName(0), "low");
  EXPECT_EQ(BuildConfig::ModeName(7), "none");
}

TEST_F(BuildConfigTest, IdList) {
  using engine::PlayerPrefs;
  EXPECT_TRUE(BuildConfig::LoadIdList().empty());
  PlayerPrefs::SetString(BuildConfig::kIdListKey, "3,x,7");
  EXPECT_EQ(BuildConfig::LoadIdList(), (std::vector<int32_t>{3, 7}));
  // Spaces and a leading plus are accepted. The empty item, 2147483648, which is one past the
  // int32_t maximum, and 1.5 are dropped without spoiling the rest.
  PlayerPrefs::SetString(BuildConfig::kIdListKey, " -2 , +5,,2147483648,1.5");
  EXPECT_EQ(BuildConfig::LoadIdList(), (std::vector<int32_t>{-2, 5}));
  BuildConfig::SaveIdList({4, -1, 12});
  EXPECT_EQ(PlayerPrefs::GetString(BuildConfig::kIdListKey), "4,-1,12");
  BuildConfig::SaveIdList({});
  // The fallback text shows that an empty list is stored as an empty string and does not remove
  // the key.
  EXPECT_EQ(PlayerPrefs::GetString(BuildConfig::kIdListKey, "unset"), "");
  EXPECT_TRUE(BuildConfig::LoadIdList().empty());
}

TEST_F(BuildConfigTest, BuildKindAndSwitches) {
  // Asked twice, because the answer must not change between the first call and later ones.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(BuildConfig::BuildKind(), 1);
    EXPECT_TRUE(BuildConfig::IsDebugBuildKind());
    EXPECT_FALSE(BuildConfig::IsReleaseBuild());
    EXPECT_FALSE(BuildConfig::IsBuildKindTwo());
    EXPECT_FALSE(BuildConfig::IsBuildKindThree());
  }
  EXPECT_FALSE(BuildConfig::IsDebugMode());
  EXPECT_EQ(log().size(), 0u);  // the kind's line is a debug line
  // Forgets the kind found above, so that it is worked out again with debug mode on. Two calls
  // then log a single line, since the second uses the remembered kind.
  BuildConfig::ResetForTests();
  BuildConfig::SetDebugMode(true);
  BuildConfig::BuildKind();
  BuildConfig::BuildKind();
  EXPECT_EQ(log().Count(engine::LogType::Log), 1u);
  EXPECT_TRUE(log().Contains("com.riposte.game"));
  BuildConfig::SetDebugMode(false);
  EXPECT_FALSE(BuildConfig::IsSecondSwitch());
  EXPECT_TRUE(BuildConfig::IsSeventhSwitch());
  EXPECT_EQ(BuildConfig::AdjustText("x"), "x");
}

TEST_F(BuildConfigTest, PlatformTestsAndTexts) {
  auto& s = EngineSettings::Current();
  struct Case {
    RuntimePlatform platform;
    const char* value;
  };
  // The editor platform answers windows here because the record's editor flag has not been filled
  // yet; the same platform answers editor after Fill.
  const Case cases[] = {
      {RuntimePlatform::Android, "android"}, {RuntimePlatform::IPhonePlayer, "ios"},
      {RuntimePlatform::OSXPlayer, "osx"},   {RuntimePlatform::WindowsEditor, "windows"},
      {RuntimePlatform::Switch, "switch"},   {RuntimePlatform::LinuxPlayer, "other"},
  };
  for (const auto& c : cases) {
    s.platform = c.platform;
    EXPECT_EQ(BuildConfig::PlatformValue(), c.value);
  }
  s.platform = RuntimePlatform::WindowsEditor;
  EXPECT_TRUE(BuildConfig::IsWindows() && BuildConfig::IsDesktop());
  EXPECT_FALSE(BuildConfig::Flag());
  DeviceInfo::Fill();  // the editor flag comes from the record
  EXPECT_TRUE(BuildConfig::Flag());
  EXPECT_EQ(BuildConfig::PlatformValue(), "editor");
  EXPECT_EQ(BuildConfig::PlatformText(), "Editor");
  s.platform = RuntimePlatform::LinuxPlayer;
  EXPECT_EQ(BuildConfig::PlatformValue(), "editor");  // the flag stays as filled
  EXPECT_EQ(BuildConfig::PlatformFormText(), "editor-phone");
  // The form part follows the record's flag at the moment of the call, so setting it is enough
  // without another Init.
  BuildConfig::Device().IsLargeScreen = true;
  EXPECT_EQ(BuildConfig::PlatformFormText(), "editor-tablet");
}

TEST_F(BuildConfigTest, VersionsAndReportedId) {
  BuildConfig::SetVersions(AppVersion(1, 2, 3, 0), AppVersion(1, 2, 3, 9));
  EXPECT_EQ(BuildConfig::Settings().ToString(), "1.2.3.0");
  EXPECT_EQ(BuildConfig::Options().ToString(), "1.2.3.9");
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "1.2.3.9"));
  // Until a value is set, the reported id falls back to the device's unique identifier.
  EXPECT_EQ(BuildConfig::Value(), EngineSettings::Current().device_unique_identifier);
  BuildConfig::SetValue("support-id");
  EXPECT_EQ(BuildConfig::Value(), "support-id");
}

TEST_F(BuildConfigTest, TheBuiltInDocumentLoads) {
  pugi::xml_document doc;
  const auto path = SourceDir() / "assets/data/base_config.xml";
  // Comments are kept in the parsed tree, so Init has to step over any it meets, as it would not
  // with pugixml's default parsing.
  ASSERT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments)) << path;
  SetScreen(2048, 1536, 264.0f);
  SetModel("iPad6,3");
  BuildConfig::Init(doc);
  EXPECT_TRUE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(BuildConfig::PrimaryMode(), 1);
  EXPECT_EQ(BuildConfig::SecondaryMode(), 1);
  EXPECT_EQ(BuildConfig::Device().SizeValue, 2);
  EXPECT_EQ(DeviceInfo::Collect(), "high");

  BuildConfig::ResetForTests();
  SetModel("riposte headless");
  // 1280x720 at 96 dpi is about 15.3 inches, yet the flag is false below: the entry for this model
  // overrules the diagonal.
  SetScreen(1280, 720, 96.0f);  // a 15 in desktop screen
  BuildConfig::Init(doc);
  EXPECT_EQ(BuildConfig::PrimaryMode(), 0);
  EXPECT_FALSE(BuildConfig::IsLargeScreen());

  // A model the table does not list keeps the unset mode and the diagonal's answer.
  BuildConfig::ResetForTests();
  // The screen settings survive the reset, so this runs on the same 1280x720 screen, and only the
  // model differs.
  SetModel("unlisted desktop");
  BuildConfig::Init(doc);
  EXPECT_EQ(BuildConfig::PrimaryMode(), -1);
  EXPECT_TRUE(BuildConfig::IsLargeScreen());
  EXPECT_EQ(DeviceInfo::Collect(), "high");  // the first entry's plain condition fails
}

}  // namespace
}  // namespace riposte
