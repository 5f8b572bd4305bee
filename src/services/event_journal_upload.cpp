// The journal's uploads: chunks of whole lines read from an offset, sent one at a time per
// channel, the next after a confirmation; confirmed lines of the pending file are archived.
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "platform/engine/number_format.h"
#include "services/event_journal.h"

#include <fcntl.h>
#include <unistd.h>

namespace riposte {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

bool AppendBytes(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = engine::OpenForWriteWalked(path, O_WRONLY | O_CREAT | O_APPEND, 0644, &error);
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && ok && errno != EINTR) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace

bool EventJournal::IsConfirmed(bool success, std::string_view reply) {
  if (!success || reply.size() > kMaxReplyBytes) return false;
  try {
    const JsonNode::Ptr root = Json::Parse(reply);
    const JsonNode::Ptr status = root && root->IsObject() ? root->Get(kStatusKey) : nullptr;
    return status && status->IsString() && status->Value() == kConfirmedText;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> EventJournal::ReadChunk(const std::string& path, int64_t& offset, std::size_t limit) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::string();
  const auto size = static_cast<int64_t>(std::filesystem::file_size(path, error));
  if (error) {
    Log::ErrorFormat("Event journal: {0} could not be read ({1})", path, error.message());
    return std::nullopt;
  }
  // A file shorter than its offset was replaced: it is all new.
  if (offset < 0 || offset > size) offset = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::ErrorFormat("Event journal: {0} could not be opened", path);
    return std::nullopt;
  }
  in.seekg(offset);
  std::string chunk;
  chunk.reserve(static_cast<std::size_t>(std::min<int64_t>(size - offset, static_cast<int64_t>(limit) + kReadBlock)) + 1);
  // Lines go straight into the chunk; `line_start` is where the line being read began.
  std::size_t line_start = 0;
  int64_t end = offset;
  int64_t position = offset;
  std::vector<char> block(kReadBlock);
  // A line is never longer than a line file may be; past that it is cut where the read stops.
  const int64_t stop = offset + static_cast<int64_t>(std::min<uint64_t>(limit, kMaxLineFileBytes) + kMaxLineFileBytes);
  bool full = false;
  while (!full && position < size && position < stop) {
    const auto want = static_cast<std::streamsize>(std::min<int64_t>(kReadBlock, std::min(size, stop) - position));
    in.read(block.data(), want);
    const std::streamsize got = in.gcount();
    if (got <= 0) {
      Log::ErrorFormat("Event journal: {0} could not be read at {1}", path, engine::FormatInt(position));
      return std::nullopt;
    }
    std::size_t from = 0;
    while (from < static_cast<std::size_t>(got)) {
      const void* hit = std::memchr(block.data() + from, '\n', static_cast<std::size_t>(got) - from);
      const std::size_t to = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - block.data())
                                 : static_cast<std::size_t>(got);
      chunk.append(block.data() + from, to - from);
      if (!hit) break;
      // An empty line (the feed before a line added after the last chunk) holds no event.
      if (chunk.size() > line_start) chunk += '\n';
      line_start = chunk.size();
      end = position + static_cast<int64_t>(to) + 1;
      from = to + 1;
      if (chunk.size() >= limit) {
        full = true;
        break;
      }
    }
    position += got;
  }
  // The file's last line has no feed yet.
  if (!full && chunk.size() > line_start) {
    chunk += '\n';
    end = position;
  }
  offset = end;
  return chunk;
}

void EventJournal::Upload() {
  if (upload_switch_ != kSwitchOn) return;
  last_upload_time_ = Now();
  FlushBuffer(primary_buffer_, kPendingFile, counters_.pendingOffset);
  UploadFile(kPendingFile, counters_.pendingOffset, true, pending_kind_, &EventJournal::OnUploadDone);
}

void EventJournal::UploadSecondary() {
  if (secondary_switch_ != kSwitchOn) return;
  UploadFile(kSecondaryFile, counters_.secondaryOffset, false, secondary_kind_, &EventJournal::OnSecondaryUploadDone);
}

void EventJournal::UploadAll() {
  FlushBuffer(primary_buffer_, kPendingFile, counters_.pendingOffset);
  MovePendingToArchive();
  UploadFile(kArchiveFile, archive_offset_, false, archive_kind_, &EventJournal::OnUploadAllDone);
}

void EventJournal::SetUploadSwitch(bool on) {
  upload_switch_ = on ? kSwitchOn : kSwitchOff;
  if (on) Upload();
}

void EventJournal::SetSecondarySwitch(bool on) {
  secondary_switch_ = on ? kSwitchOn : kSwitchOff;
  if (on) UploadSecondary();
}

