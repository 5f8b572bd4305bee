// Resources: files of the resource folder as typed assets.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/atomic_file.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/resource_probes.h"
#include "platform/engine/resources.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class ResourcesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = tempDir() / "res";
    Write("data/config.xml", "<config version=\"3\"/>");
    Write("texts/a.txt", "alpha");
    Write("texts/deeper/b.json", "{\"b\":1}");
    Write("texts/notes", "no extension");
    Write("Mixed/Case.TXT", "case");
    Write("icons/sheet.image.json",
          R"({"width": 128, "height": 64, "sprites": [
                {"name": "sword", "x": 0, "y": 0, "width": 32, "height": 32},
                {"name": "shield", "x": 32, "y": 0, "width": 32, "height": 16, "pivotX": 0}]})");
    Write("icons/plain.image.json", R"({"width": 16, "height": 8})");
    // A PNG signature and IHDR with width 300 and height 200.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    png += std::string("\0\0\x01\x2c\0\0\0\xc8", 8);
    Write("icons/logo.png", png);
    Write("audio/hit.audio.json", R"({"length": 1.5, "frequency": 22050, "channels": 2})");
    Write("audio/beep.wav", Wav(8000, 1, 16, 4000));
    Write("fonts/main.font.json", R"({"size": 24})");
    Write("video/intro.video.json", R"({"length": 12.5, "width": 1280, "height": 720})");
    Write("broken/bad.image.json", "{ not json");
    Resources::SetRoot(root_.string());
  }

  void Write(const std::string& rel, const std::string& data) {
    auto path = root_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
  }

  static std::string Wav(int rate, int channels, int bits, int frames) {
    auto le = [](uint32_t v, int n) {
      std::string s;
      for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
      return s;
    };
    const uint32_t data_size = static_cast<uint32_t>(frames * channels * bits / 8);
    std::string s = "RIFF" + le(36 + data_size, 4) + "WAVE";
    s += "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) +
         le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2);
    s += "data" + le(data_size, 4) + std::string(data_size, '\0');
    return s;
  }

  std::filesystem::path root_;
};

TEST_F(ResourcesTest, TextAssetsLoadByPathWithoutExtension) {
  auto config = Resources::Load<TextAsset>("data/config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->text(), "<config version=\"3\"/>");
  EXPECT_EQ(config->bytes().size(), config->text().size());
  EXPECT_EQ(config->name(), "config");
  EXPECT_GT(config->GetInstanceID(), 0);
  EXPECT_EQ(Resources::Load<TextAsset>("data/config"), config);  // cached: the same object
  EXPECT_EQ(Resources::Load<TextAsset>("/data//config"), config);
  EXPECT_EQ(Resources::Load<TextAsset>("texts/notes")->text(), "no extension");
  EXPECT_EQ(Resources::Load<TextAsset>("mixed/case")->text(), "case");  // case ignored
  EXPECT_EQ(RefCast<TextAsset>(Resources::Load("texts/a"))->text(), "alpha");

  // A folder or a pipe of the exact name is passed over for a file with a suffix; an empty file
  // and one larger than a read are read whole.
  std::filesystem::create_directories(root_ / "texts/shadowed");
  Write("texts/shadowed.txt", "the file");
  EXPECT_EQ(Resources::Load<TextAsset>("texts/shadowed")->text(), "the file");
  ASSERT_EQ(::mkfifo((root_ / "texts/piped").c_str(), 0600), 0);
  Write("texts/piped.txt", "not the pipe");
  EXPECT_EQ(Resources::Load<TextAsset>("texts/piped")->text(), "not the pipe");
  Write("texts/empty.txt", "");
  EXPECT_EQ(Resources::Load<TextAsset>("texts/empty")->text(), "");
  const std::string large(100000, 'z');
  Write("texts/large.txt", large);
  EXPECT_EQ(Resources::Load<TextAsset>("texts/large")->text(), large);

  // Missing, or not a text asset: null, and nothing logged.
  EXPECT_FALSE(Resources::Load<TextAsset>("data/missing"));
  EXPECT_FALSE(Resources::Load<TextAsset>("icons/logo"));
  EXPECT_FALSE(Resources::Load<TextAsset>("nowhere/at/all"));
  EXPECT_FALSE(Resources::Load<TextAsset>(""));
  EXPECT_EQ(log().size(), 0u);
}

