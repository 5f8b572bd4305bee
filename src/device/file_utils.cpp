/*
 * Reads, writes, moves, copies, lists and deletes files and folders, and takes path text apart.
 * Whole-file writes meet in ReplaceWhole, which swaps the target atomically, while appends and
 * streams open the file in place through OpenFd. A stream enters its resolved path in the
 * process-wide LockTable before it opens and leaves it when its Buffer closes; whole-file reads,
 * writes, moves and copies ask that table first and refuse a path held exclusively. Failures found
 * here are thrown as FileError with the path and an error code, but SaveJsonValue, DeleteDirectory
 * and the Try methods log them instead. Text that is read loses its byte-order mark in DecodeText,
 * and TextFileWriter starts an empty file with one.
 */
#include "device/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/folder_walk.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace fs = std::filesystem;

namespace {

// Also the step by which ReadOpenFile enlarges its result when a file turns out longer than
// stated.
constexpr std::size_t kStreamBufferSize = 8192;
constexpr std::size_t kTextBufferSize = 4096;
constexpr std::size_t kReadToEndChunk = 512;

[[noreturn]] void Throw(std::string_view what, const std::string& path, std::errc code) {
  throw FileError(std::string(what), path, std::make_error_code(code));
}

// The code comes in as a parameter because callers first close a descriptor or build strings, and
// either may change errno.
[[noreturn]] void ThrowErrno(std::string_view what, const std::string& path, int err) {
  throw FileError(std::string(what), path, std::error_code(err, std::generic_category()));
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// An empty text counts as blank too, since all_of is true of an empty range.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

// Linux has no share-mode locks. Streams that this process opens for writing only are
// "exclusive" here, as they are on the phones: the table below stands in for the
// platform's sharing check, so IsLocked, Delete and Move see the same answers. Files held by
// other processes are not seen.
class LockTable {
 public:
  // Built on first use and shared by the whole process; the language makes this initialisation
  // safe when several threads arrive at once.
  static LockTable& Get() {
    static LockTable table;
    return table;
  }

  // Two spellings of one file must give one key, or a lock taken through one would be missed
  // through the other. With /home/u as the working directory and no links on the way, "save.txt"
  // and "x/../save.txt" both become "/home/u/save.txt". weakly_canonical accepts a name that does
  // not exist yet, which a stream about to create its file needs. If resolving fails, the key is
  // the tidied absolute path with its links left unresolved.
  static std::string Key(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) p = fs::absolute(path, ec).lexically_normal();
    return p.string();
  }

  // Registers an opener; false when the file is held exclusively, or when an exclusive opener
  // meets any other.
  bool Acquire(const std::string& key, bool exclusive) {
    std::lock_guard lock(mutex_);
    Holders& h = holders_[key];
    // Shared holders may be many, while an exclusive one must be alone. With shared at 2, another
    // shared opener gets in and makes it 3, but an exclusive one is refused and the counts stay as
    // they are.
    if (h.exclusive > 0 || (exclusive && h.shared > 0)) {
      if (h.exclusive == 0 && h.shared == 0) holders_.erase(key);
      return false;
    }
    (exclusive ? h.exclusive : h.shared)++;
    return true;
  }

  // The flag must be the one given to Acquire, since it picks the counter to lower. The entry is
  // erased with its last holder; Empty depends on that, because it looks at the entries and not at
  // their counts. An unknown key is ignored.
  void Release(const std::string& key, bool exclusive) {
    std::lock_guard lock(mutex_);
    auto it = holders_.find(key);
    if (it == holders_.end()) return;
    (exclusive ? it->second.exclusive : it->second.shared)--;
    if (it->second.exclusive <= 0 && it->second.shared <= 0) holders_.erase(it);
  }

  bool HeldExclusively(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = holders_.find(key);
    return it != holders_.end() && it->second.exclusive > 0;
  }

  bool Held(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return holders_.count(key) > 0;
  }

  // With no opener registered no path is held, and the path need not be resolved at all.
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return holders_.empty();
  }

 private:
  struct Holders {
    int exclusive = 0;
    int shared = 0;
  };
  // Mutable, so that the const queries can lock it as well.
  mutable std::mutex mutex_;
  std::map<std::string, Holders> holders_;
};

// Stops an operation on a file that a write-only stream of this process has open. Shared holders,
// which are read streams, read-write streams and text writers, do not stop it.
void ThrowIfHeld(std::string_view what, const std::string& path) {
  LockTable& table = LockTable::Get();
  if (table.Empty()) return;
  if (table.HeldExclusively(LockTable::Key(path))) {
    Throw(what, path, std::errc::device_or_resource_busy);
  }
}

