// The preference store and its crash-safe file.
#include "platform/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
constexpr const char* kFileName = "prefs.json";
constexpr const char* kLockName = "prefs.lock";

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The data directories this process owns, by canonical path. Their lock descriptors stay open
// until the process ends, because the game makes a new store on the same directory at every
// restart and must not lose the directory to a second game in between.
struct OwnedDirectories {
  std::mutex mutex;
  std::map<std::string, int> locks;
};
OwnedDirectories& ownedDirectories() {
  static OwnedDirectories owned;
  return owned;
}

// Creates `file` for writing only when nothing stands at its name, never through a link planted
// there. A file left at that name by a run killed in the middle of a save (or a link put there) is
// removed first: the store's own directory lock says no other game writes it.
int createExclusive(const std::filesystem::path& file) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(file.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(file.c_str()) == 0) fd = ::open(file.c_str(), kFlags, 0644);
  return fd;
}

// Copies `from` to a new file `to` (which must not exist yet, nor be a link), flushed; the
// system's error text when that fails, with no partial copy left behind.
std::string copyExclusive(const std::filesystem::path& from, const std::filesystem::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errnoText();
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    const std::string why = errnoText();
    ::close(in);
    return why;
  }
  std::string why;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = errnoText();
    if (n <= 0) break;
    if (!writeAll(out, std::string(buffer, static_cast<std::size_t>(n)))) {
      why = errnoText();
      break;
    }
  }
  if (why.empty() && ::fsync(out) != 0) why = errnoText();
  ::close(in);
  ::close(out);
  if (!why.empty()) ::unlink(to.c_str());
  return why;
}

// Writes `content` to a new file `to` (which must not exist yet, nor be a link), flushed; the
// system's error text when that fails, with no partial file left behind.
std::string writeNew(const std::filesystem::path& to, const std::string& content) {
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) return errnoText();
  std::string why;
  if (!writeAll(out, content) || ::fsync(out) != 0) why = errnoText();
  ::close(out);
  if (!why.empty()) ::unlink(to.c_str());
  return why;
}

bool nameTaken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

std::filesystem::path defaultDataDir(std::string_view program) {
  if (program.empty()) return {};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / program;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".local" / "share" / program;
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) Debug::LogError("Preference store: cannot create " + dataDir.string() + ": " + ec.message());
  file_ = dataDir / kFileName;
  claimDirectory(dataDir);
  load();
}

void PreferenceStore::claimDirectory(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(dataDir, ec);
  const std::string key = ec ? dataDir.string() : canonical.string();
  OwnedDirectories& owned = ownedDirectories();
  std::lock_guard<std::mutex> guard(owned.mutex);
  if (owned.locks.count(key)) return;
  const std::filesystem::path lockFile = dataDir / kLockName;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  // A directory where not even a lock file can be made cannot take saves either: the first save
  // reports that, and there is nothing for two games to overwrite.
  if (fd < 0) return;
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked == 0) {
    owned.locks.emplace(key, fd);
    return;
  }
  const bool inUse = errno == EWOULDBLOCK;
  const std::string why = errnoText();
  ::close(fd);
  if (inUse) {
    readOnly_ = true;
    Debug::LogError("Preference store: " + dataDir.string() +
                    " is in use by another running game; this one reads the saved progress but saves nothing");
  } else {
    // A file system without locks: one game per directory is then up to the player.
    Debug::LogError("Preference store: cannot lock " + lockFile.string() + ": " + why + "; saving without a lock");
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  dropWrongKind(key, "a text where a number is read");
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  dropWrongKind(key, "a number where a text is read");
  return std::string(defaultValue);
}

