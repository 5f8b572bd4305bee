#include "services/event_journal.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "platform/engine/number_format.h"
#include "services/analytics_tracker.h"

namespace riposte {

std::string EventJournal::KindName(int kind) {
  static constexpr const char* kNames[] = {"session_start", "session_end", "fight_finished", "",
                                           "purchase", "level_up", "quest_done", "reward"};
  if (kind < 0 || kind >= static_cast<int>(std::size(kNames))) return {};
  return kNames[kind];
}

namespace {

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

std::string ValueOf(const pugi::xml_node& root, const char* name) {
  return root.child(name).attribute(kValueAttribute).value();
}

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
  if (!std::filesystem::exists(path, error)) return std::string();
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  if (size > limit) {
    cut = true;
    in.seekg(static_cast<std::streamoff>(size - limit));
  }
  std::string text(size > limit ? limit : static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in && !in.eof()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

EventJournal& EventJournal::Instance() {
  static EventJournal journal("");
  // The folder is known once the file paths are: from then on the lines reach the files.
  if (journal.folder_.empty() && FilePaths::IsInitialized()) {
    journal.folder_ = FilePaths::GetCacheFile1() + kFolderName;
    journal.Load();
  }
  return journal;
}

EventJournal::EventJournal(std::string folder) : folder_(std::move(folder)) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  Load();
}

std::string EventJournal::PathOf(const char* file) const { return folder_ + file; }

void EventJournal::Add(int kind, JournalValues values) { Record(kind, false, std::move(values)); }

void EventJournal::AddSecondary(int kind, JournalValues values) { Record(kind, true, std::move(values)); }

void EventJournal::Record(int kind, bool secondary, JournalValues values) {
  if (values.size() > kMaxValues) {
    Log::WarningFormat("Event journal: event {0} keeps {1} of its {2} values", engine::FormatInt(kind),
                       engine::FormatInt(static_cast<int64_t>(kMaxValues)),
                       engine::FormatInt(static_cast<int64_t>(values.size())));
    values.resize(kMaxValues);
  }
  for (auto& [name, value] : values) {
    name = Bounded(std::move(name));
    if (std::string* text = value.MutableText()) *text = Bounded(std::move(*text));
  }
  JournalEvent event{kind, secondary, std::move(values)};
  // A counted list gets no line; others without an analytics line (no profile yet, kinds only
  // the journal knows) keep their plain line.
  constexpr int kConnectionProblem = static_cast<int>(AnalyticsEventKind::ConnectionProblem);
  event.line = kind == kConnectionProblem ? AnalyticsTracker::BuildConnectionProblem(*this, event.values)
                                          : AnalyticsTracker::TrackJournalEvent(*this, kind, &event.values);
  // A store receipt is kept, and written, only as its digest.
  for (auto& [name, value] : event.values) {
    if (const std::string* text = value.Text(); name == journal_names::kReceipt && text && !text->empty()) {
      value = AnalyticsTracker::Md5Upper(*text);
    }
  }
  if (event.line.empty() && kind != static_cast<int>(AnalyticsEventKind::ListViewed)) event.line = FormatLine(event);
  const std::string line = event.line;
  if (events_.size() >= kMaxEvents) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(std::move(event));
  if (!line.empty()) FlushLine(secondary ? kSecondaryFile : kPendingFile, line);
}

void EventJournal::FlushLine(const char* file, const std::string& line) {
  if (folder_.empty()) return;
  const std::string path = PathOf(file);
  try {
    bool cut = false;
    std::optional<std::string> text = ReadTail(path, kMaxLineFileBytes, cut);
    if (!text) {
      Log::ErrorFormat("Event journal: {0} could not be read, the line is lost", path);
      return;
    }
    // A cut file starts inside a line: that part goes.
    if (cut) {
      const std::size_t feed = text->find('\n');
      text->erase(0, feed == std::string::npos ? text->size() : feed + 1);
    }
    if (!text->empty()) *text += '\n';
    *text += line;
    // Oldest whole lines go first when the file would grow past its bound.
    while (text->size() > kMaxLineFileBytes) {
      const std::size_t feed = text->find('\n');
      if (feed == std::string::npos) {
        text->clear();
        break;
      }
      text->erase(0, feed + 1);
    }
    std::string error;
    if (!engine::WriteFileAtomic(path, *text, &error)) {
      Log::ErrorFormat("Event journal: {0} not written ({1}), the line is lost", path, error);
    }
  } catch (const std::exception& e) {
    Log::ErrorFormat("Event journal: {0} not written ({1}), the line is lost", path, std::string(e.what()));
  }
}

int32_t EventJournal::NextSequence() {
  ++counters_.sequence;
  Save();
  return counters_.sequence;
}

int32_t EventJournal::NextLightSequence() {
  ++counters_.lightSequence;
  Save();
  return counters_.lightSequence;
}

void EventJournal::SetSummaryCount(int32_t value) {
  counters_.summaryCount = value;
  Save();
}

void EventJournal::SetSessionFights(int32_t value) {
  counters_.sessionFights = value;
  Save();
}

void EventJournal::SetSessionSeconds(int32_t value) {
  counters_.sessionSeconds = value;
  Save();
}

void EventJournal::OnPause(bool paused) {
  if (paused) TakeSnapshot();
}

void EventJournal::TakeSnapshot() {
  using engine::DeviceClock;
  const int64_t ticks = DeviceClock::UtcNowTicks() - DeviceClock::kUnixEpochTicks;
  counters_.snapshotTime = ticks / DeviceClock::kTicksPerSecond - (ticks % DeviceClock::kTicksPerSecond < 0 ? 1 : 0);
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
  Save();
}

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
  if (!engine::WriteFileAtomic(path, WriteCounters(counters_), &error)) {
    Log::ErrorFormat("Event journal: counters not saved to {0} ({1})", path, error);
    return false;
  }
  return true;
}

void EventJournal::Load() {
  if (folder_.empty()) return ResetCounters();
  const std::string path = PathOf(kCountersFile);
  std::error_code exists;
  if (!std::filesystem::exists(path, exists)) return ResetCounters();
  bool cut = false;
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
    if (text && !cut) Log::Long(*text);
    Log::ErrorFormat("Event journal: counters file {0} not read ({1}); the counters start from 0", path, error);
    return ResetCounters();
  }
  counters_ = std::move(*counters);
}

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
    if (equals != std::string::npos && IsName(std::string_view(value).substr(0, equals))) {
      named.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else {
      named.emplace_back(engine::FormatInt(static_cast<int64_t>(i + 1)), value);
    }
  }
  return named;
}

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
  if (text.size() > kMaxCountersBytes) return fail("too long");
  pugi::xml_document document;
  // Flat document: no DOCTYPE or entity expansion is asked of the parser.
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype, pugi::encoding_utf8);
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
  // The time and the offsets read back as 32-bit numbers.
  c.snapshotTime = Int32Of(root, kSnapshotTime);
  c.snapshotLevel = Int32Of(root, kSnapshotLevel);
  c.snapshotCurrencyB = Int64Of(root, kSnapshotCurrencyB);
  c.snapshotExperience = UInt32Of(root, kSnapshotExperience);
  c.snapshotCapped = Int32Of(root, kSnapshotCapped);
  c.spareValue = Int32Of(root, kSpareValue);
  const pugi::xml_attribute marker = root.child(kSnapshotMarker).attribute(kValueAttribute);
  c.snapshotMarker = marker ? Bounded(marker.value()) : std::string(JournalCounters::kDefaultMarker);
  c.snapshotNote = Bounded(ValueOf(root, kSnapshotNote));
  c.snapshotNumber = Int32Of(root, kSnapshotNumber);
  c.pendingOffset = Int32Of(root, kPendingOffset);
  c.secondaryOffset = Int32Of(root, kSecondaryOffset);
  return c;
}

}  // namespace riposte
