// The zip reader of the content archive: what the writer makes reads back byte for byte, and a
// damaged header, a lying size or checksum, or an unsupported entry fails with ZipError before
// anything is inflated past its declaration; mutated archives never crash it.
#include "data/content_source.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
// Matches its definition by namespace and signature at link time. The mutation test at the end
// hands it to ReplaySeedMutations as the function that takes each input.
int FuzzZipArchive(const std::uint8_t* data, std::size_t size);
}
namespace {

using ZipArchiveBytes = std::vector<uint8_t>;
using Entries = std::vector<std::pair<std::string, ZipArchiveBytes>>;

// Copies the characters without a terminator. A literal arrives through std::string_view, which
// stops at the first zero byte, so the UTF-16 table further down is spelled as a byte list
// instead.
ZipArchiveBytes B(std::string_view text) {
  return {text.begin(), text.end()};
}

ZipArchiveBytes Compressible(std::size_t n) {
  ZipArchiveBytes bytes(n);
  // The pattern is 13 characters long, so i % 13 never picks the literal's terminating zero.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>("<row a='1'/>\n"[i % 13]);
  return bytes;
}

// Field offsets of the first entry of an archive the writer made (no archive comment).
struct Layout {
  // The end record is 22 bytes when no comment follows it, so it is found by counting back from
  // the size. Its field at +16 gives the central directory, whose first record holds the local
  // header's offset at +42. The archive needs at least one entry, or the last step reads the wrong
  // record.
  explicit Layout(const ZipArchiveBytes& zip) : bytes(zip) {
    end = zip.size() - 22;
    directory = U32(end + 16);
    local = U32(directory + 42);
  }
  // Reads little-endian: 78 56 34 12 gives 0x12345678. The top byte is widened first because a
  // uint8_t promotes to int, where a shift by 24 could reach the sign bit.
  uint32_t U32(std::size_t at) const {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t{bytes[at + 3]} << 24);
  }
  // A reference, so the archive must outlive the Layout. It is bound before the constructor body
  // runs, which U32 depends on there. The offsets are taken once and do not follow later edits.
  const ZipArchiveBytes& bytes;
  std::size_t end, directory, local;
};