// A name looked up without regard to case and missed is found once a file of it appears, and
// missed again once it goes: what the look-up remembers of a folder follows its changes.
TEST_F(ResourcesTest, AMissedNameIsFoundOnceItsFileAppears) {
  namespace fs = std::filesystem;
  Write("emblems/a.txt", "a");
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Resources::Load<TextAsset>("Emblems/Crest")) << round;
    EXPECT_FALSE(Resources::Load<TextAsset>("Emblems/Crest")) << round;
    Write("emblems/CREST.txt", "crest");
    const auto found = Resources::Load<TextAsset>("Emblems/Crest");
    ASSERT_TRUE(found) << round;
    EXPECT_EQ(found->text(), "crest") << round;
    Resources::UnloadAsset(found);
    fs::remove(root_ / "emblems/CREST.txt");
  }
  EXPECT_FALSE(Resources::Load<TextAsset>("Emblems/Crest"));
  EXPECT_EQ(log().size(), 0u);
}

// Inside a probe scope each folder is listed once; the answers and their order stay as without one.
TEST_F(ResourcesTest, ProbeScopeFindsTheSameFilesInTheSameOrder) {
  Write("order/bare", "bare");  // the exact name comes before every suffix
  Write("order/bare.txt", "bare txt");
  Write("order/two.txt", "two txt");  // .txt before .xml
  Write("order/two.xml", "two xml");
  Write("order/only.xml", "only xml");
  Write("order/target.bin", "through the link");
  std::filesystem::create_symlink(root_ / "order/target.bin", root_ / "order/linked.txt");
  std::filesystem::create_symlink(root_ / "order/nothing", root_ / "order/dangling");
  Write("order/dangling.json", "past a dangling link");
  std::filesystem::create_directories(root_ / "order/folder.txt");
  Write("order/folder.xml", "past a folder");
  Write("Order2/Upper.TXT", "case ignored");
  const struct {
    const char* path;
    const char* text;  // null: not found
  } cases[] = {
      {"order/bare", "bare"},       {"order/two", "two txt"},
      {"order/only", "only xml"},   {"order/linked", "through the link"},
      {"order/dangling", "past a dangling link"},
      {"order/folder", "past a folder"},
      {"order2/upper", "case ignored"},
      {"order/missing", nullptr},   {"no/such/folder", nullptr},
      {"order", nullptr},
  };
  const struct {
    std::string path;
    bool exists;
  } files[] = {
      {(root_ / "order/bare").string(), true},     {(root_ / "order/linked.txt").string(), true},
      {(root_ / "order/dangling").string(), false}, {(root_ / "order/folder.txt").string(), false},
      {(root_ / "order/").string(), false},        {(root_ / "no/such/file").string(), false},
      {(root_ / "order/bare/x").string(), false},  {"", false},
  };
  for (int pass = 0; pass < 2; ++pass) {
    Resources::ResetForTests();
    Resources::SetRoot(root_.string());
    std::optional<ResourceProbeScope> scope;
    if (pass == 1) scope.emplace();
    for (const auto& c : cases) {
      auto text = Resources::Load<TextAsset>(c.path);
      EXPECT_EQ(text ? text->text() : std::string("(none)"), c.text ? c.text : "(none)")
          << c.path << " pass " << pass;
    }
    for (const auto& f : files) {
      EXPECT_EQ(ResourceFileExists(f.path), f.exists) << f.path << " pass " << pass;
    }
  }
}

