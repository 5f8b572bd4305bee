/*
 * Turns game, store and connection events into text lines, keeps the events in memory and appends
 * the lines to two files, beside an XML file of counters and upload offsets. An event is bounded,
 * given its line, stored in memory, joined to its buffer and flushed to its file before an upload
 * starts. A buffer is cleared after a complete write, so lines that failed go out with a later
 * event. Counter changes wait for a save, but a trim saves at once: offsets count bytes in the
 * line files, so both must change together.
 */
#include "services/event_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/folder_walk.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "platform/engine/number_format.h"
#include "services/analytics_tracker.h"

namespace riposte {

std::string EventJournal::KindName(int id) {
  // A failed login (3) is the login's own to report.
  static constexpr const char* kNames[] = {"watchdog_expired", "connection_lost",   "connect_failed",
                                           "",                 "wait_expired",      "server_list_invalid",
                                           "server_list_failed", "online_switch"};
  // An id outside the table answers the empty text, as entry 3 does, and AddNamed drops an empty
  // name.
  if (id < 0 || id >= static_cast<int>(std::size(kNames))) return {};
  return kNames[id];
}

namespace {

// The element names are the file's format. With another root name a saved file is refused; with
// another counter name the saved value reads as missing.
constexpr const char* kRootName = "journal";
constexpr const char* kValueAttribute = "v";
// Element names of the counters, in the file's order.
constexpr const char* kSequence = "sequence";
constexpr const char* kLightSequence = "lightSequence";
constexpr const char* kSpare = "spare";
constexpr const char* kSummaryCount = "summaries";
constexpr const char* kSessionFights = "sessionFights";
constexpr const char* kSessionSeconds = "sessionSeconds";
constexpr const char* kSnapshotCurrencyA = "snapshotA";
constexpr const char* kSnapshotTime = "snapshotTime";
constexpr const char* kSnapshotLevel = "snapshotLevel";
constexpr const char* kSnapshotCurrencyB = "snapshotB";
constexpr const char* kSnapshotExperience = "snapshotExperience";
constexpr const char* kSnapshotCapped = "snapshotCapped";
constexpr const char* kSpareValue = "spareValue";
constexpr const char* kSnapshotMarker = "snapshotMarker";
constexpr const char* kSnapshotNote = "snapshotNote";
constexpr const char* kSnapshotNumber = "snapshotNumber";
constexpr const char* kPendingOffset = "pendingOffset";
constexpr const char* kSecondaryOffset = "secondaryOffset";

// Cut at a UTF-8 character boundary so a cut text stays valid.
std::string Bounded(std::string text) {
  if (text.size() <= EventJournal::kMaxTextBytes) return text;
  // text[end] is the first byte to go. If a two-byte character fills bytes 2047 and 2048, byte
  // 2048 is a continuation byte, so end steps back to 2047 and the whole character is dropped.
  std::size_t end = EventJournal::kMaxTextBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

bool IsName(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// pugixml answers a missing element or attribute with an empty handle whose value is "", so no
// presence check is needed here.
std::string ValueOf(const pugi::xml_node& root, const char* name) {
  return root.child(name).attribute(kValueAttribute).value();
}

// The parse result decides, so a missing, malformed or out-of-range number reads as 0 and does not
// spoil the rest of the counters.
int32_t Int32Of(const pugi::xml_node& root, const char* name) {
  int32_t value = 0;
  if (!engine::TryParseInt32(ValueOf(root, name), engine::NumberStyles::Integer, value)) return 0;
  return value;
}

int64_t Int64Of(const pugi::xml_node& root, const char* name) {
  int64_t value = 0;
  if (!engine::TryParseInt64(ValueOf(root, name), engine::NumberStyles::Integer, value)) return 0;
  return value;
}

uint32_t UInt32Of(const pugi::xml_node& root, const char* name) {
  uint32_t value = 0;
  if (!engine::TryParseUInt32(ValueOf(root, name), engine::NumberStyles::Integer, value)) return 0;
  return value;
}

void Put(pugi::xml_node& root, const char* name, const std::string& value) {
  root.append_child(name).append_attribute(kValueAttribute).set_value(value.c_str());
}

// Reads at most `limit` bytes past which the file is too long; nullopt when it cannot be read.
std::optional<std::string> ReadTail(const std::string& path, std::size_t limit, bool& cut) {
  cut = false;
  std::error_code error;
  // A missing file counts as an empty text, not as a failure; nullopt is kept for a file that is
  // there but cannot be read.
  if (!std::filesystem::exists(path, error)) return std::string();
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  if (size > limit) {
    cut = true;
    // With a size of 100 and a limit of 40 the reading starts at byte 60, which may lie inside a
    // line; cut tells the caller so.
    in.seekg(static_cast<std::streamoff>(size - limit));
  }
  std::string text(size > limit ? limit : static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank after its size was taken ends early. That is accepted, and gcount below
  // cuts the text to the bytes that were really read.
  if (!in && !in.eof()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

EventJournal& EventJournal::Instance() {
  static EventJournal journal("");
  // Written at the quit's save point, never while the process's statics go.
  journal.flush_at_end_ = false;
  // The folder is known once the file paths are: from then on the lines reach the files (the
  // waiting ones too), and they follow the paths when a new start sets others. The folder is
  // built again only when the cache root changed: this is called on every frame.
  if (FilePaths::IsInitialized() && (journal.cache_root_ != FilePaths::CacheRoot() || journal.folder_.empty())) {
    journal.cache_root_ = FilePaths::CacheRoot();
    std::string folder = FilePaths::GetCacheFile1() + kFolderName;
    // Another cache root can still lead to the same folder; the counters and offsets in memory
    // then stay as they are.
    if (journal.folder_ != folder) {
      // What waits is written to the folder it belongs to; offsets belong to the files of their folder.
      journal.Flush();
      journal.folder_ = std::move(folder);
      // Cleared before Load, because Load keeps the offsets in memory when the new folder has no
      // counters file, and those belong to the old folder's files. The archive offset is not in
      // the counters file, so it starts from 0 as well.
      journal.counters_ = JournalCounters{};
      journal.archive_offset_ = 0;
      journal.Load();
    }
  }
  return journal;
}

EventJournal::EventJournal(std::string folder)
    : folder_(std::move(folder)), transport_(DefaultTransport()), self_(std::make_shared<EventJournal*>(this)) {
  // PathOf joins folder and file name without a separator, so the slash has to be there before
  // Load builds its path.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  Load();
  Upload();
}

void EventJournal::SetTransport(JournalTransport transport) { transport_ = std::move(transport); }

void EventJournal::SetKindTexts(std::string pending, std::string secondary, std::string archive) {
  pending_kind_ = std::move(pending);
  secondary_kind_ = std::move(secondary);
  archive_kind_ = std::move(archive);
}

int64_t EventJournal::Now() const {
  if (transport_.now) return transport_.now();
  using engine::DeviceClock;
  const int64_t ticks = DeviceClock::UtcNowTicks() - DeviceClock::kUnixEpochTicks;
  // Rounds down for times before 1970 too, where integer division would round towards zero. With
  // 10 ticks to a second, -25 ticks give -2 with a remainder of -5, and the extra 1 makes -3.
  return ticks / DeviceClock::kTicksPerSecond - (ticks % DeviceClock::kTicksPerSecond < 0 ? 1 : 0);
}

std::string EventJournal::PathOf(const char* file) const { return folder_ + file; }

void EventJournal::Add(int kind, JournalValues values) {
  // Recorded first, so the new line has had its try at the file before the upload begins.
  Record(kind, false, std::move(values));
  Upload();
}

void EventJournal::AddSecondary(int kind, JournalValues values) {
  Record(kind, true, std::move(values));
  UploadSecondary();
}

void EventJournal::AddById(int id) { AddNamed(KindName(id)); }

void EventJournal::AddText(const std::string& name) { AddNamed(name); }

void EventJournal::AddTimeout(std::string_view command) {
  if (command.empty() || command.starts_with(kReservedCommandPrefix)) return;
  AddNamed(std::string(command));
}

void EventJournal::AddNamed(const std::string& name) {
  if (name.empty()) return;
  // Folds ASCII letters only and without the locale, so "PING" and "ping" both match the ignored
  // name on any device.
  const auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  if (std::ranges::equal(name, kIgnoredEventName, {}, lower, lower)) return;
  // A transport without an online probe counts as offline, and the event is then dropped rather
  // than held back for later.
  if (!transport_.online || !transport_.online()) return;
  const std::string language = transport_.language ? transport_.language() : std::string();
  Record(kConnectionProblem, false, {{kProblemKey, name}, {kLanguageKey, language}}, &EventJournal::ConnectionLine);
  Upload();
}

void EventJournal::Record(int kind, bool secondary, JournalValues values) {
  Record(kind, secondary, std::move(values), &EventJournal::FormatLine);
}

std::string EventJournal::ConnectionLine(const JournalEvent& event) { return FormatLine(event); }

void EventJournal::Record(int kind, bool secondary, JournalValues values,
                          std::string (*format)(const JournalEvent& event)) {
  // The values keep their order and those past the 64th go, so the place of a value decides
  // whether it survives.
  if (values.size() > kMaxValues) {
    Log::WarningFormat("Event journal: event {0} keeps {1} of its {2} values", engine::FormatInt(kind),
                       engine::FormatInt(static_cast<int64_t>(kMaxValues)),
                       engine::FormatInt(static_cast<int64_t>(values.size())));
    values.resize(kMaxValues);
  }
  for (auto& [name, value] : values) {
    // Names and text values are cut before the line is built, so the memory list and the file work
    // from the same bounded texts.
    name = Bounded(std::move(name));
    if (std::string* text = value.MutableText()) *text = Bounded(std::move(*text));
  }
  JournalEvent event{kind, secondary, std::move(values)};
  // A counted list gets no line; others without an analytics line (no profile yet, kinds only
  // the journal knows) keep their plain line.
  event.line = kind == kConnectionProblem ? AnalyticsTracker::BuildConnectionProblem(*this, event.values)
                                          : AnalyticsTracker::TrackJournalEvent(*this, kind, &event.values);
  // A store receipt is kept, and written, only as its digest.
  for (auto& [name, value] : event.values) {
    if (const std::string* text = value.Text(); name == journal_names::kReceipt && text && !text->empty()) {
      value = AnalyticsTracker::Md5Upper(*text);
    }
  }
  // Formatted after the loop above, so the plain line carries a receipt's digest and not the
  // receipt itself.
  if (event.line.empty() && kind != static_cast<int>(AnalyticsEventKind::ListViewed)) event.line = format(event);
  // Copied because the event moves into the memory list next, while its line is still needed for
  // the buffer.
  const std::string line = event.line;
  // At 1000 events the oldest makes room and is counted, so the list's size plus dropped_ is the
  // number recorded so far.
  if (events_.size() >= kMaxEvents) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(std::move(event));
  if (secondary) {
    AppendLine(secondary_buffer_, line);
    // Runs even when this event has no line, which gives lines left from an earlier failure
    // another try.
    FlushBuffer(secondary_buffer_, kSecondaryFile, counters_.secondaryOffset);
  } else {
    AppendLine(primary_buffer_, line);
    FlushBuffer(primary_buffer_, kPendingFile, counters_.pendingOffset);
  }
}

void EventJournal::AppendLine(std::string& buffer, const std::string& line) {
  if (line.empty()) return;
  // Lines that wait for an unwritable file (or for the folder) go oldest first past the bound;
  // the new line always stays.
  if (!buffer.empty() && buffer.size() + 1 + line.size() > kMaxBufferBytes) {
    // The room left for old lines once the new line and its feed are counted. With 1,048,000 bytes
    // waiting and a line of 1,000, keep is 1,047,575. A line that fills the bound by itself gives
    // 0, and all the older lines go.
    const std::size_t keep = kMaxBufferBytes > line.size() + 1 ? kMaxBufferBytes - line.size() - 1 : 0;
    if (buffer.size() > keep) {
      // Looks for the first line end at or after the surplus, so whole lines are dropped. In the
      // example above the search starts at byte 425; without a feed from there on the buffer is
      // emptied.
      const std::size_t feed = buffer.find('\n', buffer.size() - keep);
      buffer.erase(0, feed == std::string::npos ? buffer.size() : feed + 1);
      Log::Warning("Event journal: the oldest waiting lines are dropped");
    }
  }
  if (!buffer.empty()) buffer += '\n';
  buffer += line;
}

bool EventJournal::FlushBuffer(std::string& buffer, const char* file, int64_t& offset) {
  // With no folder yet the lines stay in memory and the answer is false; an empty buffer is a
  // success either way.
  if (buffer.empty() || folder_.empty()) return buffer.empty();
  const std::string path = PathOf(file);
  std::string error;
  const int fd = OpenForAppend(file, error);
  if (fd < 0) {
    Log::ErrorFormat("Event journal: {0} not opened ({1}); the lines wait", path, error);
    return false;
  }
  struct stat info {};
  bool written = ::fstat(fd, &info) == 0;
  // The size before the write decides whether a leading feed is needed and is the length to return
  // to if the write fails.
  const off_t before = written ? info.st_size : 0;
  // A feed ends the file's last line first.
  std::string bytes;
  // Lines are joined by feeds and the file ends without one. To a file holding "a", a buffer
  // "b\nc" is appended as "\nb\nc"; an empty file gets the buffer alone.
  if (before > 0) {
    bytes.reserve(buffer.size() + 1);
    bytes += '\n';
    bytes += buffer;
  }
  const std::string& out = before > 0 ? bytes : buffer;
  std::size_t done = 0;
  while (written && done < out.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from done; an interrupted call
    // is simply repeated.
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // A part written goes again: the lines stay whole in the file and in the buffer.
  if (!written && done > 0 && ::ftruncate(fd, before) != 0) {
    Log::ErrorFormat("Event journal: {0} keeps a cut line", path);
  }
  // An interrupted close is not a failure: the writes had all succeeded, and keeping the buffer
  // would append the same lines a second time.
  if (::close(fd) != 0 && written && errno != EINTR) {
    error = std::strerror(errno);
    written = false;
  }
  if (!written) {
    Log::ErrorFormat("Event journal: {0} not written ({1}); the lines wait", path, error);
    return false;
  }
  // The one place where a flush empties the buffer, reached after all bytes are written. A trim
  // that fails afterwards does not bring the lines back.
  buffer.clear();
  if (static_cast<uint64_t>(before) + out.size() > kMaxLineFileBytes) TrimFile(path, offset);
  return true;
}

int EventJournal::OpenForAppend(const char* file, std::string& error) {
  // A folder removed or replaced since is walked to again.
  struct stat info {};
  // The open descriptor is reused until the folder's path changes or the folder is gone; a link
  // count of 0 marks a directory removed while it was still open.
  if (folder_fd_ && (folder_fd_path_ != folder_ || ::fstat(folder_fd_.get(), &info) != 0 || info.st_nlink == 0)) {
    folder_fd_.reset();
  }
  if (!folder_fd_) {
    if (!engine::MakeFoldersWalked(folder_, &error)) return -1;
    engine::Fd folder;
    if (!engine::WalkToFolder(folder_, false, folder, &error)) return -1;
    folder_fd_ = std::move(folder);
    folder_fd_path_ = folder_;
  }
  // Opened relative to the folder descriptor, so the path is not resolved again. O_APPEND puts
  // each write at the file's end, and O_NOFOLLOW makes the call fail when the name is a symbolic
  // link.
  const int fd = ::openat(folder_fd_.get(), file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) error = std::strerror(errno);
  return fd;
}

void EventJournal::TrimFile(const std::string& path, int64_t& offset) {
  bool cut = false;
  // Keeps the newest 12 MiB of a file that has passed 16 MiB. The gap leaves about 4 MiB of
  // appends before the file has to be rewritten again.
  std::optional<std::string> text = ReadTail(path, kTrimmedBytes, cut);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!text || error) {
    Log::ErrorFormat("Event journal: {0} could not be read to trim it", path);
    return;
  }
  // The tail starts inside a line: that part goes too.
  if (cut) {
    const std::size_t feed = text->find('\n');
    text->erase(0, feed == std::string::npos ? text->size() : feed + 1);
  }
  std::string why;
  // The offset is changed only after this replacement succeeds; on failure the old file and its
  // old offset still match.
  if (!engine::WriteFileAtomic(path, *text, &why)) {
    Log::ErrorFormat("Event journal: {0} not trimmed ({1})", path, why);
    return;
  }
  const int64_t removed = static_cast<int64_t>(size) - static_cast<int64_t>(text->size());
  Log::WarningFormat("Event journal: the oldest {0} bytes of {1} are dropped", engine::FormatInt(removed), path);
  // What was sent of the file stays sent: the upload goes on at the same line.
  offset = std::max<int64_t>(0, offset - removed);
  // Saved at once and not at the next save point, because the offset on disk still counts from the
  // start of the untrimmed file.
  Save();
}

// The number is raised before it is answered, so fresh counters give 1 first. The change is only
// marked for saving, which spares a file write per call.
int32_t EventJournal::NextSequence() {
  ++counters_.sequence;
  SaveLater();
  return counters_.sequence;
}

int32_t EventJournal::NextLightSequence() {
  ++counters_.lightSequence;
  SaveLater();
  return counters_.lightSequence;
}

void EventJournal::SetSummaryCount(int32_t value) {
  counters_.summaryCount = value;
  SaveLater();
}

void EventJournal::SetSessionFights(int32_t value) {
  counters_.sessionFights = value;
  SaveLater();
}

void EventJournal::SetSessionSeconds(int32_t value) {
  counters_.sessionSeconds = value;
  SaveLater();
}

void EventJournal::OnPause(bool paused) {
  if (paused) return TakeSnapshot();
  // last_upload_time_ starts at 0, so a resume before it has been set passes this test under a
  // normal clock.
  if (Now() - last_upload_time_ >= kResumeUploadSeconds) Upload();
}

void EventJournal::TakeSnapshot() {
  counters_.snapshotTime = Now();
  // Without a profile the player's values keep what the last snapshot held, while the time,
  // marker, note and number are still renewed.
  if (const auto& profile = GameData::Profile()) {
    counters_.snapshotCurrencyA = profile->GetGems();
    counters_.snapshotLevel = profile->GetLevel();
    counters_.snapshotCurrencyB = profile->GetCoins();
    counters_.snapshotExperience = profile->GetExperience();
    counters_.snapshotCapped = profile->GetCappedValue();
  }
  counters_.snapshotMarker = JournalCounters::kDefaultMarker;
  counters_.snapshotNote.clear();
  counters_.snapshotNumber = 0;
  // Save rather than Flush, since the fields above were set without marking a change. Other
  // waiting counters go out in the same write.
  Save();
}

// Clears the counts but keeps both offsets: the line files are still there, and offsets of 0 would
// point again at lines already sent.
void EventJournal::ResetCounters() {
  const int64_t pending = counters_.pendingOffset;
  const int64_t secondary = counters_.secondaryOffset;
  counters_ = JournalCounters{};
  counters_.pendingOffset = pending;
  counters_.secondaryOffset = secondary;
}

bool EventJournal::Save() {
  if (folder_.empty()) return true;
  const std::string path = PathOf(kCountersFile);
  std::string error;
  // On failure unsaved_ keeps its value, so a waiting change is still due at the next save point.
  if (!engine::WriteFileAtomic(path, WriteCounters(counters_), &error)) {
    Log::ErrorFormat("Event journal: counters not saved to {0} ({1})", path, error);
    return false;
  }
  unsaved_ = false;
  ticks_unsaved_ = 0;
  return true;
}

void EventJournal::SaveLater() {
  // Without a folder there is no file to write, so nothing is marked as waiting.
  if (!folder_.empty()) unsaved_ = true;
}

bool EventJournal::Flush() { return !unsaved_ || Save(); }

void EventJournal::Load() {
  unsaved_ = false;
  ticks_unsaved_ = 0;
  if (folder_.empty()) return ResetCounters();
  const std::string path = PathOf(kCountersFile);
  std::error_code exists;
  if (!std::filesystem::exists(path, exists)) return ResetCounters();
  bool cut = false;
  // One byte above the bound is asked for. A file of 65,536 bytes is accepted, one of 65,537 is
  // read whole and refused by ParseCounters, and a longer one comes back cut.
  const std::optional<std::string> text = ReadTail(path, kMaxCountersBytes + 1, cut);
  std::string error;
  std::optional<JournalCounters> counters;
  if (!text) {
    error = "not readable";
  } else if (cut) {
    error = "too long";
  } else {
    counters = ParseCounters(*text, &error);
  }
  if (!counters) {
    // The refused text goes to the log now, because the next successful save replaces the file.
    if (text && !cut) Log::Long(*text);
    Log::ErrorFormat("Event journal: counters file {0} not read ({1}); the counters start from 0", path, error);
    return ResetCounters();
  }
  counters_ = std::move(*counters);
}

// Values are written as JSON strings whatever their type: kind 5 with a value named level whose
// text is "3" gives {"kind":5,"level":"3"}. Without values just the kind remains.
std::string EventJournal::FormatLine(const JournalEvent& event) {
  std::string line = "{\"kind\":" + engine::FormatInt(event.kind);
  for (const auto& [name, value] : event.values) {
    line += ',';
    AppendJsonString(line, name);
    line += ':';
    AppendJsonString(line, value.ToText());
  }
  line += '}';
  return line;
}

JournalValues EventJournal::NameValues(const std::vector<std::string>& values) {
  JournalValues named;
  named.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string& value = values[i];
    const std::size_t equals = value.find('=');
    // Splits at the first equals sign, so "mode=a=b" is named mode with the value "a=b". "2x=1" in
    // second place has no valid name before the sign and is kept whole under the name "2".
    if (equals != std::string::npos && IsName(std::string_view(value).substr(0, equals))) {
      named.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else {
      named.emplace_back(engine::FormatInt(static_cast<int64_t>(i + 1)), value);
    }
  }
  return named;
}

// Each value written here has its matching read in ParseCounters under the same element name; a
// counter added to one has to be added to the other or it is lost on the next load.
std::string EventJournal::WriteCounters(const JournalCounters& c) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("utf-8");
  pugi::xml_node root = document.append_child(kRootName);
  using engine::FormatInt;
  Put(root, kSequence, FormatInt(c.sequence));
  Put(root, kLightSequence, FormatInt(c.lightSequence));
  Put(root, kSpare, FormatInt(c.spare));
  Put(root, kSummaryCount, FormatInt(c.summaryCount));
  Put(root, kSessionFights, FormatInt(c.sessionFights));
  Put(root, kSessionSeconds, FormatInt(c.sessionSeconds));
  Put(root, kSnapshotCurrencyA, FormatInt(c.snapshotCurrencyA));
  Put(root, kSnapshotTime, FormatInt(c.snapshotTime));
  Put(root, kSnapshotLevel, FormatInt(c.snapshotLevel));
  Put(root, kSnapshotCurrencyB, FormatInt(c.snapshotCurrencyB));
  Put(root, kSnapshotExperience, FormatInt(c.snapshotExperience));
  Put(root, kSnapshotCapped, FormatInt(c.snapshotCapped));
  Put(root, kSpareValue, FormatInt(c.spareValue));
  Put(root, kSnapshotMarker, c.snapshotMarker);
  Put(root, kSnapshotNote, c.snapshotNote);
  Put(root, kSnapshotNumber, FormatInt(c.snapshotNumber));
  Put(root, kPendingOffset, FormatInt(c.pendingOffset));
  Put(root, kSecondaryOffset, FormatInt(c.secondaryOffset));
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::optional<JournalCounters> EventJournal::ParseCounters(std::string_view text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<JournalCounters> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Checked before the parser runs, so an oversized text is not turned into a document.
  if (text.size() > kMaxCountersBytes) return fail("too long");
  pugi::xml_document document;
  // Flat document: no DOCTYPE or entity expansion is asked of the parser.
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype, pugi::encoding_utf8);
  // A document that does not parse or has another root fails as a whole, whereas a single bad
  // number below reads as 0 and the rest is kept.
  if (!parsed) return fail(std::string("not a document: ") + parsed.description());
  const pugi::xml_node root = document.child(kRootName);
  if (!root) return fail("no root element");
  JournalCounters c;
  c.sequence = Int32Of(root, kSequence);
  c.lightSequence = Int32Of(root, kLightSequence);
  c.spare = Int32Of(root, kSpare);
  c.summaryCount = Int32Of(root, kSummaryCount);
  c.sessionFights = Int32Of(root, kSessionFights);
  c.sessionSeconds = Int32Of(root, kSessionSeconds);
  c.snapshotCurrencyA = Int64Of(root, kSnapshotCurrencyA);
  c.snapshotTime = Int64Of(root, kSnapshotTime);
  c.snapshotLevel = Int32Of(root, kSnapshotLevel);
  c.snapshotCurrencyB = Int64Of(root, kSnapshotCurrencyB);
  c.snapshotExperience = UInt32Of(root, kSnapshotExperience);
  c.snapshotCapped = Int32Of(root, kSnapshotCapped);
  c.spareValue = Int32Of(root, kSpareValue);
  const pugi::xml_attribute marker = root.child(kSnapshotMarker).attribute(kValueAttribute);
  // A missing marker takes the default, but one stored as an empty text stays empty; ValueOf could
  // not tell the two apart.
  c.snapshotMarker = marker ? Bounded(marker.value()) : std::string(JournalCounters::kDefaultMarker);
  c.snapshotNote = Bounded(ValueOf(root, kSnapshotNote));
  c.snapshotNumber = Int32Of(root, kSnapshotNumber);
  // A negative offset is no place in a file.
  c.pendingOffset = std::max<int64_t>(0, Int64Of(root, kPendingOffset));
  // Both offsets are held at 0 or above: a stored -5 becomes 0, the start of the file.
  c.secondaryOffset = std::max<int64_t>(0, Int64Of(root, kSecondaryOffset));
  return c;
}

}  // namespace riposte