// Gives back an open descriptor that the caller must close, or throws.
int OpenFd(std::string_view what, const std::string& path, int flags) {
  if (path.empty()) Throw(what, path, std::errc::invalid_argument);
  int fd;
  // O_RDONLY is zero on Linux and cannot be tested as a bit, so the access mode is masked out and
  // compared. O_RDWR takes the walked branch as well.
  if ((flags & O_ACCMODE) != O_RDONLY) {
    // Every write goes by the one walk: no link on the way below the home, none at the name.
    std::string error;
    fd = engine::OpenForWriteWalked(path, flags, 0666, &error);
    if (fd < 0) {
      // Saved before the message is put together, because an allocation may change errno.
      const int err = errno;
      throw FileError(std::string(what) + ": " + error, path, std::error_code(err, std::generic_category()));
    }
    return fd;
  }
  do {
    // A signal may interrupt the call, so EINTR means try again. O_CLOEXEC keeps the descriptor
    // from being inherited by a program started with exec.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowErrno(what, path, errno);
  return fd;
}

// Goes on after short writes: if 4096 of 10000 bytes are taken, the next call starts at byte 4096
// with 5904 left. On failure it closes fd before throwing, so the caller must not close it again;
// on success fd stays open and remains the caller's to close.
void WriteFd(std::string_view what, const std::string& path, int fd, const void* data,
             std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ThrowErrno(what, path, err);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Adds to the end in place and creates the file if needed. Unlike ReplaceWhole, a failure part of
// the way can leave some of the new bytes in the file.
void AppendWhole(std::string_view what, const std::string& path, const void* data,
                 std::size_t size) {
  ThrowIfHeld(what, path);
  int fd = OpenFd(what, path, O_WRONLY | O_CREAT | O_APPEND);
  WriteFd(what, path, fd, data, size);
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(what, path, errno);
}

// A whole-file write replaces the target atomically: a write that fails at any step leaves the
// old content in place. The parent folder must exist (SaveText and friends create it first).
void ReplaceWhole(std::string_view what, const std::string& path, std::string_view bytes) {
  ThrowIfHeld(what, path);
  if (path.empty()) Throw(what, path, std::errc::invalid_argument);
  engine::AtomicWriteOptions options;
  options.create_folders = false;
  std::string error;
  // Cleared first, so that a failure that sets no errno shows as 0 and is reported as EIO below,
  // not as some older error.
  errno = 0;
  if (engine::WriteFileAtomic(path, bytes, &error, options)) return;
  int err = errno;
  std::error_code ec;
  // A missing parent folder, or a folder standing where the file should go, explains the failure
  // better than the code left by the write, so it takes that code's place.
  const std::string dir = FileUtils::DirectoryOf(path);
  if (!dir.empty() && !fs::is_directory(dir, ec)) err = ENOENT;
  if (fs::is_directory(path, ec)) err = EISDIR;
  throw FileError(std::string(what) + ": " + error, path,
                  std::error_code(err ? err : EIO, std::generic_category()));
}

// The text of the bytes: UTF-8 unless a byte-order mark names another Unicode encoding; the
// mark itself is dropped. UTF-8 is kept as it is read (no pass over every data file); the other
// encodings go through the engine's one decoder.
std::string DecodeText(std::string bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    bytes.erase(0, 3);
    return bytes;
  }
  // FF FE also begins the four-byte mark FF FE 00 00 of little-endian UTF-32, so the two-byte test
  // lets that one in too. The big-endian UTF-32 mark begins with two zero bytes and needs a test
  // of its own. The decoder gets the bytes with the mark still on them, since it chooses the
  // encoding by it.
  const bool other = n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF) ||
                                (n >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF));
  if (other) return engine::unicode::DecodeWithByteOrderMark({p, n});
  return bytes;
}

// The whole of an open file (Bytes or std::string), read straight into the result; closes fd.
template <class Out>
Out ReadOpenFile(std::string_view what, const std::string& path, int fd, const struct stat& st) {
  if (st.st_size > std::numeric_limits<std::int32_t>::max()) {
    ::close(fd);
    Throw(what, path, std::errc::io_error);  // larger than an array may hold
  }
  constexpr std::size_t kLimit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  Out out;
  // One byte past the stated size, so that the usual read ends with the end-of-file answer.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    // The stated size is a hint: a file may grow while it is read, and files under /proc state 0.
    // A 100-byte file gets 101 bytes of room, so one read usually takes the 100 and the next finds
    // the end. With a stated size of 0 there is room for one byte, and then kStreamBufferSize more
    // each time it fills, up to kLimit + 1. Filling that last byte proves the file too large.
    if (used == out.size()) {
      if (out.size() > kLimit) {
        ::close(fd);
        Throw(what, path, std::errc::io_error);
      }
      out.resize(std::min(out.size() + kStreamBufferSize, kLimit + 1));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ThrowErrno(what, path, err);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > kLimit) Throw(what, path, std::errc::io_error);
  out.resize(used);
  return out;
}

// The file's whole content, as ReadAllBytes reads it.
template <class Out>
Out ReadWhole(const std::string& path) {
  ThrowIfHeld("read", path);
  int fd = OpenFd("read", path, O_RDONLY);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    ThrowErrno("read", path, err);
  }
  // Linux lets a directory be opened for reading, so it has to be caught here, before its st_size
  // is taken for a content length.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    Throw("read", path, std::errc::is_a_directory);
  }
  return ReadOpenFile<Out>("read", path, fd, st);
}