TEST_F(ResourcesTest, ProbeAnswersLastOnlyWhileAScopeIsAlive) {
  const std::string late = (root_ / "texts/late.txt").string();
  {
    ResourceProbeScope scope;
    EXPECT_FALSE(Resources::Load<TextAsset>("texts/late"));
    EXPECT_FALSE(ResourceFileExists(late));
    // The engine's own write is seen at once; a nested scope changes nothing.
    ASSERT_TRUE(WriteFileAtomic(late, "late"));
    ResourceProbeScope inner;
    EXPECT_TRUE(ResourceFileExists(late));
  }
  // Added between two loads (behind the engine's back): the next load finds it.
  Write("texts/later.txt", "later");
  {
    ResourceProbeScope scope;
    ASSERT_TRUE(Resources::Load<TextAsset>("texts/later"));
    EXPECT_EQ(Resources::Load<TextAsset>("texts/later")->text(), "later");
    EXPECT_EQ(Resources::Load<TextAsset>("texts/late")->text(), "late");
  }
  EXPECT_TRUE(ResourceFileExists((root_ / "texts/later.txt").string()));
}

// Every change behind the engine's back between two loads shows at the next one, whatever the
// folder's times say.
TEST_F(ResourcesTest, KeptListingsOfSettledFoldersSeeEveryChange) {
  namespace fs = std::filesystem;
  const auto settled = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* name;
    void (*change)(const fs::path& folder, fs::file_time_type settled);
    const char* asked;
    bool exists;
  };
  const Case cases[] = {
      {"added", [](const fs::path& f, fs::file_time_type) { std::ofstream(f / "b.txt") << "b"; },
       "b.txt", true},
      {"removed", [](const fs::path& f, fs::file_time_type) { fs::remove(f / "a.txt"); }, "a.txt",
       false},
      {"renamed", [](const fs::path& f, fs::file_time_type) { fs::rename(f / "a.txt", f / "c.txt"); },
       "c.txt", true},
      // The folder's time set back after the change: its status change time still moves.
      {"added, time set back",
       [](const fs::path& f, fs::file_time_type t) {
         std::ofstream(f / "b.txt") << "b";
         fs::last_write_time(f, t);
       },
       "b.txt", true},
      // Another folder at the same path, with the same time.
      {"replaced",
       [](const fs::path& f, fs::file_time_type t) {
         fs::rename(f, f.string() + ".old");
         fs::create_directories(f);
         std::ofstream(f / "d.txt") << "d";
         fs::last_write_time(f, t);
       },
       "d.txt", true},
  };
  int i = 0;
  for (const Case& c : cases) {
    const fs::path folder = root_ / ("settled" + std::to_string(i++));
    Write(folder.filename().string() + "/a.txt", "a");
    fs::last_write_time(folder, settled);
    {
      ResourceProbeScope scope;
      EXPECT_TRUE(ResourceFileExists((folder / "a.txt").string())) << c.name;
    }
    c.change(folder, settled);
    ResourceProbeScope scope;
    EXPECT_EQ(ResourceFileExists((folder / c.asked).string()), c.exists) << c.name;
  }
}

// Files of a listed folder are opened from the folder held since its listing: what is read must
// still be the file at the path, and a file gone or changed since the listing fails cleanly.
TEST_F(ResourcesTest, ListedFoldersReadTheFilesAtThePath) {
  namespace fs = std::filesystem;
  const auto settled = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto load = [&](const char* path) {
    Resources::ResetForTests();
    Resources::SetRoot(root_.string());
    auto text = Resources::Load<TextAsset>(path);
    return text ? text->text() : std::string("(none)");
  };
  // Another folder at the same path with the same times, the one held untouched (its parent
  // moved away): the next scope reads the new one.
  Write("outer/kept/a.txt", "old");
  fs::last_write_time(root_ / "outer/kept", settled);
  {
    ResourceProbeScope scope;
    EXPECT_EQ(load("outer/kept/a"), "old");
  }
  fs::rename(root_ / "outer", root_ / "outer.old");
  Write("outer/kept/a.txt", "new");
  fs::last_write_time(root_ / "outer/kept", settled);
  {
    ResourceProbeScope scope;
    EXPECT_EQ(load("outer/kept/a"), "new");
  }
  // Inside one scope: removed after the listing, or turned into a folder.
  Write("gone/a.txt", "a");
  Write("gone/b.txt", "b");
  {
    ResourceProbeScope scope;
    EXPECT_TRUE(ResourceFileExists((root_ / "gone/a.txt").string()));
    fs::remove(root_ / "gone/a.txt");
    fs::remove(root_ / "gone/b.txt");
    fs::create_directories(root_ / "gone/b.txt");
    Write("gone/b.xml", "b xml");
    EXPECT_EQ(load("gone/a"), "(none)");
    EXPECT_NE(load("gone/b"), "b");
  }
  // The next scope sees the folder as it is now.
  ResourceProbeScope scope;
  EXPECT_EQ(load("gone/a"), "(none)");
  EXPECT_EQ(load("gone/b"), "b xml");
}