// Only a value the file brought is dropped: one the game itself set of the other kind stays (the
// last write decides the kind), since no file holds it yet.
void PreferenceStore::dropWrongKind(std::string_view key, const char* what) const {
  auto fromFile = fromFile_.find(key);
  if (fromFile == fromFile_.end()) return;
  fromFile_.erase(fromFile);
  values_.erase(values_.find(key));
  std::string kept;
  copyAside(kept);
  Debug::LogError("Preference store " + printable(file_.string(), 200) + ": dropped " + quotedForLog(key) + ", " +
                  what + kept);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (auto fromFile = fromFile_.find(key); fromFile != fromFile_.end()) fromFile_.erase(fromFile);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* i = std::get_if<std::int32_t>(&it->second); i && *i == value) return;
    it->second = static_cast<std::int32_t>(value);
  } else {
    values_.emplace(std::string(key), static_cast<std::int32_t>(value));
  }
  dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (auto fromFile = fromFile_.find(key); fromFile != fromFile_.end()) fromFile_.erase(fromFile);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
    it->second = std::string(value);
  } else {
    values_.emplace(std::string(key), std::string(value));
  }
  dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteAll() {
  fromFile_.clear();
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;  // nothing changed: no disk access at all
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  // Said once when the store opened: the other game owns the file, or it could not be read.
  if (readOnly_ || keptInMemory_) return false;
  if (!writeAtomically(serialize(values_))) return false;
  dirty_ = false;
  return true;
}

// Write a temporary file, flush it to disk, then rename it over the old file: a crash at any
// point leaves either the old store or the new one, never a torn file.
bool PreferenceStore::writeAtomically(const std::string& content) {
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  // The wallet saves every frame: a disk that stays full would log a line per frame, so only the
  // first failure of a run is logged, and the save that works again says so.
  auto fail = [&](const std::string& what) {
    if (!failing_)
      Debug::LogError("Preference store: save failed (" + what + "); the previous file is kept, the game goes on " +
                      "with its progress in memory and the next save tries again");
    failing_ = true;
    ::unlink(tmp.c_str());
    return false;
  };
  const std::string injected = "a fault made on purpose";
  if (!stageOk(SaveStage::OpenTemp)) return fail("cannot create " + tmp.string() + ": " + injected);
  int fd = createExclusive(tmp);
  if (fd < 0) return fail("cannot create " + tmp.string() + ": " + errnoText());
  const bool mayWrite = stageOk(SaveStage::Write);
  if (!mayWrite || !writeAll(fd, content)) {
    const std::string why = mayWrite ? errnoText() : injected;
    ::close(fd);
    return fail("cannot write " + tmp.string() + ": " + why);
  }
  const bool mayFlush = stageOk(SaveStage::Flush);
  if (!mayFlush || ::fsync(fd) != 0) {
    const std::string why = mayFlush ? errnoText() : injected;
    ::close(fd);
    return fail("cannot flush " + tmp.string() + ": " + why);
  }
  ::close(fd);
  if (!stageOk(SaveStage::Rename)) return fail("cannot replace " + file_.string() + ": " + injected);
  if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("cannot replace " + file_.string() + ": " + errnoText());
  syncDirectory(file_.parent_path());
#ifdef __EMSCRIPTEN__
  // In the browser the data folder lives in memory over IndexedDB: the page pushes it there.
  EM_ASM({
    if (Module.onStoreSaved) Module.onStoreSaved();
  });
#endif
  if (failing_) {
    failing_ = false;
    Debug::Log("Preference store: saving to " + file_.string() + " works again");
  }
  return true;
}

std::optional<std::map<std::string, PrefValue, std::less<>>> PreferenceStore::readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return parse(buffer.str());
}

PreferenceStore::FileRead PreferenceStore::readStoreFile() const {
  FileRead read;
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    read.present = errno != ENOENT;
    if (read.present) read.error = errnoText();
    return read;
  }
  read.present = true;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read.error = errnoText();
    if (n <= 0) break;
    read.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return read;
}

void PreferenceStore::keepInMemory(const std::string& why) {
  keptInMemory_ = true;
  Debug::LogError("Preference store " + printable(file_.string(), 200) + ": " + why +
                  "; the file is left as it is and this run keeps its progress in memory, saving nothing there");
}

