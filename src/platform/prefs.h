// The preference store: one flat map from text keys to 32-bit ints or texts that survives restarts.
// File-backed saves are crash-safe (temporary file, flush, rename over the old one), and a save with
// nothing changed touches no disk, because the coin wallet saves every frame. A failing disk is
// logged once per run of failures, not once per frame. One process at a time owns a data
// directory (a lock on dataDir/prefs.lock, held for the process's life); a second game on the
// same directory reads the saved progress but never writes it, so neither loses the other's coins.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<std::int32_t, std::string>;

class PreferenceStore {
 public:
  // Where a save can be made to fail on purpose (tests of storage faults).
  enum class SaveStage { OpenTemp, Write, Flush, Rename };
  using FaultHook = std::function<bool(SaveStage)>;  // return false to fail at that stage

  // A store that lives in memory only.
  PreferenceStore();
  // A store kept in dataDir/prefs.json.
  // - A file that is no JSON object is moved aside as prefs.json.corrupt, logged as an error, and
  //   the store starts empty.
  // - A file with some entries no getter can read (a fraction, a number past 32 bits, NaN, 1e999,
  //   a text with broken UTF-8) keeps every other entry: one error line names the dropped keys and
  //   a copy of the file as it was is kept as prefs.json.corrupt before anything rewrites it. A
  //   value from the file read as the other kind (a text where a number is read) is dropped the
  //   same way when it is first read.
  // - A file that cannot be read at all (permission denied, an I/O error) is no corrupt one: it is
  //   left untouched, the error says why, and the store plays on in memory, never writing there.
  //   So does a damaged file that could not be kept aside.
  // When another process owns the directory, that is logged as an error naming it and the store is
  // read-only.
  explicit PreferenceStore(std::filesystem::path dataDir);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Writes the store to disk when anything changed since the last save. Returns false when the
  // write failed (the first failure of a run of them is logged as an error, the save that works
  // again as a plain line) or the store is read-only; the state stays in memory and the next save
  // tries again.
  bool Save();
  void DeleteAll();

  const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
  bool dirty() const { return dirty_; }
  bool fileBacked() const { return !file_.empty(); }
  // True when another process owns the data directory: this store never writes there.
  bool readOnly() const { return readOnly_; }
  // True when the file could not be read (or a damaged one not kept aside): this run's progress
  // lives in memory only and the file is never written.
  bool keptInMemory() const { return keptInMemory_; }
  const std::filesystem::path& filePath() const { return file_; }
  // Copies the file as it is on disk to filePath() + suffix (the wipe key keeps one).
  bool backupFile(std::string_view suffix) const;
  void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

  // The file format, shared with tools and fuzzing: a JSON object of ints and texts. An entry of
  // another kind (a fraction, a number beyond 32 bits, a bool, an array, an object, null) or one
  // no JSON reader takes (NaN, 1e999, a key or text with broken UTF-8 or escapes) costs only
  // itself: it is left out and its key named in `dropped` (the bytes as they are in the file);
  // the text as a whole must still be an object of key: value entries.
  struct ParsedFile {
    std::map<std::string, PrefValue, std::less<>> values;
    std::vector<std::string> dropped;
  };
  static std::optional<ParsedFile> parseFile(std::string_view text);
  // The values of parseFile, without the names of what was left out.
  static std::optional<std::map<std::string, PrefValue, std::less<>>> parse(std::string_view text);
  static std::string serialize(const std::map<std::string, PrefValue, std::less<>>& values);
  // A store file read as it is, nothing moved aside: its values, or nothing when the file cannot
  // be read or does not parse.
  static std::optional<std::map<std::string, PrefValue, std::less<>>> readFile(const std::filesystem::path& file);

 private:
  void load();
  // What the file's bytes are, read with the system's own error when that fails.
  struct FileRead {
    bool present = false;
    std::string text;
    std::string error;  // empty when read whole
  };
  FileRead readStoreFile() const;
  void keepInMemory(const std::string& why);
  // Copies the file as it is to a free aside name once a run; false (and the store kept in memory)
  // when that fails. `kept` says where the copy is, or why there is none.
  bool copyAside(std::string& kept) const;
  // A value from the file read as the other kind: dropped, with one error line naming its key.
  void dropWrongKind(std::string_view key, const char* what) const;
  // A free name beside the store file: prefs.json.corrupt, else .corrupt1, .corrupt2, ...
  std::filesystem::path asideName() const;
  void claimDirectory(const std::filesystem::path& dataDir);
  bool writeAtomically(const std::string& content);
  bool stageOk(SaveStage stage) const { return !faultHook_ || faultHook_(stage); }

  std::filesystem::path file_;
  // Mutable: a value of the wrong kind from the file is dropped by the getter that meets it.
  mutable std::map<std::string, PrefValue, std::less<>> values_;
  // Keys whose value came from the file and has not been written since.
  mutable std::set<std::string, std::less<>> fromFile_;
  mutable std::filesystem::path asideCopy_;  // the copy of the file made this run, if any
  std::string loadedText_;  // the file's bytes as this store read them, for that copy
  bool dirty_ = false;
  bool readOnly_ = false;
  mutable bool keptInMemory_ = false;
  bool failing_ = false;  // the last save failed and was logged
  FaultHook faultHook_;
};

// Where a desktop program keeps its store when it is given no data directory, in a folder named
// by the program: $XDG_DATA_HOME/PROGRAM, else ~/.local/share/PROGRAM (a relative $XDG_DATA_HOME
// is ignored, as the XDG rules ask). Empty when no home directory is known either, or no name.
std::filesystem::path defaultDataDir(std::string_view program);

// The running engine's store, as the components use it.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void Save();
  static void DeleteAll();
};

}  // namespace eng