size_t OpenDescriptors() {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    static_cast<void>(entry);
    ++n;
  }
  return n;
}

// The folders held open for their listings are few at a time and closed when their listings end:
// with the outermost scope, by Forget, and with the thread whose scopes listed them.
TEST_F(ResourcesTest, HeldFoldersAreFewAndClosedWithTheirListings) {
  namespace fs = std::filesystem;
  constexpr int kFolders = 48;
  for (int i = 0; i < kFolders; ++i) {
    Write("held/f" + std::to_string(i) + "/a.txt", std::to_string(i));
  }
  ResourceProbeScope::Forget();
  const size_t base = OpenDescriptors();
  for (const bool settled : {false, true}) {
    if (settled) {
      for (int i = 0; i < kFolders; ++i) {
        fs::last_write_time(root_ / ("held/f" + std::to_string(i)),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
      }
    }
    {
      ResourceProbeScope scope;
      Resources::ResetForTests();
      Resources::SetRoot(root_.string());
      for (int i = 0; i < kFolders; ++i) {
        const std::string path = "held/f" + std::to_string(i) + "/a";
        auto text = Resources::Load<TextAsset>(path);
        ASSERT_TRUE(text) << path;
        EXPECT_EQ(text->text(), std::to_string(i)) << path;
      }
      EXPECT_LT(OpenDescriptors() - base, static_cast<size_t>(kFolders)) << settled;
    }
    // Settled or not, no listing outlives the load: outside it anything may change a folder.
    EXPECT_EQ(OpenDescriptors(), base) << settled;
  }
  ResourceProbeScope::Forget();
  EXPECT_EQ(OpenDescriptors(), base);

  std::thread other([&] {
    ResourceProbeScope scope;
    EXPECT_TRUE(ResourceFileExists((root_ / "held/f0/a.txt").string()));
  });
  other.join();
  EXPECT_EQ(OpenDescriptors(), base);
}

// A listing longer than one read of the folder, and a folder of one short name asked again
// after more folders were listed: the kept answers must stay those of the files.
TEST_F(ResourcesTest, KeptListingsHoldLongAndShortFolders) {
  for (int i = 0; i < 700; ++i) {
    Write("many/a_rather_long_file_name_number_" + std::to_string(i) + ".txt", "x");
  }
  Write("one/a.txt", "a");
  for (const char* folder : {"f1", "f2", "f3", "f4", "f5"}) Write(std::string(folder) + "/b.txt", "b");
  ResourceProbeScope scope;
  EXPECT_TRUE(ResourceFileExists((root_ / "one/a.txt").string()));
  for (const char* folder : {"f1", "f2", "f3", "f4", "f5"}) {
    EXPECT_TRUE(ResourceFileExists((root_ / folder / "b.txt").string())) << folder;
  }
  EXPECT_TRUE(ResourceFileExists((root_ / "one/a.txt").string()));
  EXPECT_FALSE(ResourceFileExists((root_ / "one/a.tx").string()));
  EXPECT_FALSE(ResourceFileExists((root_ / "one/b.txt").string()));
  for (int i : {0, 1, 349, 698, 699}) {
    const std::string name = "many/a_rather_long_file_name_number_" + std::to_string(i) + ".txt";
    EXPECT_TRUE(ResourceFileExists((root_ / name).string())) << name;
  }
  EXPECT_FALSE(
      ResourceFileExists((root_ / "many/a_rather_long_file_name_number_700.txt").string()));
}

// A listing answers every name it holds and none of the names one change away from them
// (a shorter or longer name, another last byte, another case), however many it holds.
TEST_F(ResourcesTest, ListingsAnswerEveryNameAndNoNeighbour) {
  for (int count : {1, 2, 9, 300}) {
    const std::string folder = "n" + std::to_string(count) + "/";
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.push_back(std::string(static_cast<size_t>(i % 23 + 1), 'k') + std::to_string(i) +
                      ".xml");
      Write(folder + names.back(), "x");
    }
    ResourceProbeScope scope;
    for (const std::string& name : names) {
      const std::string path = (root_ / folder).string() + name;
      EXPECT_TRUE(ResourceFileExists(path)) << name;
      std::string upper = name;
      upper.back() = 'L';
      for (const std::string& neighbour :
           {name.substr(0, name.size() - 1), name + "l", upper, name.substr(1)}) {
        EXPECT_FALSE(ResourceFileExists((root_ / folder).string() + neighbour)) << neighbour;
      }
    }
    EXPECT_EQ(Resources::Load<TextAsset>(folder + names.front().substr(0, names.front().size() - 4))
                  ->text(),
              "x");
  }
}

