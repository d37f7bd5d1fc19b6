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

void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

std::filesystem::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "dinohunt";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".local" / "share" / "dinohunt";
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
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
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
  if (readOnly_) return false;  // said once when the store opened; the other game owns the file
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
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

void PreferenceStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const bool read = in.good() || in.eof();
  std::optional<ParsedFile> parsed = read ? parseFile(buffer.str()) : std::nullopt;
  if (parsed && parsed->dropped.empty()) {
    values_ = std::move(parsed->values);
    return;
  }
  const std::filesystem::path aside = asideName();
  if (!parsed) {
    // Keep the unreadable file for the player or a maintainer; start empty instead of crashing.
    std::filesystem::rename(file_, aside, ec);
    Debug::LogError("Preference store " + file_.string() + " is unreadable; kept aside as " + aside.string() +
                    " and starting with an empty store");
    return;
  }
  // Only some entries are of a kind no getter reads: they alone are lost. The file stays where it
  // is until the next save rewrites it, so the copy is made now.
  values_ = std::move(parsed->values);
  std::string keys;
  for (const std::string& key : parsed->dropped) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  std::string kept = "; the file as it was is kept as " + aside.string();
  if (readOnly_) {
    kept = "; the file is left as it is (another running game owns it)";
  } else {
    std::filesystem::copy_file(file_, aside, ec);
    if (ec) kept = "; keeping a copy as " + aside.string() + " failed: " + ec.message();
  }
  Debug::LogError("Preference store " + file_.string() + ": dropped " + std::to_string(parsed->dropped.size()) +
                  " entries no getter can read (" + keys + "), kept the other " + std::to_string(values_.size()) + kept);
}

std::filesystem::path PreferenceStore::asideName() const {
  std::error_code ec;
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".corrupt" + std::to_string(n);
  }
  return aside;
}

bool PreferenceStore::backupFile(std::string_view suffix) const {
  if (file_.empty()) return false;
  if (readOnly_) {
    Debug::LogError("Preference store: no backup of " + file_.string() + " while another running game owns it");
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return false;
  std::filesystem::path target = file_;
  target += std::string(suffix);
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  std::filesystem::copy_file(file_, tmp, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(tmp, target, ec);
  if (ec) {
    Debug::LogError("Preference store: backup to " + target.string() + " failed: " + ec.message());
    return false;
  }
  return true;
}

std::optional<PreferenceStore::ParsedFile> PreferenceStore::parseFile(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  ParsedFile file;
  constexpr auto lowest = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  constexpr auto highest = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
  for (auto& [key, value] : doc.items()) {
    if (value.is_number_unsigned()) {
      // Read as unsigned: a huge number must not wrap round into a small, valid-looking one.
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(highest)) {
        file.values.emplace(key, static_cast<std::int32_t>(v));
        continue;
      }
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (v >= lowest && v <= highest) {
        file.values.emplace(key, static_cast<std::int32_t>(v));
        continue;
      }
    } else if (value.is_string()) {
      file.values.emplace(key, value.get<std::string>());
      continue;
    }
    file.dropped.push_back(key);  // only ints and texts are ever stored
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
