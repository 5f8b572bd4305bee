// Asset bundles: our zip format, loading from file and memory, asset lookups, unloading.
#include "platform/engine/asset_bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/behaviour.h"
#include "platform/engine/prefabs.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Component with a visible number, which lets a test tell that a prefab's setup callback ran and
// that its result reaches an instantiated copy.
class Marker : public MonoBehaviour {
 public:
  int value = 0;
};

// Builds only the first 24 bytes of a PNG: the signature, the IHDR chunk's length and type, then
// width and height. There is no pixel data, which is enough for a texture to report its size.
std::string Png(int width, int height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because the text starts with zero bytes; without it the string
  // would end up empty.
  png += std::string("\0\0\0\x0dIHDR", 8);
  auto be = [&](int v) {
    // PNG stores integers with the highest byte first, so 300 becomes 00 00 01 2c.
    for (int shift : {24, 16, 8, 0}) png += static_cast<char>((v >> shift) & 0xff);
  };
  be(width);
  be(height);
  return png;
}

// The shared sample bundle: a text, a sprite sheet described in JSON, an image and a sound. The
// order of the AddFile calls is the order GetAllAssetNames reports.
AssetBundleBuilder Heroes() {
  AssetBundleBuilder b("heroes");
  b.AddFile("Intro", "intro.txt", "hello")
      .AddFile("Icons", "icons.image.json",
               R"({"width": 64, "height": 32, "sprites": [
                     {"name": "sword", "x": 0, "y": 0, "width": 32, "height": 32},
                     {"name": "shield", "x": 32, "y": 0, "width": 32, "height": 32}]})")
      .AddFile("Logo", "logo.png", Png(300, 200))
      .AddFile("Hit", "hit.audio.json", R"({"length": 2, "frequency": 8000, "channels": 1})")
      .SetMainAsset("Logo");
  return b;
}

class AssetBundleTest : public EngineTest {
 protected:
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto path = (tempDir() / name).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed to a loader.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(AssetBundleTest, FileAssetsByKindNameAndType) {
  auto bundle = AssetBundle::LoadFromMemory(Heroes().Build());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "heroes");
  EXPECT_GT(bundle->GetInstanceID(), 0);
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"Intro", "Icons", "Logo", "Hit"}));

  auto intro = bundle->LoadAsset<TextAsset>("intro");  // names ignore case
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->text(), "hello");
  EXPECT_GT(intro->GetInstanceID(), 0);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("Intro"), intro);             // made once
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/intro.txt"), intro);  // by its file
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("intro.txt"), intro);
  EXPECT_FALSE(bundle->LoadAsset<Texture2D>("Intro"));  // wrong type
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("missing"));
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>(""));

  // The sheet yields its sprites in descriptor order. They share the one texture that loads under
  // the same name, and asking for a single Sprite gives the first of them.
  auto sheet = bundle->LoadAssetWithSubAssets<Sprite>("Icons");
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->name(), "sword");
  EXPECT_EQ(sheet[1]->texture(), bundle->LoadAsset<Texture2D>("Icons"));
  EXPECT_EQ(bundle->LoadAsset<Sprite>("Icons"), sheet[0]);

  auto logo = RefCast<Texture2D>(bundle->mainAsset());
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->width(), 300);
  EXPECT_EQ(logo->height(), 200);
  EXPECT_FLOAT_EQ(bundle->LoadAsset<AudioClip>("Hit")->length(), 2.0f);

  // Textures: the sheet's and the logo's; sprites: two of the sheet and one over the logo.
  EXPECT_EQ(bundle->LoadAllAssets<Texture2D>().size(), 2u);
  EXPECT_EQ(bundle->LoadAllAssets<Sprite>().size(), 3u);
}

TEST_F(AssetBundleTest, PrefabAssetsAnswerTheTemplate) {
  // The bundle stores only the prefab's path, so the prefab must be registered under that path for
  // the asset to resolve.
  Prefabs::Register("bundles/arena", "Arena",
                    [](GameObject& root) { root.AddComponent<Marker>()->value = 7; });
  AssetBundleBuilder b("arena");
  b.AddPrefab("Arena", "bundles/arena").SetMainAsset("Arena");
  auto bundle = AssetBundle::LoadFromMemory(b.Build());
  ASSERT_TRUE(bundle);
  auto go = RefCast<GameObject>(bundle->mainAsset());
  ASSERT_TRUE(go);
  EXPECT_EQ(go->name(), "Arena");
  // Asking for a component type finds the component on the prefab's root object.
  EXPECT_EQ(bundle->LoadAsset<Marker>("arena")->value, 7);
  auto copy = Object::Instantiate(go);
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
}