// As Exists then ReadWhole, with one open for the usual case: anything but a regular file gives
// nothing. Non-blocking, so that a pipe is never waited on; regular files ignore the flag.
template <class Out>
std::optional<Out> ReadWholeIfExists(const std::string& path) {
  // c_str() ends at the first NUL, so a path with one inside would open a different, shorter name;
  // it counts as absent instead.
  if (path.empty() || IsBlank(path) || path.find('\0') != std::string::npos) return std::nullopt;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    // Nothing by that name: stat would answer the same.
    if (err == ENOENT || err == ENOTDIR) return std::nullopt;
    // An open can fail on a regular file that does exist, for want of permission for example. That
    // is an error and not an absence, so it throws, and a file held by this process is reported as
    // busy first.
    if (!FileUtils::Exists(path)) return std::nullopt;
    ThrowIfHeld("read", path);
    ThrowErrno("read", path, err);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The check may throw while fd has no owner, so fd is closed on the way out. It follows the type
  // test, so that a pipe or folder gives nothing instead of a busy error.
  try {
    ThrowIfHeld("read", path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return ReadOpenFile<Out>("read", path, fd, st);
}

void EnsureParentOf(const std::string& path) {
  std::string dir = FileUtils::DirectoryOf(path);
  // A bare file name lives in the working directory, which exists.
  if (!dir.empty()) FileUtils::EnsureDirectory(dir);
}

// Puts in a slash where one is needed: "a" and "b.txt" give "a/b.txt", and so do "a/" and "b.txt".
// An empty directory leaves the bare name.
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || IsSeparator(directory.back())) return directory + name;
  return directory + "/" + name;
}

enum class EntryKind { File, Directory };

