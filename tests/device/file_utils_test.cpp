/*
 * Tests the file helpers against a real temporary folder: whole-file reads and writes, streams,
 * moving, copying, deleting, listing and path handling. Much of it pins how failure is reported,
 * because the helpers differ: some throw a file error, some return false or an empty optional, and
 * some catch the error and log it. Streams hold a lock while they are open, with several readers
 * or one writer per file, and the other helpers respect it. Tests therefore close or scope a
 * stream before they expect the file to be free.
 */
#include "device/file_utils.h"
#include "device/file_utils_json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "device/temp_dir.h"
#include "support/failing_writes.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using testing::TempDir;

// Reading decodes the text and strips a byte-order mark, so tests that care about the exact bytes
// use the length or the byte reader instead.
std::string Read(const std::string& path) {
  return FileUtils::ReadAllText(path);
}

// Turns a thrown file error into a comparable code. No error gives the zero code, so a test for
// "not equal to zero" accepts any file error; exceptions of other types pass through and fail the
// test.
std::errc CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& e) {
    return static_cast<std::errc>(e.code().value());
  }
  return std::errc{};
}

TEST(FileUtilsTest, ExistsOnlyForRegularFiles) {
  TempDir dir;
  std::string file = dir.Write("a.txt", "x");
  fs::create_directory(dir / "sub");
  EXPECT_TRUE(FileUtils::Exists(file));
  // The explicit length keeps the zero byte inside the last path; without it the string would end
  // after "a".
  for (std::string path : {dir / "sub", dir / "missing.txt", std::string(), std::string("   "),
                           std::string("a\0b", 3)}) {
    EXPECT_FALSE(FileUtils::Exists(path)) << path;
  }
}