TEST_F(ResourcesTest, ImagesGiveATextureAndItsSprites) {
  auto texture = Resources::Load<Texture2D>("icons/sheet");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 128);
  EXPECT_EQ(texture->height(), 64);
  EXPECT_EQ(texture->name(), "sheet");

  auto sprites = Resources::LoadAll<Sprite>("icons/sheet");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "sword");
  EXPECT_EQ(sprites[1]->name(), "shield");
  EXPECT_EQ(sprites[1]->rect().width, 32.0f);
  EXPECT_EQ(sprites[1]->rect().height, 16.0f);
  EXPECT_EQ(sprites[1]->pivot(), Vector2(0, 8));
  EXPECT_EQ(sprites[0]->texture(), texture);
  EXPECT_EQ(Resources::Load<Sprite>("icons/sheet"), sprites[0]);

  auto plain = Resources::Load<Sprite>("icons/plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name(), "plain");
  EXPECT_EQ(plain->rect().width, 16.0f);
  EXPECT_EQ(plain->texture()->height(), 8);

  auto logo = Resources::Load<Texture2D>("icons/logo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->width(), 300);
  EXPECT_EQ(logo->height(), 200);

  auto made = Sprite::Create(logo, Rect(0, 0, 300, 200), Vector2(0.5f, 0.5f));
  EXPECT_LT(made->GetInstanceID(), 0);
  EXPECT_EQ(made->pivot(), Vector2(150, 100));
  EXPECT_FALSE(Sprite::Create(nullptr, Rect(), Vector2()));

  EXPECT_FALSE(Resources::Load<Texture2D>("broken/bad"));
  EXPECT_TRUE(log().Contains(LogType::Error, "bad descriptor"));
}

// A PNG carries its sheet's sprites and nine-slice borders in a tEXt chunk before the image
// data; a chunk list that does not parse leaves the one sprite over the picture.
TEST_F(ResourcesTest, PngsCarryTheirDescriptorInATextChunk) {
  auto chunk = [](const std::string& type, const std::string& data, size_t claimed) {
    std::string c;
    for (int shift : {24, 16, 8, 0}) c += static_cast<char>((claimed >> shift) & 0xff);
    return c + type + data + std::string(4, '\0');  // the reader does not check the CRC
  };
  const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) +
                             chunk("IHDR", std::string("\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 13), 13);
  const std::string text = std::string("riposte.descriptor") + '\0' +
                           R"({"pixelsPerUnit": 50, "sprites": [{"name": "frame", "x": 0, "y": 0,)"
                           R"( "width": 32, "height": 32, "border": [4, 5, 6, 7]}, {"name": "knob",)"
                           R"( "x": 32, "y": 0, "width": 32, "height": 32}]})";
  Write("sheets/hud.png", header + chunk("tEXt", text, text.size()) + chunk("IEND", "", 0));
  Write("sheets/late.png", header + chunk("IDAT", "", 0) + chunk("tEXt", text, text.size()));
  Write("sheets/cut.png", header + chunk("tEXt", text, text.size() + 1000));

  auto sprites = Resources::LoadAll<Sprite>("sheets/hud");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "frame");
  EXPECT_EQ(sprites[0]->border(), Vector4(4, 5, 6, 7));
  EXPECT_EQ(sprites[0]->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(sprites[1]->name(), "knob");
  EXPECT_EQ(sprites[1]->rect().x, 32.0f);
  EXPECT_EQ(sprites[1]->border(), Vector4(0, 0, 0, 0));
  ASSERT_TRUE(sprites[0]->texture());
  EXPECT_TRUE(sprites[0]->texture()->encodedImage());
  for (const char* plain : {"sheets/late", "sheets/cut"}) {
    auto one = Resources::LoadAll<Sprite>(plain);
    ASSERT_EQ(one.size(), 1u) << plain;
    EXPECT_EQ(one[0]->rect().width, 64.0f) << plain;
  }
}

TEST_F(ResourcesTest, AudioFontAndVideoDescriptors) {
  auto hit = Resources::Load<AudioClip>("audio/hit");
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->length(), 1.5f);
  EXPECT_EQ(hit->frequency(), 22050);
  EXPECT_EQ(hit->channels(), 2);
  auto beep = Resources::Load<AudioClip>("audio/beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->samples(), 4000);
  EXPECT_FLOAT_EQ(beep->length(), 0.5f);
  EXPECT_EQ(Resources::Load<Font>("fonts/main")->fontSize(), 24);
  auto intro = Resources::Load<VideoClip>("video/intro");
  ASSERT_TRUE(intro);
  EXPECT_DOUBLE_EQ(intro->length(), 12.5);
  EXPECT_EQ(intro->width(), 1280);
}

TEST_F(ResourcesTest, LoadAllWalksAFolderInPathOrder) {
  auto texts = Resources::LoadAll<TextAsset>("texts");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text(), "alpha");
  EXPECT_EQ(texts[1]->text(), "{\"b\":1}");
  EXPECT_EQ(texts[2]->text(), "no extension");
  EXPECT_EQ(Resources::LoadAll<Sprite>("icons").size(), 4u);  // logo, plain, two of the sheet
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("nothing").empty());
}