void PreferenceStore::load() {
  const FileRead read = readStoreFile();
  if (!read.present) return;
  if (!read.error.empty()) {
    // Not a damaged store: the progress may be whole, only out of reach in this run.
    keepInMemory("cannot be read (" + read.error + ")");
    return;
  }
  std::optional<ParsedFile> parsed = parseFile(read.text);
  if (!parsed) {
    // Keep the damaged file for the player or a maintainer; start empty instead of crashing.
    const std::filesystem::path aside = asideName();
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
      keepInMemory("is damaged (no JSON object) and could not be kept aside as " + printable(aside.string(), 200) +
                   " (" + errnoText() + ")");
      return;
    }
    Debug::LogError("Preference store " + printable(file_.string(), 200) + " is damaged (no JSON object); kept aside as " +
                    printable(aside.string(), 200) + " and starting with an empty store");
    return;
  }
  values_ = std::move(parsed->values);
  for (const auto& entry : values_) fromFile_.insert(fromFile_.end(), entry.first);
  loadedText_ = read.text;
  if (parsed->dropped.empty()) return;
  // Only some entries are of a kind no getter reads: they alone are lost. The file stays where it
  // is until the next save rewrites it, so the copy is made now.
  // Named in one line of bounded length, however many there are.
  constexpr std::size_t kNamedKeys = 12;
  std::string keys;
  for (std::size_t i = 0; i < parsed->dropped.size() && i < kNamedKeys; ++i) keys += (i ? ", " : "") + quotedForLog(parsed->dropped[i]);
  if (parsed->dropped.size() > kNamedKeys) keys += " and " + std::to_string(parsed->dropped.size() - kNamedKeys) + " more";
  std::string kept;
  copyAside(kept);
  Debug::LogError("Preference store " + printable(file_.string(), 200) + ": dropped " +
                  std::to_string(parsed->dropped.size()) + " entries no getter can read (" + keys + "), kept the other " +
                  std::to_string(values_.size()) + kept);
}

bool PreferenceStore::copyAside(std::string& kept) const {
  if (!asideCopy_.empty()) {
    kept = "; the file as it was is kept as " + printable(asideCopy_.string(), 200);
    return true;
  }
  if (readOnly_) {
    kept = "; the file is left as it is (another running game owns it)";
    return false;
  }
  if (keptInMemory_) {
    kept = "; the file is left as it is";
    return false;
  }
  // The bytes as they were read, even when a save has rewritten the file since.
  const std::filesystem::path aside = asideName();
  const std::string why = writeNew(aside, loadedText_);
  if (!why.empty()) {
    // No copy, so no rewrite either: the file keeps what was dropped here.
    keptInMemory_ = true;
    kept = "; keeping a copy as " + printable(aside.string(), 200) + " failed (" + why +
           "), so the file is left as it is and this run keeps its progress in memory, saving nothing there";
    return false;
  }
  asideCopy_ = aside;
  kept = "; the file as it was is kept as " + printable(aside.string(), 200);
  return true;
}

std::filesystem::path PreferenceStore::asideName() const {
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  for (int n = 1; nameTaken(aside); ++n) {
    aside = file_;
    aside += ".corrupt" + std::to_string(n);
  }
  return aside;
}

bool PreferenceStore::backupFile(std::string_view suffix) const {
  if (file_.empty()) return false;
  if (readOnly_) {
    Debug::LogError("Preference store: no backup of " + printable(file_.string(), 200) + " while another running game owns it");
    return false;
  }
  if (keptInMemory_) {
    Debug::LogError("Preference store: no backup of " + printable(file_.string(), 200) + " in a run that cannot write there");
    return false;
  }
  if (!nameTaken(file_)) return false;
  std::filesystem::path target = file_;
  target += std::string(suffix);
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  if (nameTaken(tmp)) ::unlink(tmp.c_str());  // left by a run killed while copying
  std::string why = copyExclusive(file_, tmp);
  if (why.empty() && ::rename(tmp.c_str(), target.c_str()) != 0) {
    why = errnoText();
    ::unlink(tmp.c_str());
  }
  if (!why.empty()) {
    Debug::LogError("Preference store: backup to " + printable(target.string(), 200) + " failed: " + why);
    return false;
  }
  return true;
}

namespace {
// One entry's value, as the store keeps it, or nothing for a kind it never writes.
std::optional<PrefValue> storedValue(const nlohmann::json& value) {
  constexpr auto lowest = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  constexpr auto highest = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
  if (value.is_number_unsigned()) {
    // Read as unsigned: a huge number must not wrap round into a small, valid-looking one.
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(highest)) return static_cast<std::int32_t>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= lowest && v <= highest) return static_cast<std::int32_t>(v);
  } else if (value.is_string()) {
    return value.get<std::string>();
  }
  return std::nullopt;  // only ints and texts are ever stored
}

// Reads a flat object entry by entry when the file as a whole is no valid JSON, so that one value
// no JSON reader takes (NaN, 1e999, broken UTF-8 or escapes) costs only its entry. The scan finds
// where each key and value token ends; each token is then read on its own.
class EntryScanner {
 public:
  explicit EntryScanner(std::string_view text) : text_(text) {}