// Overwrites two bytes in place, low byte first, and the casts drop anything above 16 bits. The
// vector is not grown, so at + 1 must already be inside it.
void Put16(ZipArchiveBytes& b, std::size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low half first, so 0x7FFFFFFF is laid down as FF FF FF 7F.
void Put32(ZipArchiveBytes& b, std::size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// The names are out of alphabetical order on purpose of the check: a reader that sorted them would
// fail the Names comparison.
TEST(ZipArchiveTest, WrittenEntriesReadBackInOrderFromOwnedOrBorrowedBytes) {
  const Entries entries = {{"b.xml", B("<b/>")}, {"a.xml", Compressible(100000)}, {"empty", {}}};
  const ZipArchiveBytes zip = ZipArchive::Write(entries);
  ZipArchive owned{ZipArchiveBytes(zip)};
  // A span is only a view of the bytes, so zip has to stay alive and unchanged while this archive
  // is used. The one above gets its own copy.
  ZipArchive borrowed{std::span<const uint8_t>(zip)};
  for (const ZipArchive* archive : {&owned, &borrowed}) {
    EXPECT_EQ(archive->Names(), (std::vector<std::string>{"b.xml", "a.xml", "empty"}));
    for (const auto& [name, bytes] : entries) {
      EXPECT_EQ(archive->Read(name), bytes) << name;
      EXPECT_EQ(archive->ReadString(name), std::string(bytes.begin(), bytes.end())) << name;
    }
    EXPECT_FALSE(archive->Has("c.xml"));
    EXPECT_THROW(archive->Read("c.xml"), ZipError);
  }
  // The cap is checked against the declaration, before anything is inflated.
  EXPECT_THROW(owned.Read("a.xml", 99999), ZipError);
  // The cap is inclusive: an entry of 100000 bytes passes a cap of 100000 and fails one of 99999.
  EXPECT_EQ(owned.Read("a.xml", 100000).size(), 100000u);
}

// Bytes deflate cannot shrink.
ZipArchiveBytes Noise(std::size_t n) {
  ZipArchiveBytes bytes(n);
  // A xorshift generator stays at zero once its state is zero, so the seed must not be zero. Being
  // fixed, it gives the same bytes on every run.
  uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return bytes;
}

TEST(ZipArchiveTest, AnotherReaderReadsWhatTheWriterMakesAndTheSameEntriesMakeTheSameBytes) {
  struct Case {
    std::string name;
    ZipArchiveBytes bytes;
    // The compression method libzip should report for the entry, which shows whether the writer
    // deflated or stored it.
    zip_uint16_t method;
  };
  // The three stored cases are ones deflate cannot make smaller: one byte, no bytes and noise. The
  // last case is only 40 bytes long but repeats itself ten times, so it is deflated; its name also
  // carries non-ASCII UTF-8.
  const std::vector<Case> cases = {
      {"log.txt", Compressible(300000), ZIP_CM_DEFLATE},
      {"s", B("x"), ZIP_CM_STORE},
      {"empty", {}, ZIP_CM_STORE},
      {"noise.bin", Noise(3000), ZIP_CM_STORE},
      {"r\xC3\xA9sum\xC3\xA9.txt", B("<a/><a/><a/><a/><a/><a/><a/><a/><a/><a/>"), ZIP_CM_DEFLATE},
  };
  Entries entries;
  for (const Case& c : cases) entries.emplace_back(c.name, c.bytes);
  const ZipArchiveBytes zip = ZipArchive::Write(entries);
  EXPECT_EQ(ZipArchive::Write(entries), zip);

  zip_error_t error;
  zip_error_init(&error);
  // The zero tells libzip not to free the buffer, so the vector keeps ownership and must live
  // until zip_close.
  zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
  ASSERT_NE(source, nullptr);
  // Once the open succeeds the archive owns the source, and zip_close releases both. ZIP_CHECKCONS
  // asks for stricter consistency checks than a plain open.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  ASSERT_NE(archive, nullptr) << zip_error_strerror(&error);
  ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // The raw flag returns the stored name bytes without conversion, so the UTF-8 name can be
    // compared directly.
    EXPECT_STREQ(zip_get_name(archive, i, ZIP_FL_ENC_RAW), c.name.c_str());
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, c.method) << c.name;
    EXPECT_EQ(stat.size, c.bytes.size()) << c.name;
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    ASSERT_NE(file, nullptr) << c.name;
    // The spare byte lets the read run past the expected end. An entry that is too long then shows
    // up as a larger count, and an empty entry still gets a real buffer.
    ZipArchiveBytes read(c.bytes.size() + 1);
    // Reading to the end checks the entry's CRC.
    const zip_int64_t n = zip_fread(file, read.data(), read.size());
    zip_fclose(file);
    ASSERT_EQ(n, static_cast<zip_int64_t>(c.bytes.size())) << c.name;
    read.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(read, c.bytes) << c.name;
  }
  zip_close(archive);
  zip_error_fini(&error);
}

TEST(ZipArchiveTest, MoreEntriesThanAZipWithoutZip64HoldsAreRefused) {
  // The entry count is a 16-bit field in which 0xFFFF marks a zip64 archive, so 65535 entries are
  // already too many.
  const std::vector<ZipEntryView> entries(0xFFFF, ZipEntryView{"e", {}});
  EXPECT_THROW(ZipArchive::Write(entries), ZipError);
  // Name lengths are 16-bit as well: 0x10000 is 65536, one more than the field can hold.
  const std::string longName(0x10000, 'n');
  const ZipEntryView named[] = {{longName, {}}};
  EXPECT_THROW(ZipArchive::Write(named), ZipError);
}