TEST_F(AssetBundleTest, UnloadWithOrWithoutItsObjects) {
  auto bytes = Heroes().Build();
  auto bundle = AssetBundle::LoadFromMemory(bytes);
  auto intro = bundle->LoadAsset<TextAsset>("Intro");
  bundle->Unload(false);
  // Unloading makes the bundle handle test false even though the assets made from it live on.
  EXPECT_FALSE(bundle);
  EXPECT_TRUE(intro);  // objects stay
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  // The same bytes can be loaded again because the first bundle is gone; while it was loaded they
  // would be refused.
  auto again = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(again);
  auto sprites = again->LoadAssetWithSubAssets<Sprite>("Icons");
  auto texture = again->LoadAsset<Texture2D>("Icons");
  again->Unload(true);
  EXPECT_FALSE(again);
  // With true, the objects this bundle made are destroyed as well, and handles to them test false.
  EXPECT_FALSE(texture);
  for (const auto& s : sprites) EXPECT_FALSE(s);
  EXPECT_TRUE(intro);  // made by the earlier bundle object
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(AssetBundleTest, RefusedLoadsLogTheEngineError) {
  auto bytes = Heroes().Build();
  auto path = WriteFile("heroes.bundle", bytes);

  EXPECT_FALSE(AssetBundle::LoadFromFile((tempDir() / "none.bundle").string()));
  EXPECT_TRUE(log().Contains(LogType::Error, "Unable to open archive file"));

  EXPECT_FALSE(AssetBundle::LoadFromFile(WriteFile("junk.bundle", {1, 2, 3, 4})));
  EXPECT_TRUE(log().Contains(LogType::Error, "Failed to read data for the AssetBundle"));

  // The second argument is the expected CRC. The file itself is good, as the load without it below
  // shows.
  EXPECT_FALSE(AssetBundle::LoadFromFile(path, 12345));
  EXPECT_TRUE(log().Contains(LogType::Error, "CRC Mismatch"));

  auto first = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(first);
  // Cleared so that the next check can only match a message from the load that follows.
  log().Clear();
  EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
  EXPECT_TRUE(log().Contains(LogType::Error, "another AssetBundle with the same files"));
  first->Unload(true);
  // Unloading the first bundle lifts the refusal for its files.
  EXPECT_TRUE(AssetBundle::LoadFromFile(path));
}

// The bytes of `bytes` with the sizes the zip headers declare for `entry` replaced.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> bytes, std::string_view entry,
                                           std::uint32_t size) {
  // Writes the size with its lowest byte first, as zip headers do, so 0xFFFFFFF0 becomes f0 ff ff
  // ff.
  auto put = [&](size_t at) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
  };
  const std::string local("PK\x03\x04", 4), central("PK\x01\x02", 4);
  // A central directory header has 46 fixed bytes before the entry name. Stopping while that much
  // is left keeps substr(46) and the four written bytes inside the buffer.
  for (size_t i = 0; i + 46 < bytes.size(); ++i) {
    const std::string_view at(reinterpret_cast<const char*>(bytes.data()) + i, bytes.size() - i);
    // A local header holds the uncompressed size at offset 22 and the name at 30; a central one
    // holds them at 24 and 46. Both are patched so the two records agree with each other.
    if (at.starts_with(local) && at.substr(30).starts_with(entry)) put(i + 22);
    if (at.starts_with(central) && at.substr(46).starts_with(entry)) put(i + 24);
  }
  return bytes;
}