// The names are gathered first and sorted by byte value, because directory_iterator promises no
// order; "B" therefore comes before "a". An empty pattern filters nothing. A folder that cannot be
// opened makes the iterator throw std::filesystem::filesystem_error.
std::vector<std::string> List(const std::string& directory, EntryKind kind,
                              std::string_view pattern) {
  if (directory.empty() || IsBlank(directory)) {
    Throw("list directory", directory, std::errc::invalid_argument);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    // The type is tested through links. An entry whose type cannot be read is passed over, where
    // the overload without ec would throw and end the listing.
    std::error_code ec;
    bool match = kind == EntryKind::File ? entry.is_regular_file(ec) : entry.is_directory(ec);
    if (!match) continue;
    std::string name = entry.path().filename().string();
    if (!pattern.empty() && !FileUtils::MatchesPattern(name, pattern)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const auto& name : names)
    paths.push_back(FileUtils::NormalizePath(JoinPath(directory, name)));
  return paths;
}

// Rename with the platform's move; a move across file systems copies and removes.
void PlatformMove(const std::string& source, const std::string& target) {
  ThrowIfHeld("move", source);
  ThrowIfHeld("move", target);
  if (source.empty() || target.empty()) Throw("move", source, std::errc::invalid_argument);
  if (!FileUtils::Exists(source)) Throw("move", source, std::errc::no_such_file_or_directory);
  std::string error;
  if (engine::RenameWalked(source, target, &error)) return;
  int err = errno;
  // EXDEV means that the two paths lie on different file systems, where a rename cannot work;
  // other errors end the move here.
  if (err != EXDEV) throw FileError("move: " + error, source, std::error_code(err, std::generic_category()));
  // Across file systems: a copy through the atomic write, then the source goes.
  const std::string bytes = ReadWhole<std::string>(source);
  ReplaceWhole("move", target, bytes);
  // The source goes last, once the target is complete. If the removal fails, the move throws
  // although the target is already written, and both files then exist.
  if (!engine::RemoveFileWalked(source, &error)) {
    throw FileError("move: " + error, source, std::error_code(errno, std::generic_category()));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FileStream

class FileStream::Buffer : public std::streambuf {
 public:
  // Takes over an open descriptor and the LockTable entry already acquired under key; Close gives
  // both back. One buffer_ serves reading and writing in turn, so at most one of the get and put
  // areas is set at a time. The methods below keep to this, and would overwrite each other's bytes
  // otherwise.
  Buffer(int fd, bool can_read, bool can_write, std::string key, bool exclusive, std::size_t size)
      : fd_(fd),
        can_read_(can_read),
        can_write_(can_write),
        key_(std::move(key)),
        exclusive_(exclusive),
        buffer_(size) {}

  ~Buffer() override { Close(); }

  // False when buffered bytes could not be written.
  bool Close() {
    if (fd_ < 0) return true;
    // Pending bytes must go out while the descriptor is still open. Setting fd_ to -1 afterwards
    // makes a second Close do nothing, so the destructors may follow an explicit Close without
    // giving the lock back twice.
    bool ok = FlushWrite();
    // No second try after EINTR: Linux has freed the descriptor by then, and its number may
    // already belong to another file.
    if (::close(fd_) != 0 && errno != EINTR) ok = false;
    fd_ = -1;
    LockTable::Get().Release(key_, exclusive_);
    return ok;
  }

  bool is_open() const { return fd_ >= 0; }
  int last_error() const { return last_error_; }

  // Writes pending bytes out first, since fstat knows just what has reached the file. Gives -1
  // once the stream is closed or when fstat fails.
  std::int64_t Length() {
    if (fd_ < 0) return -1;
    FlushWrite();
    struct stat st;
    if (::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
  }

 protected:
  // The stream calls this when the put area is full or not set, so a first write, or one after a
  // read or a seek, comes through here. Unread input is dropped first, then the put area is laid
  // over buffer_, and a full one is flushed to make room for c.
  int_type overflow(int_type c) override {
    if (fd_ < 0 || !can_write_) return traits_type::eof();
    if (gptr() && !DropReadBuffer()) return traits_type::eof();
    if (!pbase()) setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (pptr() == epptr() && !FlushWrite()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    // When c is eof there is no character to store; not_eof then gives some other value, because
    // returning eof would mean failure.
    return traits_type::not_eof(c);
  }

  int sync() override { return FlushWrite() ? 0 : -1; }

  // Refills the get area with one read. Pending writes go out first and the put area is taken
  // down, so that the next write has to pass through overflow and DropReadBuffer.
  int_type underflow() override {
    if (fd_ < 0 || !can_read_) return traits_type::eof();
    if (pbase()) {
      if (!FlushWrite()) return traits_type::eof();
      setp(nullptr, nullptr);
    }
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    // Zero is the end of the file and a negative count an error. The stream sees eof for both, and
    // last_error_ keeps the difference.
    if (n <= 0) {
      if (n < 0) last_error_ = errno;
      setg(nullptr, nullptr, nullptr);
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (fd_ < 0 || !FlushWrite()) return pos_type(off_type(-1));
    // The kernel's position is at the end of what was read ahead, not where the reader stands.
    // After 8192 bytes are buffered and 100 used, a seek of 0 from the current place becomes -8092
    // and lands on 100, which is the position tellg then reports.
    if (dir == std::ios_base::cur && gptr()) off -= egptr() - gptr();
    // Both areas are dropped, even when the caller just asks for the position, so the next read or
    // write starts afresh from the kernel's position.
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    int whence = dir == std::ios_base::beg   ? SEEK_SET
                 : dir == std::ios_base::cur ? SEEK_CUR
                                             : SEEK_END;
    off_t r = ::lseek(fd_, off, whence);
    return r < 0 ? pos_type(off_type(-1)) : pos_type(off_type(r));
  }

  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }

 private:
  // Writing after reading: the file position goes back to the first unread byte.
  bool DropReadBuffer() {
    // With 300 bytes buffered and 120 used, 180 are unread; stepping back 180 puts the write right
    // after byte 120. With nothing unread no seek is made, so a file that cannot seek does not
    // fail here.
    off_t unread = egptr() - gptr();
    setg(nullptr, nullptr, nullptr);
    return unread == 0 || ::lseek(fd_, -unread, SEEK_CUR) >= 0;
  }

  bool FlushWrite() {
    if (!pbase() || pptr() == pbase()) return true;
    const char* p = pbase();
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    while (size > 0) {
      ssize_t n = ::write(fd_, p, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        // Kept here because errno may change before Close or Flush turns it into an exception. The
        // put area is then reset, so the bytes still unwritten are given up and not tried again.
        last_error_ = errno;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return false;
      }
      p += n;
      size -= static_cast<std::size_t>(n);
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_;
  bool can_read_;
  bool can_write_;
  std::string key_;
  bool exclusive_;
  int last_error_ = 0;
  std::vector<char> buffer_;
};

// Bases are initialised before members, so buffer.get() is read before the move into buffer_
// empties the parameter.
FileStream::FileStream(std::string path, std::unique_ptr<Buffer> buffer)
    : std::iostream(buffer.get()), path_(std::move(path)), buffer_(std::move(buffer)) {}

// A destructor must not throw, so a last write that fails goes unreported here. Call Close to
// learn of it.
FileStream::~FileStream() {
  if (buffer_) buffer_->Close();
}

// Closing twice is allowed. badbit is set before the throw, so the stream itself also shows the
// failure to code that catches the exception. When no write error was noted, as when ::close
// itself fails, the code is EIO.
void FileStream::Close() {
  if (!buffer_ || !buffer_->is_open()) return;
  if (!buffer_->Close()) {
    setstate(std::ios_base::badbit);
    ThrowErrno("close", path_, buffer_->last_error() ? buffer_->last_error() : EIO);
  }
}

bool FileStream::is_open() const {
  return buffer_ && buffer_->is_open();
}

std::int64_t FileStream::Length() {
  return buffer_ ? buffer_->Length() : -1;
}

// ---------------------------------------------------------------------------------------------
// TextFileWriter

TextFileWriter::TextFileWriter(std::unique_ptr<FileStream> stream) : stream_(std::move(stream)) {}

// Goes straight to the buffer, whose Close reports by its return value; FileStream::Close could
// throw out of the destructor.
TextFileWriter::~TextFileWriter() {
  if (stream_) stream_->buffer_->Close();
}

const std::string& TextFileWriter::path() const {
  return stream_->path();
}

void TextFileWriter::Write(std::string_view text) {
  stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TextFileWriter::WriteLine(std::string_view text) {
  Write(text);
  stream_->put('\n');
}

// A failed Write or WriteLine shows as badbit on the stream; this turns it into an exception, with
// the errno noted by the buffer or EIO if there is none.
void TextFileWriter::Flush() {
  stream_->flush();
  if (stream_->bad()) {
    int err = stream_->buffer_->last_error();
    ThrowErrno("write", stream_->path(), err ? err : EIO);
  }
}

void TextFileWriter::Close() {
  stream_->Close();
}

// ---------------------------------------------------------------------------------------------
// Reading

bool FileUtils::Exists(std::string_view path) {
  if (path.empty() || IsBlank(path) || path.find('\0') != std::string_view::npos) return false;
  struct stat st;
  // stat follows links, so a link to a regular file counts as existing, while folders, pipes and
  // devices do not.
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Bytes FileUtils::ReadAllBytes(const std::string& path) {
  return ReadWhole<Bytes>(path);
}

std::string FileUtils::ReadAllText(const std::string& path) {
  return DecodeText(ReadWhole<std::string>(path));
}

// max_bytes counts raw bytes, byte-order mark included: with 10 and a UTF-8 mark, at most 7 bytes
// of text come back. The cut may fall inside a multi-byte character, so the end of the result need
// not be a whole one. A shorter file gives what it has.
std::string FileUtils::ReadTextStart(const std::string& path, std::size_t max_bytes) {
  ThrowIfHeld("read", path);
  const int fd = OpenFd("read", path, O_RDONLY);
  std::string bytes(max_bytes, '\0');
  std::size_t got = 0;
  while (got < max_bytes) {
    const ssize_t n = ::read(fd, bytes.data() + got, max_bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      ThrowErrno("read", path, err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return DecodeText(std::move(bytes));
}

std::optional<Bytes> FileUtils::ReadAllBytesIfExists(const std::string& path) {
  return ReadWholeIfExists<Bytes>(path);
}

std::optional<std::string> FileUtils::ReadAllTextIfExists(const std::string& path) {
  std::optional<std::string> text = ReadWholeIfExists<std::string>(path);
  if (text) *text = DecodeText(std::move(*text));
  return text;
}

// A missing file gives nullopt, an empty one an empty list.
std::optional<std::vector<std::string>> FileUtils::ReadAllLinesIfExists(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  std::string text = ReadAllText(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // A "\r\n" pair is one break. "a\r\nb\n" gives "a" and "b": the final break opens no further
    // line, but an empty line between two breaks is kept as an empty string.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A folder is reported as a missing file. Bytes still waiting in an open stream's buffer are not
// counted here; FileStream::Length writes them out first.
std::int64_t FileUtils::GetLength(const std::string& path) {
  if (path.empty()) Throw("length", path, std::errc::invalid_argument);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) ThrowErrno("length", path, errno);
  if (S_ISDIR(st.st_mode)) Throw("length", path, std::errc::no_such_file_or_directory);
  return st.st_size;
}

Bytes FileUtils::ReadToEnd(std::istream& stream) {
  Bytes out;
  char chunk[kReadToEndChunk];
  for (;;) {
    // A read that meets the end sets failbit yet still delivers its bytes, so gcount decides and
    // not the stream's state. For 700 bytes the rounds bring 512, 188 and 0, and the stream is
    // left with eofbit and failbit set.
    stream.read(chunk, sizeof chunk);
    std::streamsize n = stream.gcount();
    if (n <= 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Writing

void FileUtils::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  ReplaceWhole("write", path,
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FileUtils::WriteAllBytes(const std::string& path, std::string_view bytes) {
  ReplaceWhole("write", path, bytes);
}

void FileUtils::WriteAllText(const std::string& path, std::string_view text) {
  ReplaceWhole("write", path, text);
}

void FileUtils::SaveBytes(const std::string& path, const Bytes& bytes) {
  EnsureParentOf(path);
  WriteAllBytes(path, bytes);
}

// With overwrite false an existing file is added to, not refused, and that happens in place. A new
// file, or one to be overwritten, goes through the atomic write.
void FileUtils::SaveText(const std::string& path, std::string_view text, bool overwrite) {
  EnsureParentOf(path);
  if (!overwrite && Exists(path)) {
    AppendWhole("append", path, text.data(), text.size());
  } else {
    WriteAllText(path, text);
  }
}

void FileUtils::SaveJsonValue(const std::string& path, const std::function<nlohmann::json()>& make,
                              JsonFormatting formatting) {
  try {
    nlohmann::json value = make();
    // The value is built and dumped before SaveText starts, so an exception from make, or from
    // dump on a string that is not valid UTF-8, touches neither the folder nor the file. The
    // exception is logged and goes no further, so the caller is not told.
    SaveText(path, formatting == JsonFormatting::Indented ? value.dump(2) : value.dump());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Could not save JSON: ") + e.what() + " (file left as is)");
  }
}

void FileUtils::SaveXml(const pugi::xml_document& document, const std::string& path) {
  SaveXml(document, path, "  ", pugi::format_default);
}

void FileUtils::SaveXml(const pugi::xml_document& document, const std::string& path,
                        const char* indent, unsigned format_flags) {
  EnsureParentOf(path);
  std::ostringstream out;
  // Built in memory first, because the atomic write needs the whole content in one piece.
  document.save(out, indent, format_flags, pugi::encoding_utf8);
  WriteAllText(path, out.str());
}

std::unique_ptr<FileStream> FileUtils::OpenStream(const std::string& path, FileMode mode,
                                                  FileAccess access) {
  const bool can_read = access != FileAccess::Write;
  const bool can_write = access != FileAccess::Read;
  // The platform refuses these pairs before touching the disk.
  if (!can_write && (mode == FileMode::CreateNew || mode == FileMode::Create ||
                     mode == FileMode::Truncate || mode == FileMode::Append)) {
    Throw("open", path, std::errc::invalid_argument);
  }
  // Append is for write-only access; together with the test above, reading and read-write access
  // are both refused.
  if (mode == FileMode::Append && can_read) Throw("open", path, std::errc::invalid_argument);
  EnsureParentOf(path);

  int flags = access == FileAccess::Read    ? O_RDONLY
              : access == FileAccess::Write ? O_WRONLY
                                            : O_RDWR;
  switch (mode) {
    case FileMode::CreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
    case FileMode::Create:
      flags |= O_CREAT | O_TRUNC;
      break;
    case FileMode::Open:
      break;
    case FileMode::OpenOrCreate:
      flags |= O_CREAT;
      break;
    case FileMode::Truncate:
      flags |= O_TRUNC;
      break;
    case FileMode::Append:
      flags |= O_CREAT | O_APPEND;
      break;
  }
  // A write-only stream holds its file alone; read and read-write streams share it with each
  // other.
  const bool exclusive = access == FileAccess::Write;
  std::string key = LockTable::Key(path);
  // The lock comes before the open because O_TRUNC empties the file as it opens: a stream that is
  // refused must not have wiped what another one is using.
  if (!LockTable::Get().Acquire(key, exclusive)) {
    Throw("open", path, std::errc::device_or_resource_busy);
  }
  int fd;
  try {
    fd = OpenFd("open", path, flags);
  } catch (...) {
    // No Buffer exists yet to give the entry back. Left in the table, it would keep the path held
    // for as long as the process runs.
    LockTable::Get().Release(key, exclusive);
    throw;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    LockTable::Get().Release(key, exclusive);
    Throw("open", path, std::errc::is_a_directory);
  }
  auto buffer = std::make_unique<FileStream::Buffer>(fd, can_read, can_write, std::move(key),
                                                     exclusive, kStreamBufferSize);
  return std::unique_ptr<FileStream>(new FileStream(path, std::move(buffer)));
}

std::unique_ptr<FileStream> FileUtils::OpenForAppend(const std::string& path) {
  // Both modes write from the end: Append by its flag, and OpenOrCreate on a missing file because
  // position 0 is the end of an empty one. As write-only streams they hold the file exclusively.
  return OpenStream(path, Exists(path) ? FileMode::Append : FileMode::OpenOrCreate,
                    FileAccess::Write);
}

void FileUtils::UseStream(const std::string& path, const std::function<void(FileStream&)>& callback,
                          FileMode mode, FileAccess access) {
  auto stream = OpenStream(path, mode, access);
  try {
    callback(*stream);
  } catch (...) {
    // Closed through the buffer, which reports by its return value, so that the callback's own
    // exception is the one that gets out. On the normal path FileStream::Close throws if the last
    // bytes could not be written.
    stream->buffer_->Close();
    throw;
  }
  stream->Close();
}

std::unique_ptr<TextFileWriter> FileUtils::OpenTextWriter(const std::string& path, bool append) {
  EnsureParentOf(path);
  // Opening without append empties the file, so an exclusive holder has to be looked for first.
  // The writer itself registers as shared, unlike a write-only OpenStream: whole-file reads pass
  // while it is open, but an exclusive stream is refused.
  ThrowIfHeld("open", path);
  std::string key = LockTable::Key(path);
  LockTable::Get().Acquire(key, false);
  int fd;
  try {
    fd = OpenFd("open", path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
  } catch (...) {
    LockTable::Get().Release(key, false);
    throw;
  }
  auto buffer =
      std::make_unique<FileStream::Buffer>(fd, false, true, std::move(key), false, kTextBufferSize);
  auto stream = std::unique_ptr<FileStream>(new FileStream(path, std::move(buffer)));
  // The byte-order mark goes only at the start of the file.
  if (stream->Length() == 0) stream->write("\xEF\xBB\xBF", 3);
  return std::unique_ptr<TextFileWriter>(new TextFileWriter(std::move(stream)));
}

void FileUtils::UseTextWriter(const std::string& path,
                              const std::function<void(TextFileWriter&)>& callback, bool append) {
  auto writer = OpenTextWriter(path, append);
  try {
    callback(*writer);
  } catch (...) {
    writer->stream_->buffer_->Close();
    throw;
  }
  writer->Close();
}

// ---------------------------------------------------------------------------------------------
// File management

bool FileUtils::IsLocked(const std::string& path) {
  if (path.empty() || IsBlank(path)) Throw("lock test", path, std::errc::invalid_argument);
  // The table is asked first because the open below would succeed on a file that this process
  // itself holds.
  if (LockTable::Get().HeldExclusively(LockTable::Key(path))) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st;
    bool dir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    if (dir) Throw("lock test", path, std::errc::permission_denied);
    return false;
  }
  int err = errno;
  switch (err) {
    case ENOENT: {
      // A missing file is not locked; a missing directory counts as an I/O failure.
      std::string dir = DirectoryOf(path);
      std::error_code ec;
      return !dir.empty() && !fs::is_directory(dir, ec);
    }
    case EACCES:
    case EPERM:
    case EINVAL:
    case ENAMETOOLONG:
      // ThrowErrno does not return, so these cases do not run on into the default. Codes not
      // listed, such as EMFILE for too many open files, count as locked.
      ThrowErrno("lock test", path, err);
    default:
      return true;
  }
}

// A missing or locked file gives false without a log entry, and a failed removal is logged and
// gives false. IsLocked can still throw, for instance on a file without read permission; TryDelete
// catches that as well.
bool FileUtils::Delete(const std::string& path) {
  if (!Exists(path)) return false;
  if (IsLocked(path)) return false;
  try {
    std::string error;
    if (!engine::RemoveFileWalked(path, &error)) {
      throw FileError("delete: " + error, path, std::error_code(errno, std::generic_category()));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("Could not delete file " + path + ": " + e.what());
    return false;
  }
}

bool FileUtils::TryDelete(const std::string& path) {
  try {
    return Delete(path);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return false;
  }
}

// False means that the source is missing or locked; trouble with the target or the rename itself
// throws. The target's folder is not created here, as it is in TryMove.
bool FileUtils::Move(const std::string& source, const std::string& target) {
  if (!Exists(source)) return false;
  if (IsLocked(source)) return false;
  // The target is replaced by the rename itself, so it is never missing halfway; a locked
  // target stays and the move fails.
  PlatformMove(source, target);
  return true;
}

bool FileUtils::TryMove(const std::string& source, const std::string& target) {
  try {
    EnsureParentOf(target);
  } catch (const std::exception& e) {
    // A folder that cannot be made does not end the attempt: PlatformMove still runs and decides
    // the result.
    engine::Debug::LogException(e);
  }
  try {
    engine::Debug::Log("Moving file " + source + " to " + target);
    PlatformMove(source, target);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return false;
  }
}

bool FileUtils::Copy(const std::string& source, const std::string& target, bool overwrite) {
  if (!Exists(source)) return false;
  EnsureParentOf(target);
  ThrowIfHeld("copy", source);
  ThrowIfHeld("copy", target);
  std::error_code ec;
  if (!overwrite && fs::exists(target, ec)) Throw("copy", target, std::errc::file_exists);
  // Through the atomic whole-file write: a copy that fails half-way keeps the old target.
  const Bytes bytes = ReadWhole<Bytes>(source);
  ReplaceWhole("copy", target,
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

// An existing target is not replaced: Copy throws, and this logs it and gives false. A missing
// source gives false without a log entry.
bool FileUtils::TryCopy(const std::string& source, const std::string& target) {
  try {
    return Copy(source, target, false);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Directories

bool FileUtils::EnsureDirectory(const std::string& directory) {
  if (directory.empty() || IsBlank(directory)) {
    Throw("create directory", directory, std::errc::invalid_argument);
  }
  std::error_code ec;
  auto status = fs::status(directory, ec);
  // False means that the folder was already there and true that it was made now; failures throw.
  // The status follows links, so a link to a folder counts as one.
  if (fs::is_directory(status)) return false;
  if (fs::exists(status)) Throw("create directory", directory, std::errc::file_exists);
  std::string error;
  if (!engine::MakeFoldersWalked(directory, &error)) {
    const int err = errno;
    throw FileError("create directory: " + error, directory, std::error_code(err, std::generic_category()));
  }
  return true;
}

void FileUtils::DeleteDirectory(const std::string& directory, bool recursive) {
  std::error_code ec;
  if (directory.empty() || !fs::is_directory(directory, ec)) return;
  // Never through a link on the way: what lies behind one is not the game's to remove.
  engine::Fd reached;
  std::string error;
  if (!engine::WalkToFolder(directory, false, reached, &error)) {
    engine::Debug::LogError("Could not delete directory " + directory + ": " + error);
    return;
  }
  try {
    if (recursive) {
      fs::remove_all(directory);
    } else {
      // A folder that still has entries makes this throw; that is logged and the folder stays.
      fs::remove(directory);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError("Could not delete directory " + directory + ": " + e.what());
  }
}

// DeleteDirectory just logs a failure, so a folder that could not be removed still stands and
// EnsureDirectory gives false. True therefore means that the folder was made anew.
bool FileUtils::RecreateDirectory(const std::string& directory) {
  DeleteDirectory(directory, true);
  return EnsureDirectory(directory);
}

void FileUtils::ClearDirectory(const std::string& directory) {
  std::error_code ec;
  if (directory.empty() || !fs::is_directory(directory, ec)) return;
  // Each list is complete before its first deletion, so nothing is removed under a running
  // directory iterator. The result of Delete is not looked at, so a locked file stays and the rest
  // still go. The folder itself is kept.
  for (const auto& file : ListFiles(directory)) Delete(file);
  for (const auto& sub : ListDirectories(directory)) DeleteDirectory(sub, true);
}

std::vector<std::string> FileUtils::ListFiles(const std::string& directory) {
  return List(directory, EntryKind::File, {});
}

std::vector<std::string> FileUtils::ListFilesMatching(const std::string& directory,
                                                      std::string_view pattern) {
  // List takes an empty pattern as no filter and would return the folder's whole set of files, so
  // that case is answered here.
  if (pattern.empty()) return {};
  return List(directory, EntryKind::File, pattern);
}

std::vector<std::string> FileUtils::ListDirectories(const std::string& directory) {
  return List(directory, EntryKind::Directory, {});
}

// ---------------------------------------------------------------------------------------------
// Path text

std::string FileUtils::NormalizePath(std::string_view path) {
  // Works on the text alone: no lookup on disk, and ".." and doubled slashes stay as they are.
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Makes the folder in front of each separator, from the top down: "a/b/c.txt" makes "a" and then
// "a/b". What follows the last separator is not made, so "a/b/" makes "b" while "a/b" does not. A
// path that begins with a separator has an empty first prefix and throws.
void FileUtils::CreateParentDirectories(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!IsSeparator(path[i])) continue;
    std::string dir(path.substr(0, i));
    if (dir.empty()) Throw("create directory", dir, std::errc::invalid_argument);
    std::error_code ec;
    std::string error;
    if (!fs::is_directory(dir, ec) && !engine::MakeFoldersWalked(dir, &error)) {
      throw FileError("create directory: " + error, dir, std::error_code(errno, std::generic_category()));
    }
  }
}

namespace {
std::vector<std::size_t> SeparatorPositions(std::string_view path) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsSeparator(path[i])) out.push_back(i);
  }
  return out;
}
}  // namespace

// Levels count separators from the right. "a/b/c.txt" has them at 1 and 3: level 0 cuts at 3 and
// gives "a/b", level 1 cuts at 1 and gives "a", and level 2 gives nullopt.
std::optional<std::string> FileUtils::GetAncestorPath(std::string_view path, int level) {
  auto seps = SeparatorPositions(path);
  const int count = static_cast<int>(seps.size());
  if (level < 0 || level >= count) return std::nullopt;
  return std::string(path.substr(0, seps[count - 1 - level]));
}

std::optional<std::string> FileUtils::GetAncestorName(std::string_view path, int level) {
  auto seps = SeparatorPositions(path);
  const int count = static_cast<int>(seps.size());
  if (level < 0 || level >= count) return std::nullopt;
  std::size_t end = seps[count - 1 - level];
  // Index of the separator in front of the wanted name. For "a/b/c.txt" at level 0 it is 0, so the
  // name runs from 2 up to 3 and is "b". At level 1 it is -1: no separator comes before, and the
  // name "a" starts at 0.
  int before = count - 2 - level;
  std::size_t start = before < 0 ? 0 : seps[before] + 1;
  return std::string(path.substr(start, end - start));
}

bool FileUtils::IsPlainFileName(std::string_view name) {
  // The length is given because a view made from the literal alone would end at the NUL, which has
  // to be refused too. ".." is refused wherever it stands, so "a..b" is not plain, while ".hidden"
  // is.
  constexpr std::string_view kSeparators("/\\\0", 3);
  return !name.empty() && name != "." &&
         name.find_first_of(kSeparators) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

bool FileUtils::IsPlainDataFileName(std::string_view name) {
  return IsPlainFileName(name) && name.find(':') == std::string_view::npos;
}

std::string FileUtils::DirectoryOf(std::string_view path) {
  // Looks for the last separator, then steps back over a run of them: "a//b" gives "a", and "a/b/"
  // gives "a/b". A bare name gives an empty string, which EnsureParentOf takes as nothing to
  // create.
  std::size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1])) --i;
  if (i == 0) return {};
  std::size_t end = i - 1;
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  if (end == 0) return std::string(1, path[0]);  // the root
  return std::string(path.substr(0, end));
}

// Compares byte by byte, so case matters, and '?' takes one byte: a letter of two bytes in UTF-8
// needs two of them.
bool FileUtils::MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star takes nothing at first. Its place in the pattern and the name position it has
      // reached are kept for a later retry.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and the rest is tried again. "*.x"
      // against "a.y.x" matches the first '.', fails at 'y', and goes on until the star covers
      // "a.y". Earlier stars need no retry, since taking more with them could gain nothing.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, and trailing stars may stand for nothing. Whatever else is left means
  // that the name is too short: "ab" fails against "abc", while "abc" matches "abc*".
  return p == pattern.size();
}

}  // namespace riposte