TEST(ZipArchiveTest, DamagedArchivesFailToOpen) {
  const ZipArchiveBytes zip =
      ZipArchive::Write({{"a.xml", Compressible(5000)}, {"b.xml", B("<b/>")}});
  // Measured on the intact archive. The damages below capture these offsets and apply them to
  // copies with the same layout.
  const Layout at(zip);
  struct Case {
    const char* what;
    std::function<void(ZipArchiveBytes&)> damage;
  };
  // The end record holds two entry counts, at +8 and +10. Both are changed together so that they
  // still agree, and the count itself has to be what fails: 9 is declared where 2 entries exist.
  const Case cases[] = {
      {"empty", [](ZipArchiveBytes& b) { b.clear(); }},
      {"cut in half", [](ZipArchiveBytes& b) { b.resize(b.size() / 2); }},
      {"bytes after the end record", [](ZipArchiveBytes& b) { b.push_back(0); }},
      {"end record signature", [&](ZipArchiveBytes& b) { b[at.end] ^= 1; }},
      {"split over disks", [&](ZipArchiveBytes& b) { Put16(b, at.end + 4, 1); }},
      {"zip64 count",
       [&](ZipArchiveBytes& b) { Put16(b, at.end + 8, 0xFFFF), Put16(b, at.end + 10, 0xFFFF); }},
      {"directory past its end",
       [&](ZipArchiveBytes& b) { Put32(b, at.end + 16, at.directory + 1); }},
      {"more entries than fit",
       [&](ZipArchiveBytes& b) { Put16(b, at.end + 8, 9), Put16(b, at.end + 10, 9); }},
      {"central signature", [&](ZipArchiveBytes& b) { b[at.directory] ^= 1; }},
      {"name past the directory", [&](ZipArchiveBytes& b) { Put16(b, at.directory + 28, 0xFFFF); }},
      {"local header signature", [&](ZipArchiveBytes& b) { b[at.local] ^= 1; }},
      {"local header past the directory",
       [&](ZipArchiveBytes& b) { Put32(b, at.directory + 42, at.directory); }},
      {"data past the directory",
       [&](ZipArchiveBytes& b) { Put32(b, at.directory + 20, 0x7FFFFFFF); }},
      {"zip64 size", [&](ZipArchiveBytes& b) { Put32(b, at.directory + 24, 0xFFFFFFFF); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so one damage cannot hide behind another.
    ZipArchiveBytes damaged = zip;
    c.damage(damaged);
    EXPECT_THROW(ZipArchive{damaged}, ZipError) << c.what;
  }
}

TEST(ZipArchiveTest, EntriesThatLieOrCannotBeReadFailToRead) {
  const ZipArchiveBytes plain = Compressible(5000);
  const ZipArchiveBytes zip = ZipArchive::Write({{"a.xml", plain}});
  const Layout at(zip);
  // The entry's data follows the 30 fixed bytes of the local header, the name and the extra field,
  // whose lengths sit at +26 and +28. A five-byte name and no extra field put it at local + 35.
  const std::size_t data = at.local + 30 + (zip[at.local + 26] | (zip[at.local + 27] << 8)) +
                           (zip[at.local + 28] | (zip[at.local + 29] << 8));
  struct Case {
    const char* what;
    std::function<void(ZipArchiveBytes&)> damage;
    // A fragment to look for in the error text. It tells apart failures that all arrive as
    // ZipError.
    const char* message;
  };
  // All but the deflate case edit the central record and leave the local header as written. 4999
  // and 5001 sit on either side of the true 5000. 70 MiB is over the default cap, while 60 MiB
  // meets the next check: deflate expands by roughly 1032 to 1 at most, so so few bytes cannot
  // make that much. A stream starting with 0xFF announces the reserved block type, which no
  // inflater accepts.
  const Case cases[] = {
      {"checksum", [&](ZipArchiveBytes& b) { b[at.directory + 16] ^= 1; }, "damaged"},
      {"declared smaller", [&](ZipArchiveBytes& b) { Put32(b, at.directory + 24, 4999); },
       "damaged"},
      {"declared larger", [&](ZipArchiveBytes& b) { Put32(b, at.directory + 24, 5001); },
       "damaged"},
      {"declared past the cap", [&](ZipArchiveBytes& b) { Put32(b, at.directory + 24, 70u << 20); },
       "larger than"},
      {"declared past what deflate can make",
       [&](ZipArchiveBytes& b) { Put32(b, at.directory + 24, 60u << 20); }, "more than its bytes"},
      {"deflate stream", [&](ZipArchiveBytes& b) { std::memset(b.data() + data, 0xFF, 4); },
       "damaged"},
      {"unknown method", [&](ZipArchiveBytes& b) { Put16(b, at.directory + 10, 12); },
       "unreadable"},
      {"encrypted", [&](ZipArchiveBytes& b) { Put16(b, at.directory + 8, 1); }, "unreadable"},
  };
  for (const Case& c : cases) {
    ZipArchiveBytes damaged = zip;
    c.damage(damaged);
    // Opened outside the try block, because these damages must get through opening and fail only
    // in Read.
    ZipArchive archive{damaged};
    try {
      (void)archive.Read("a.xml");
      ADD_FAILURE() << c.what << " was read";
    } catch (const ZipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // A stored entry whose two sizes disagree is damage too.
  ZipArchiveBytes stored = ZipArchive::Write({{"s", B("x")}});
  const Layout st(stored);
  ASSERT_EQ(stored[st.directory + 10], 0) << "a one-byte entry is stored";
  // The compressed size stays 1 while the declared size becomes 0; a stored entry needs the two to
  // be equal.
  Put32(stored, st.directory + 24, 0);
  EXPECT_THROW(ZipArchive{stored}.Read("s"), ZipError);
}

TEST(ZipArchiveTest, TablesAreReadAsTextByTheirMark) {
  // The marks are EF BB BF for UTF-8 and FF FE for little-endian UTF-16, and neither may appear in
  // the text. In the last table C3 opens a two-byte sequence that the quote does not continue, so
  // it becomes U+FFFD and the quote is kept.
  const ZipArchiveBytes zip = ZipArchive::Write({
      {"ascii.xml", B("<a/>")},
      {"utf8.xml", B("\xEF\xBB\xBF<a t='\xC3\xA9'/>")},
      {"utf16.xml", {0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0}},
      {"broken.xml", B("<a t='\xC3'/>")},
  });
  ArchiveLoader loader{std::span<const uint8_t>(zip)};
  EXPECT_EQ(loader.GetText("ascii.xml"), "<a/>");
  EXPECT_EQ(loader.GetText("utf8.xml"), "<a t='\xC3\xA9'/>");
  EXPECT_EQ(loader.GetText("utf16.xml"), "<a/>");
  EXPECT_EQ(loader.GetText("broken.xml"), "<a t='\xEF\xBF\xBD'/>");
  // A missing name gives empty text here, where ZipArchive::Read throws. After Dispose a name that
  // was present answers the same way.
  EXPECT_EQ(loader.GetText("missing.xml"), "");
  loader.Dispose();
  EXPECT_EQ(loader.GetText("ascii.xml"), "");
}

TEST(ZipArchiveTest, MutatedArchivesNeverCrashTheReader) {
  Entries tables;
  // Directory order is unspecified, so the order of entries in this seed can differ between
  // machines.
  for (const auto& file :
       std::filesystem::directory_iterator(testing::SourceRoot() / "assets" / "data" / "content")) {
    const std::string name = file.path().filename().string();
    tables.emplace_back(name, B(testing::ReadSourceFile("assets/data/content/" + name)));
  }
  auto text = [](const ZipArchiveBytes& b) { return std::string(b.begin(), b.end()); };
  const std::vector<std::string> seeds = {
      text(ZipArchive::Write(tables)),
      text(ZipArchive::Write({{"a", B("<a/>")}, {"b", Compressible(3000)}})),
  };
  // Nothing is compared in this body; what matters is that the calls come back.
  testing::ReplaySeedMutations(testing::FuzzZipArchive, seeds, 2000, 33, false, "");
}

TEST(ZipArchiveTest, ATextSourceAnswersItsOneTextForEveryName) {
  TextDataSource source("<table/>");
  // Called through the base type, as code that only knows DataSource would; even an empty name
  // gets the text.
  DataSource& base = source;
  EXPECT_EQ(base.GetText("a.xml"), "<table/>");
  EXPECT_EQ(base.GetText(""), "<table/>");
}

}  // namespace
}  // namespace riposte