TEST(FileUtilsTest, EnsureDirectory) {
  TempDir dir;
  // The result tells whether a folder was created, so an existing one gives false and is not an
  // error.
  EXPECT_FALSE(FileUtils::EnsureDirectory(dir.path()));
  EXPECT_TRUE(FileUtils::EnsureDirectory(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_FALSE(FileUtils::EnsureDirectory(dir / "a/b/c"));
  std::string file = dir.Write("f", "x");
  // A regular file in the folder's place is an error, unlike an existing folder.
  EXPECT_NE(CodeOf([&] { FileUtils::EnsureDirectory(file); }), std::errc{});
  EXPECT_EQ(CodeOf([&] { FileUtils::EnsureDirectory(""); }), std::errc::invalid_argument);
}

TEST(FileUtilsTest, SaveTextAppendsCreatesOrReplaces) {
  TempDir dir;
  std::string path = dir / "new/folder/t.txt";
  FileUtils::SaveText(path, "one", false);  // missing: created, folder too
  EXPECT_EQ(Read(path), "one");
  // Passing false appends to an existing file; the default used further down replaces it.
  FileUtils::SaveText(path, "two", false);
  EXPECT_EQ(Read(path), "onetwo");
  FileUtils::SaveText(path, "three");
  EXPECT_EQ(Read(path), "three");
  EXPECT_EQ(FileUtils::GetLength(path), 5);  // no byte-order mark
}

TEST(FileUtilsTest, WholeFileErrorsReachTheCaller) {
  TempDir dir;
  EXPECT_EQ(CodeOf([&] { FileUtils::ReadAllBytes(dir / "missing"); }),
            std::errc::no_such_file_or_directory);
  // This writer does not create missing folders, while the saving helper does.
  EXPECT_EQ(CodeOf([&] { FileUtils::WriteAllText(dir / "no/such/dir.txt", "x"); }),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(CodeOf([&] { FileUtils::GetLength(dir / "missing"); }),
            std::errc::no_such_file_or_directory);
  // The optional readers treat a missing file as a normal outcome and return no value, where the
  // plain readers throw.
  EXPECT_FALSE(FileUtils::ReadAllTextIfExists(dir / "missing").has_value());
  EXPECT_FALSE(FileUtils::ReadAllBytesIfExists(dir / "missing").has_value());
  EXPECT_FALSE(FileUtils::ReadAllLinesIfExists(dir / "missing").has_value());
}

TEST(FileUtilsTest, TextReadersHonourByteOrderMarks) {
  TempDir dir;
  std::string path = dir / "t.txt";
  FileUtils::WriteAllBytes(path, std::string_view("\xEF\xBB\xBFh\xC3\xA9", 6));
  EXPECT_EQ(Read(path), "h\xC3\xA9");
  // This text is little-endian UTF-16. Its last two units, 0xD83D and 0xDE00, form a surrogate
  // pair for one character, U+1F600, which takes four bytes in UTF-8.
  FileUtils::WriteAllBytes(path, Bytes{0xFF, 0xFE, 'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE});
  EXPECT_EQ(Read(path), "h\xC3\xA9\xF0\x9F\x98\x80");
  // The same mark with its bytes swapped selects big-endian order.
  FileUtils::WriteAllBytes(path, Bytes{0xFE, 0xFF, 0, 'o', 0, 'k'});
  EXPECT_EQ(Read(path), "ok");
  // UTF-32 marks begin like the UTF-16 ones: the longer mark wins.
  FileUtils::WriteAllBytes(path, Bytes{0xFF, 0xFE, 0, 0, 'o', 0, 0, 0, 'k', 0, 0, 0});
  EXPECT_EQ(Read(path), "ok");
  FileUtils::WriteAllBytes(path, Bytes{0, 0, 0xFE, 0xFF, 0, 0, 0, 'o', 0, 0, 0, 'k'});
  EXPECT_EQ(Read(path), "ok");

  // All three line endings count, and a carriage return followed by a line feed is one ending, not
  // two. The doubled line feed gives the empty line, while the final one adds no sixth entry.
  FileUtils::WriteAllText(path, "a\r\nb\rc\n\nd\n");
  EXPECT_EQ(*FileUtils::ReadAllLinesIfExists(path),
            (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST(FileUtilsTest, ReadToEndReadsWhatIsLeft) {
  std::istringstream empty;
  EXPECT_TRUE(FileUtils::ReadToEnd(empty).empty());
  std::string text(1300, 'q');
  text[0] = 'a';
  std::istringstream in(text);
  in.get();  // not rewound: the first byte stays consumed
  EXPECT_EQ(FileUtils::ReadToEnd(in).size(), 1299u);
}

TEST(FileUtilsTest, DeleteIsSilentForMissingAndLockedFiles) {
  TempDir dir;
  LogCapture log;
  EXPECT_FALSE(FileUtils::Delete(dir / "missing"));
  std::string path = dir.Write("held.txt", "x");
  {
    // POSIX lets an open file be unlinked, so the refusal below comes from the helper's own lock
    // check and not from the system.
    auto held = FileUtils::OpenStream(path, FileMode::Open, FileAccess::Write);
    EXPECT_TRUE(FileUtils::IsLocked(path));
    EXPECT_FALSE(FileUtils::Delete(path));
    EXPECT_TRUE(FileUtils::Exists(path));
  }
  // The stream was destroyed at the end of the block, which released its lock.
  EXPECT_FALSE(FileUtils::IsLocked(path));
  EXPECT_TRUE(FileUtils::Delete(path));
  EXPECT_FALSE(FileUtils::Exists(path));
  EXPECT_EQ(log.size(), 0u);
}

TEST(FileUtilsTest, IsLocked) {
  TempDir dir;
  std::string path = dir.Write("f.txt", "x");
  EXPECT_FALSE(FileUtils::IsLocked(path));
  // A missing file in an existing folder is not locked, because nothing holds it.
  EXPECT_FALSE(FileUtils::IsLocked(dir / "missing.txt"));
  EXPECT_TRUE(FileUtils::IsLocked(dir / "no/dir/f.txt"));  // a missing folder is an I/O failure
  {
    auto reader = FileUtils::OpenStream(path, FileMode::Open, FileAccess::Read);
    EXPECT_FALSE(FileUtils::IsLocked(path));  // readers share
    EXPECT_EQ(CodeOf([&] { FileUtils::OpenStream(path, FileMode::Open, FileAccess::Write); }),
              std::errc::device_or_resource_busy);
  }
  // An appending stream is a writer, so it shuts out readers as well as other writers, including
  // whole-file reads.
  auto writer = FileUtils::OpenForAppend(path);
  EXPECT_EQ(CodeOf([&] { FileUtils::OpenStream(path, FileMode::Open, FileAccess::Read); }),
            std::errc::device_or_resource_busy);
  EXPECT_EQ(CodeOf([&] { FileUtils::ReadAllBytes(path); }), std::errc::device_or_resource_busy);
}

// The optional readers open once: only regular files give content, a pipe is never waited on,
// and the locks of this process still hold under any spelling of the path.
TEST(FileUtilsTest, OptionalReadersTakeRegularFilesAndKeepTheLocks) {
  TempDir dir;
  fs::create_directory(dir / "sub");
  const std::string pipe = dir / "pipe";
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that does not
  // guard against this would hang the test here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {dir / "sub", pipe, dir / "missing", dir / "sub/../missing",
                                  std::string("   "), std::string("a\0b", 3)}) {
    EXPECT_FALSE(FileUtils::ReadAllTextIfExists(path).has_value()) << path;
    EXPECT_FALSE(FileUtils::ReadAllBytesIfExists(path).has_value()) << path;
  }
  // An empty file yields an empty string, which is different from no value.
  EXPECT_EQ(FileUtils::ReadAllTextIfExists(dir.Write("empty.txt", "")), std::string());
  std::string large(20000, 'x');  // several read chunks
  // A distinct last character shows that the final chunk arrives, and in its place.
  large[19999] = 'z';
  const std::string big = dir.Write("big.txt", large);
  EXPECT_EQ(FileUtils::ReadAllTextIfExists(big), large);
  EXPECT_EQ(FileUtils::ReadAllBytesIfExists(big)->size(), large.size());
  EXPECT_EQ(Read(big), large);
  FileUtils::WriteAllBytes(dir / "bom.txt", Bytes{0xFE, 0xFF, 0, 'o', 0, 'k'});
  EXPECT_EQ(FileUtils::ReadAllTextIfExists(dir / "bom.txt"), "ok");

  const std::string held = dir.Write("held.txt", "x");
  auto writer = FileUtils::OpenForAppend(held);
  EXPECT_EQ(Read(big), large);  // another file stays readable while one is held
  for (const std::string& path : {held, dir / "sub/../held.txt"}) {
    // A held file exists, so even the optional reader throws; returning no value would make
    // callers believe that the file is missing.
    EXPECT_EQ(CodeOf([&] { FileUtils::ReadAllTextIfExists(path); }),
              std::errc::device_or_resource_busy) << path;
    EXPECT_EQ(CodeOf([&] { FileUtils::ReadAllText(path); }), std::errc::device_or_resource_busy)
        << path;
  }
}

// A source that cannot be taken (missing, a folder or locked) gives false, while trouble at the
// target throws. In both cases the files stay as they were.
TEST(FileUtilsTest, MoveReplacesTheTarget) {
  TempDir dir;
  std::string source = dir.Write("s.txt", "source");
  std::string target = dir.Write("t.txt", "target");
  EXPECT_TRUE(FileUtils::Move(source, target));
  EXPECT_FALSE(FileUtils::Exists(source));
  EXPECT_EQ(Read(target), "source");

  EXPECT_FALSE(FileUtils::Move(dir / "missing", target));
  EXPECT_EQ(Read(target), "source");
  EXPECT_FALSE(FileUtils::Move(dir.path(), target));  // a directory is not a source

  std::string other = dir.Write("o.txt", "other");
  EXPECT_EQ(CodeOf([&] { FileUtils::Move(other, dir / "no/dir/o.txt"); }),
            std::errc::no_such_file_or_directory);
  {
    // Each stream lives in its own block, so the source is free again when the locked target is
    // tried.
    auto held = FileUtils::OpenStream(other, FileMode::Open, FileAccess::Write);
    EXPECT_FALSE(FileUtils::Move(other, target));  // locked source
  }
  {
    auto held = FileUtils::OpenStream(target, FileMode::Open, FileAccess::Write);
    EXPECT_NE(CodeOf([&] { FileUtils::Move(other, target); }), std::errc{});  // locked target
  }
  EXPECT_EQ(Read(target), "source");
  EXPECT_EQ(Read(other), "other");
}

TEST(FileUtilsTest, TryMoveCreatesTheFolderAndCatches) {
  TempDir dir;
  std::string source = dir.Write("s.txt", "x");
  LogCapture log;
  // Unlike the plain move, this one makes the target's folders first, and it logs the source path
  // when it succeeds.
  EXPECT_TRUE(FileUtils::TryMove(source, dir / "deep/er/t.txt"));
  EXPECT_EQ(Read(dir / "deep/er/t.txt"), "x");
  EXPECT_TRUE(log.Contains(LogType::Log, source));
  log.Clear();
  EXPECT_FALSE(FileUtils::TryMove(dir / "missing", dir / "t2.txt"));
  // The failure comes back as false plus one logged exception; nothing is thrown.
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST(FileUtilsTest, CopyAndTryCopy) {
  TempDir dir;
  std::string source = dir.Write("s.txt", "new");
  std::string target = dir.Write("t.txt", "old");
  EXPECT_FALSE(FileUtils::Copy(dir / "missing", target, true));
  // An existing target without permission to overwrite is an error, while a missing source only
  // gives false.
  EXPECT_NE(CodeOf([&] { FileUtils::Copy(source, target, false); }), std::errc{});
  EXPECT_EQ(Read(target), "old");
  EXPECT_TRUE(FileUtils::Copy(source, target, true));
  EXPECT_EQ(Read(target), "new");
  // Copying creates the target's folder, which the plain move does not.
  EXPECT_TRUE(FileUtils::Copy(source, dir / "made/here.txt", false));
  EXPECT_EQ(Read(dir / "made/here.txt"), "new");

  LogCapture log;
  // By default this does not overwrite, and the target exists, so the copy fails and is logged.
  EXPECT_FALSE(FileUtils::TryCopy(source, target));
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST(FileUtilsTest, ClearDirectoryKeepsTheFolderAndLockedFiles) {
  TempDir dir;
  // Clearing a missing folder does nothing; in particular, it does not create the folder.
  FileUtils::ClearDirectory(dir / "missing");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  std::string root = dir / "c";
  dir.Write("c/a.txt", "a");
  std::string held_path = dir.Write("c/held.txt", "h");
  dir.Write("c/sub/deep/x.txt", "x");
  // The lock must last through the clearing and the listing, so this stream stays open until the
  // test ends.
  auto held = FileUtils::OpenStream(held_path, FileMode::Open, FileAccess::Write);
  FileUtils::ClearDirectory(root);
  EXPECT_EQ(FileUtils::ListFiles(root), std::vector<std::string>{held_path});
  EXPECT_TRUE(FileUtils::ListDirectories(root).empty());
  EXPECT_TRUE(fs::is_directory(root));
}

TEST(FileUtilsTest, DeleteAndRecreateDirectory) {
  TempDir dir;
  dir.Write("d/x.txt", "x");
  LogCapture log;
  // Without the recursive flag a folder that has content is left alone.
  FileUtils::DeleteDirectory(dir / "d", false);  // not empty: logged, kept
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_TRUE(fs::exists(dir / "d/x.txt"));
  FileUtils::DeleteDirectory(dir / "missing", true);
  // Recreating removes the old content, nested files included, and leaves an empty folder.
  EXPECT_TRUE(FileUtils::RecreateDirectory(dir / "d"));
  EXPECT_TRUE(fs::is_directory(dir / "d"));
  EXPECT_FALSE(fs::exists(dir / "d/x.txt"));
}

TEST(FileUtilsTest, ListingsSeparateFilesFromDirectories) {
  TempDir dir;
  // Files are written out of order so that the sorted listings below prove something.
  dir.Write("b.xml", "");
  dir.Write("a.xml", "");
  dir.Write("c.txt", "");
  dir.Write("z/inner.xml", "");
  fs::create_directory(dir / "y");
  EXPECT_EQ(FileUtils::ListFiles(dir.path()),
            (std::vector<std::string>{dir / "a.xml", dir / "b.xml", dir / "c.txt"}));
  // The trailing slash must not be doubled in the returned paths.
  EXPECT_EQ(FileUtils::ListDirectories(dir.path() + "/"),
            (std::vector<std::string>{dir / "y", dir / "z"}));
  EXPECT_EQ(FileUtils::ListFilesMatching(dir.path(), "*.xml"),
            (std::vector<std::string>{dir / "a.xml", dir / "b.xml"}));
  // The question mark stands for exactly one character and the star for any run, so only c.txt
  // fits. The file inside z is not found by the earlier pattern either, as the search does not
  // descend.
  EXPECT_EQ(FileUtils::ListFilesMatching(dir.path(), "?.t*"),
            (std::vector<std::string>{dir / "c.txt"}));
  EXPECT_EQ(CodeOf([&] { FileUtils::ListFiles(dir / "missing"); }),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(FileUtils::NormalizePath("a\\b\\c.txt"), "a/b/c.txt");
  EXPECT_EQ(FileUtils::NormalizePath("a/b"), "a/b");
}

TEST(FileUtilsTest, AncestorsOfAPath) {
  // Level 0 is the direct parent and each further level goes one up. For a/b/c.txt, level 0 gives
  // a/b and level 1 gives a; level 2 has no separator left to cut at, so there is no value. Both
  // slash styles separate, and the returned path keeps them as written.
  struct Case {
    const char* path;
    int level;
    std::optional<std::string> ancestor_path;
    std::optional<std::string> ancestor_name;
  };
  const Case cases[] = {
      {"a/b/c.txt", 0, "a/b", "b"},
      {"a/b/c.txt", 1, "a", "a"},
      {"a/b/c.txt", 2, std::nullopt, std::nullopt},
      {"a\\b/c.txt", 0, "a\\b", "b"},
      {"c.txt", 0, std::nullopt, std::nullopt},
      {"/x/y", 1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUtils::GetAncestorPath(c.path, c.level), c.ancestor_path) << c.path << c.level;
    EXPECT_EQ(FileUtils::GetAncestorName(c.path, c.level), c.ancestor_name) << c.path << c.level;
  }
}

TEST(FileUtilsTest, CreateParentDirectories) {
  TempDir dir;
  std::string base = fs::relative(dir.path()).string();  // relative: a leading '/' fails
  // Each separator ends a prefix that is created as it stands: first p, then p/q, then p/q\r. The
  // part after the last separator is taken as a file name and is not created.
  FileUtils::CreateParentDirectories(base + "/p/q\\r/file.txt");
  EXPECT_TRUE(fs::is_directory(dir / "p/q\\r"));  // '\\' is a separator here, a name on Linux
  EXPECT_TRUE(fs::is_directory(dir / "p/q"));
  EXPECT_FALSE(fs::exists(dir / "p/q\\r/file.txt"));
  EXPECT_EQ(CodeOf([&] { FileUtils::CreateParentDirectories("/tmp/x"); }),
            std::errc::invalid_argument);
}

TEST(FileUtilsTest, TextWriterMarksOnlyTheStartOfAFile) {
  TempDir dir;
  std::string path = dir / "w/log.txt";
  FileUtils::UseTextWriter(
      path, [](TextFileWriter& w) { w.WriteLine("one"); }, false);
  FileUtils::UseTextWriter(
      path, [](TextFileWriter& w) { w.Write("two"); }, true);
  // Three bytes of byte-order mark, four for "one" with its line feed and three for "two" make 10;
  // a second mark from the append would make 13.
  EXPECT_EQ(FileUtils::ReadAllBytes(path).size(), 3u + 4u + 3u);
  EXPECT_EQ(Read(path), "one\ntwo");

  // A failing callback still closes the writer, and its text so far is written.
  EXPECT_THROW(FileUtils::UseTextWriter(
                   path,
                   [](TextFileWriter& w) {
                     w.Write("partial");
                     throw std::runtime_error("boom");
                   },
                   false),
               std::runtime_error);
  // The callback ran in replace mode, so the earlier text is gone and only what was written before
  // the throw remains.
  EXPECT_EQ(Read(path), "partial");
  EXPECT_FALSE(FileUtils::IsLocked(path));
}

TEST(FileUtilsTest, StreamsReadWriteAndSeek) {
  TempDir dir;
  std::string path = dir / "s/data.bin";
  EXPECT_EQ(CodeOf([&] { FileUtils::OpenStream(path, FileMode::Open, FileAccess::Read); }),
            std::errc::no_such_file_or_directory);
  // Creating a file needs write access, so this combination is refused as a bad argument.
  EXPECT_EQ(CodeOf([&] { FileUtils::OpenStream(path, FileMode::Create, FileAccess::Read); }),
            std::errc::invalid_argument);
  FileUtils::UseStream(
      path,
      [](FileStream& s) {
        std::string big(10000, 'x');
        s.write(big.data(), static_cast<std::streamsize>(big.size()));
        // The length includes what was just written, with no flush by the caller.
        EXPECT_EQ(s.Length(), 10000);
        s.seekp(2);
        s.write("AB", 2);
        s.seekg(0);
        char head[4];
        s.read(head, 4);
        EXPECT_EQ(std::string(head, 4), "xxAB");
        // The read stopped at offset 4, so these two bytes land at 4 and 5 and give xxABCD. They
        // overwrite in place, and the size stays 10000.
        s.write("CD", 2);  // writing after reading continues at the read position
      },
      FileMode::CreateNew, FileAccess::ReadWrite);
  std::string text = Read(path);
  EXPECT_EQ(text.substr(0, 6), "xxABCD");
  EXPECT_EQ(text.size(), 10000u);
  EXPECT_EQ(CodeOf([&] { FileUtils::OpenStream(path, FileMode::CreateNew, FileAccess::Write); }),
            std::errc::file_exists);

  auto append = FileUtils::OpenForAppend(path);
  *append << "end";
  // Closing ends the writer's lock; otherwise the read stream below could not be opened. The three
  // appended bytes make 10003.
  append->Close();
  EXPECT_EQ(FileUtils::GetLength(path), 10003);
  auto in = FileUtils::OpenStream(path, FileMode::Open, FileAccess::Read);
  EXPECT_EQ(FileUtils::ReadToEnd(*in).size(), 10003u);
}

struct Point {
  int x;
  int y;
};
// The JSON library finds this function by argument-dependent lookup, so it must stay in the same
// namespace as the type it converts.
void to_json(nlohmann::json& j, const Point& p) {
  j = {{"x", p.x}, {"y", p.y}};
}

TEST(FileUtilsTest, SaveJsonWritesOrLogs) {
  TempDir dir;
  FileUtils::SaveJson(dir / "j/p.json", Point{1, 2});
  EXPECT_EQ(Read(dir / "j/p.json"), R"({"x":1,"y":2})");
  FileUtils::SaveJson(dir / "j/p.json", Point{1, 2}, JsonFormatting::Indented);
  EXPECT_EQ(Read(dir / "j/p.json"), "{\n  \"x\": 1,\n  \"y\": 2\n}");

  LogCapture log;
  FileUtils::SaveJson(dir / "j", Point{1, 2});  // a folder: caught and logged
  // Saving JSON does not throw on a file error, so the log entry is the only sign that nothing was
  // saved.
  EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST(FileUtilsTest, SaveXmlCreatesTheFolder) {
  TempDir dir;
  pugi::xml_document doc;
  doc.append_child("root").append_attribute("a") = "1";
  FileUtils::SaveXml(doc, dir / "x/doc.xml");
  pugi::xml_document back;
  // Parsing the file again checks its content without depending on how the XML is laid out.
  ASSERT_TRUE(back.load_string(Read(dir / "x/doc.xml").c_str()));
  EXPECT_STREQ(back.child("root").attribute("a").value(), "1");
}

// Every whole-file write replaces the file atomically: a write that fails half-way leaves the
// old content and no temporary file behind.
TEST(FileUtilsTest, AFailedWholeFileWriteKeepsTheOldFile) {
  // At 4096 characters the content exceeds the 64-byte limit set below, so each write breaks off
  // part-way.
  const std::string big(4096, 'n');
  pugi::xml_document doc;
  doc.append_child("root").text() = big.c_str();
  TempDir sources;
  // The copy source has its own folder, so it does not appear in the listing of the target folder.
  const std::string source = sources.Write("source.txt", big);
  // The lambdas hold references to the content, the document and the source path, which must all
  // outlive this table.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> writes = {
      {"WriteAllText", [&](const std::string& p) { FileUtils::WriteAllText(p, big); }},
      {"WriteAllBytes", [&](const std::string& p) { FileUtils::WriteAllBytes(p, Bytes(4096, 1)); }},
      {"SaveBytes", [&](const std::string& p) { FileUtils::SaveBytes(p, Bytes(4096, 1)); }},
      {"SaveText", [&](const std::string& p) { FileUtils::SaveText(p, big); }},
      {"SaveXml", [&](const std::string& p) { FileUtils::SaveXml(doc, p); }},
      {"SaveJson", [&](const std::string& p) { FileUtils::SaveJson(p, std::vector<std::string>{big}); }},
      {"Copy", [&](const std::string& p) { FileUtils::Copy(source, p, true); }},
  };
  for (const auto& [name, write] : writes) {
    TempDir dir;
    // The old file is written before the limit takes effect, and each writer gets a fresh folder
    // so that leftovers can be traced to it.
    const std::string path = dir.Write("keep.txt", "old");
    {
      testing::FileSizeLimit limit(64);
      LogCapture log;  // SaveJson logs instead of throwing
      std::errc code = CodeOf([&] { write(path); });
      // A zero code means that the helper swallowed the error, so it must have logged it exactly
      // once; the others must pass the system's code on.
      if (code == std::errc{}) EXPECT_EQ(log.Count(LogType::Error), 1u) << name;
      else EXPECT_EQ(code, std::errc::file_too_large) << name;
    }
    EXPECT_EQ(Read(path), "old") << name;
    // Finding only the original name shows that the temporary file was removed after the failure.
    EXPECT_EQ(testing::NamesIn(dir.path()), std::vector<std::string>{"keep.txt"}) << name;
  }
}

TEST(FileUtilsTest, WholeFileWriteRefusalsLeaveNoTrace) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(CodeOf([&] { FileUtils::WriteAllText(dir / "folder", "x"); }),
            std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(CodeOf([&] { FileUtils::WriteAllText(dir / "missing/x.txt", "x"); }),
            std::errc::no_such_file_or_directory);
  // Neither refusal may leave a temporary file or create the missing folder.
  EXPECT_EQ(testing::NamesIn(dir.path()), std::vector<std::string>{"folder"});
}

// Names from outside stay in their folder; names from data files also keep off drives and streams.
TEST(FileUtilsTest, PlainFileNames) {
  // The data rule is the stricter one: a colon passes the first check but not the second. Two dots
  // in a row are refused even inside a name, as in a..b, while single dots between parts are fine.
  struct Case {
    std::string_view name;
    bool plain;
    bool data;
  };
  const Case cases[] = {
      {"body.xml", true, true},     {"a.b.c", true, true},
      {"", false, false},           {".", false, false},
      {"..", false, false},         {"a..b", false, false},
      {"../victim", false, false},  {"dir/name", false, false},
      {"dir\\name", false, false},  {"C:name", true, false},
      {"name:stream", true, false}, {std::string_view("a\0b", 3), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::IsPlainFileName(c.name), c.plain) << c.name;
    EXPECT_EQ(FileUtils::IsPlainDataFileName(c.name), c.data) << c.name;
  }
}

}  // namespace
}  // namespace riposte