void EventJournal::UploadFile(const char* file, int64_t& offset, bool save, const std::string& kind,
                              void (EventJournal::*done)(const std::string& chunk)) {
  if (folder_.empty()) return;
  const std::string path = PathOf(file);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  // A read that fails sends nothing and leaves the offset: the lines go with a later chunk.
  const int64_t before = offset;
  std::optional<std::string> chunk = ReadChunk(path, offset, kChunkBytes);
  // The offset is on disk before the reply can arrive.
  if (save && offset != before) Save();
  if (!chunk || chunk->empty()) return;
  if (!transport_.send) return;
  std::weak_ptr<EventJournal*> self = self_;
  transport_.send(*chunk, kind, [self, done, sent = *chunk](bool success, const std::string& reply) {
    const std::shared_ptr<EventJournal*> journal = self.lock();
    if (!journal || !*journal) return;
    if (!IsConfirmed(success, reply)) {
      Log::Warning("Event journal: a chunk was not confirmed; its channel stops");
      return;
    }
    ((*journal)->*done)(sent);
  });
}

void EventJournal::OnUploadDone(const std::string& chunk) {
  AppendToArchive(chunk);
  ContinueUpload();
}

void EventJournal::ContinueUpload() {
  FlushBuffer(primary_buffer_, kPendingFile, counters_.pendingOffset);
  const std::string path = PathOf(kPendingFile);
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  const auto size = exists ? std::filesystem::file_size(path, error) : 0;
  if (exists && !error && counters_.pendingOffset < static_cast<int64_t>(size)) {
    RunNextFrame(&EventJournal::Upload);
    return;
  }
  EmptyFile(kPendingFile);
  counters_.pendingOffset = 0;
  Save();
}

void EventJournal::OnSecondaryUploadDone(const std::string&) {
  FinishSecondary();
  RunNextFrame(&EventJournal::UploadSecondary);
}

void EventJournal::FinishSecondary() {
  FlushBuffer(secondary_buffer_, kSecondaryFile, counters_.secondaryOffset);
  const std::string path = PathOf(kSecondaryFile);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  const auto size = std::filesystem::file_size(path, error);
  if (error || counters_.secondaryOffset < static_cast<int64_t>(size)) return;
  EmptyFile(kSecondaryFile);
  counters_.secondaryOffset = 0;
  Save();
}

void EventJournal::OnUploadAllDone(const std::string&) { RunNextFrame(&EventJournal::UploadAll); }

void EventJournal::AppendToArchive(const std::string& text) {
  const std::string path = PathOf(kArchiveFile);
  std::string error;
  if (!AppendBytes(path, text, error)) {
    Log::ErrorFormat("Event journal: {0} not written ({1})", path, error);
    return;
  }
  std::error_code size_error;
  if (std::filesystem::file_size(path, size_error) > kMaxLineFileBytes && !size_error) TrimFile(path, archive_offset_);
}

void EventJournal::MovePendingToArchive() {
  if (folder_.empty()) return;
  const std::string pending = PathOf(kPendingFile);
  std::string error;
  if (!engine::MakeFoldersWalked(folder_, &error)) {
    Log::ErrorFormat("Event journal: folder {0} not made ({1})", folder_, error);
    return;
  }
  std::error_code exists_error;
  if (!std::filesystem::exists(pending, exists_error)) {
    AppendToArchive({});
    return;
  }
  // Whole lines up to the file's bound; a longer file keeps only its newest.
  int64_t from_offset = 0;
  const auto size = static_cast<int64_t>(std::filesystem::file_size(pending, exists_error));
  if (!exists_error && size > static_cast<int64_t>(kMaxLineFileBytes)) {
    from_offset = size - static_cast<int64_t>(kMaxLineFileBytes);
  }
  const std::optional<std::string> read = ReadChunk(pending, from_offset, kMaxLineFileBytes * 2);
  if (!read) {
    Log::ErrorFormat("Event journal: {0} could not be read into the archive", pending);
    return;
  }
  const std::string& text = *read;
  // Every line ends with its feed in the archive.
  std::string lines;
  lines.reserve(text.size() + 1);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t feed = text.find('\n', from);
    if (feed == std::string::npos) feed = text.size();
    if (feed > from) {
      lines.append(text, from, feed - from);
      lines += '\n';
    }
    from = feed + 1;
  }
  AppendToArchive(lines);
  EmptyFile(kPendingFile);
  // The emptied file starts again at its first byte.
  counters_.pendingOffset = 0;
  Save();
}

void EventJournal::EmptyFile(const char* file) {
  const std::string path = PathOf(file);
  std::string error;
  if (!engine::WriteFileAtomic(path, {}, &error)) Log::ErrorFormat("Event journal: {0} not emptied ({1})", path, error);
}

void EventJournal::RunNextFrame(void (EventJournal::*action)()) {
  std::weak_ptr<EventJournal*> self = self_;
  auto step = [self, action] {
    const std::shared_ptr<EventJournal*> journal = self.lock();
    if (journal && *journal) ((*journal)->*action)();
  };
  if (transport_.nextFrame) {
    transport_.nextFrame(std::move(step));
  } else {
    step();
  }
}

}  // namespace riposte