  struct Entry {
    std::string_view key;    // the key token, quotes included
    std::string_view value;  // the value token
  };
  // The entries in file order, or nothing when the text is no object of key: value entries.
  std::optional<std::vector<Entry>> entries() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte-order mark, as JSON readers allow
    std::vector<Entry> found;
    if (!take('{')) return std::nullopt;
    if (take('}')) return finished(found);
    for (;;) {
      Entry entry;
      if (!stringToken(entry.key) || !take(':') || !valueToken(entry.value)) return std::nullopt;
      found.push_back(entry);
      if (take('}')) return finished(found);
      if (!take(',')) return std::nullopt;
    }
  }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void skipSpace() {
    while (at_ < text_.size() && space(text_[at_])) ++at_;
  }
  bool take(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  std::optional<std::vector<Entry>> finished(std::vector<Entry>& found) {
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return std::move(found);
  }
  // From a double quote to the next one no backslash escapes.
  bool stringToken(std::string_view& token) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const std::size_t begin = at_++;
    while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    if (at_ >= text_.size()) return false;
    token = text_.substr(begin, ++at_ - begin);
    return true;
  }
  // A string, a bracketed array or object (strings inside skipped), or a bare word up to the next
  // separator.
  bool valueToken(std::string_view& token) {
    skipSpace();
    if (at_ >= text_.size()) return false;
    const char first = text_[at_];
    if (first == '"') return stringToken(token);
    const std::size_t begin = at_;
    if (first == '[' || first == '{') {
      int depth = 0;
      do {
        const char c = text_[at_];
        if (c == '"') {
          std::string_view inner;
          if (!stringToken(inner)) return false;
          continue;
        }
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') --depth;
        ++at_;
      } while (depth > 0 && at_ < text_.size());
      if (depth > 0) return false;
    } else {
      while (at_ < text_.size() && !space(text_[at_]) && std::string_view(",:{}[]\"").find(text_[at_]) == std::string_view::npos) ++at_;
      if (at_ == begin) return false;
    }
    token = text_.substr(begin, at_ - begin);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

nlohmann::json readToken(std::string_view token) { return nlohmann::json::parse(token.begin(), token.end(), nullptr, false); }

std::optional<PreferenceStore::ParsedFile> parseEntryByEntry(std::string_view text) {
  std::optional<std::vector<EntryScanner::Entry>> entries = EntryScanner(text).entries();
  if (!entries) return std::nullopt;
  PreferenceStore::ParsedFile file;
  for (const EntryScanner::Entry& entry : *entries) {
    const nlohmann::json key = readToken(entry.key);
    if (!key.is_string()) {
      file.dropped.emplace_back(entry.key.substr(1, entry.key.size() - 2));  // named by its bytes
      continue;
    }
    const std::string name = key.get<std::string>();
    // A later entry of the same key decides, as for a valid file.
    file.values.erase(name);
    std::erase(file.dropped, name);
    const nlohmann::json value = readToken(entry.value);
    std::optional<PrefValue> stored = value.is_discarded() ? std::nullopt : storedValue(value);
    if (stored) file.values.emplace(name, std::move(*stored));
    else file.dropped.push_back(name);
  }
  return file;
}
}  // namespace

std::optional<PreferenceStore::ParsedFile> PreferenceStore::parseFile(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return parseEntryByEntry(text);
  if (!doc.is_object()) return std::nullopt;
  ParsedFile file;
  for (auto& [key, value] : doc.items()) {
    std::optional<PrefValue> stored = storedValue(value);
    if (stored) file.values.emplace(key, std::move(*stored));
    else file.dropped.push_back(key);
  }
  return file;
}

std::optional<std::map<std::string, PrefValue, std::less<>>> PreferenceStore::parse(std::string_view text) {
  auto file = parseFile(text);
  if (!file) return std::nullopt;
  return std::move(file->values);
}

std::string PreferenceStore::serialize(const std::map<std::string, PrefValue, std::less<>>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values) {
    if (auto* i = std::get_if<std::int32_t>(&value)) doc[key] = *i;
    else doc[key] = std::get<std::string>(value);
  }
  // A key or text that is not valid UTF-8 has its broken bytes replaced by U+FFFD rather than
  // failing the whole save; the game only ever stores UTF-8.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace eng