TEST_F(AssetBundleTest, DamagedBundlesAreRefusedBeforeTheyAllocate) {
  AssetBundleBuilder b("liar");
  // The text is 5 bytes long, so the declared size of 6 used below is one more than the entry
  // holds.
  b.AddFile("Intro", "intro.txt", "hello");
  const auto good = b.Build();
  ASSERT_TRUE(AssetBundle::LoadFromMemory(good));
  // Without this the damaged copies could be refused as duplicates of the loaded bundle instead of
  // for their sizes.
  AssetBundle::UnloadAllAssetBundles(true);
  // An entry that declares 4 GB: refused on the declaration, nothing of that size is made.
  EXPECT_FALSE(AssetBundle::LoadFromMemory(WithDeclaredSize(good, "assets/intro.txt", 0xFFFFFFF0u)));
  EXPECT_TRUE(log().Contains(LogType::Error, "larger than the bundle may hold"));
  // An entry that declares more than it holds.
  EXPECT_FALSE(AssetBundle::LoadFromMemory(WithDeclaredSize(good, "assets/intro.txt", 6)));

  // Descriptors whose sizes are no whole number in range make no asset.
  AssetBundleBuilder odd("odd");
  // One fault per descriptor: no channels, a frequency beyond any integer type, a width above the
  // 32-bit range, a fractional height and a video length of zero.
  odd.AddFile("Mute", "mute.audio.json", R"({"length": 1, "channels": 0})")
      .AddFile("Loud", "loud.audio.json", R"({"length": 1, "frequency": 1e300})")
      .AddFile("Wide", "wide.image.json", R"({"width": 3e10, "height": 2})")
      .AddFile("Half", "half.image.json", R"({"width": 2, "height": 0.5})")
      .AddFile("Still", "still.video.json", R"({"length": 0})");
  // The bundle itself loads; a bad descriptor only costs its own asset, at the time it is asked
  // for.
  auto bundle = AssetBundle::LoadFromMemory(odd.Build());
  ASSERT_TRUE(bundle);
  for (const char* name : {"Mute", "Loud", "Wide", "Half", "Still"}) {
    // Asking for Object rules out a type mismatch as the reason for the null result.
    EXPECT_FALSE(bundle->LoadAsset<Object>(name)) << name;
  }
  EXPECT_TRUE(log().Contains(LogType::Error, "bad descriptor odd:assets/mute.audio.json"));

}

TEST_F(AssetBundleTest, LoadFromFileWithOffset) {
  auto bytes = Heroes().Build();
  std::vector<std::uint8_t> padded(10, 0xee);
  padded.insert(padded.end(), bytes.begin(), bytes.end());
  // The last argument skips the 10 padding bytes, so reading starts at the bundle proper.
  auto bundle = AssetBundle::LoadFromFile(WriteFile("padded.bundle", padded), 0, 10);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("Intro")->text(), "hello");
}

TEST_F(AssetBundleTest, BuildsAreReproducibleAndFoldersPack) {
  EXPECT_EQ(Heroes().Build(), Heroes().Build());

  auto folder = tempDir() / "src";
  std::filesystem::create_directories(folder / "files");
  std::ofstream(folder / "files" / "a.txt") << "alpha";
  // The folder's manifest lists each asset either with a file, relative to the folder, or with a
  // prefab path.
  std::ofstream(folder / "bundle.json") << R"({"version": 1, "name": "packed", "mainAsset": "A",
      "assets": [{"name": "A", "file": "files/a.txt"}, {"name": "P", "prefab": "x/y"}]})";
  auto bundle =
      AssetBundle::LoadFromMemory(AssetBundleBuilder::FromFolder(folder.string()).Build());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(RefCast<TextAsset>(bundle->mainAsset())->text(), "alpha");
  EXPECT_FALSE(bundle->LoadAsset<GameObject>("P"));  // no such prefab registered

  // Building from a missing folder throws, unlike the loading calls, which log an error and return
  // null.
  EXPECT_THROW(AssetBundleBuilder::FromFolder((tempDir() / "nowhere").string()),
               std::runtime_error);
}

TEST(Hash128Test, Md5TextForm) {
  EXPECT_EQ(Hash128::Compute(std::string_view("abc")).ToString(),
            "900150983cd24fb0d6963f7d28e17f72");
  // Parsing accepts upper-case digits, while ToString writes lower case.
  auto h = Hash128::Parse("900150983CD24FB0D6963F7D28E17F72");
  EXPECT_TRUE(h.isValid());
  EXPECT_EQ(h, Hash128::Compute(std::string_view("abc")));
  // Text that is empty, one digit short or holds a non-hex character gives an invalid hash and no
  // exception.
  for (std::string_view bad :
       {"", "900150983cd24fb0d6963f7d28e17f7", "z00150983cd24fb0d6963f7d28e17f72"})
    EXPECT_FALSE(Hash128::Parse(bad).isValid()) << bad;
}

}  // namespace
}  // namespace engine::testing