TEST_F(ResourcesTest, CodeRegisteredAssetsComeFirst) {
  auto made = Resources::RegisterNew<TextAsset>("texts/a", "registered", "a");
  EXPECT_GT(made->GetInstanceID(), 0);
  EXPECT_EQ(Resources::Load<TextAsset>("texts/a"), made);
  auto runtime = Object::New<Texture2D>("tex", 4, 4);
  Resources::Register("gen/tex", runtime);
  EXPECT_EQ(Resources::Load<Texture2D>("gen/tex"), runtime);
  EXPECT_EQ(Resources::LoadAll<Texture2D>("gen").size(), 1u);
  EXPECT_FALSE(Resources::Load<TextAsset>("gen/tex"));  // wrong type
}

TEST_F(ResourcesTest, UnloadAssetAndUnloadUnusedAssets) {
  auto config = Resources::Load<TextAsset>("data/config");
  const int first_id = config->GetInstanceID();
  Resources::UnloadAsset(config);
  EXPECT_FALSE(config);
  auto again = Resources::Load<TextAsset>("data/config");
  ASSERT_TRUE(again);
  EXPECT_NE(again->GetInstanceID(), first_id);

  const int dropped_id = Resources::Load<TextAsset>("texts/a")->GetInstanceID();
  auto sprite = Resources::Load<Sprite>("icons/plain");  // holds its texture too
  auto op = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone());
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(again);
  EXPECT_TRUE(sprite);
  EXPECT_TRUE(sprite->texture());
  EXPECT_NE(Resources::Load<TextAsset>("texts/a")->GetInstanceID(), dropped_id);

  auto go = GameObject::Create("go");
  Resources::UnloadAsset(go);
  EXPECT_TRUE(go);
  EXPECT_TRUE(log().Contains(LogType::Error, "UnloadAsset may only be used on individual assets"));
}

TEST_F(ResourcesTest, TheDefaultRootIsTheRepositoryAssets) {
  Resources::SetRoot("");
  EXPECT_TRUE(Resources::root().ends_with("assets")) << Resources::root();
}

}  // namespace
}  // namespace engine::testing
