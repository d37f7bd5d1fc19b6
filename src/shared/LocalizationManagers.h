// The Chinese and English string tables of the game's own texts, loaded from the text resources
// "zh" and "en" on first use and kept for the whole run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class LocalizationManagers {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  static constexpr std::string_view chinese = "zh";
  static constexpr std::string_view english = "en";
  std::string language;
  Table dic1;  // Chinese
  Table dic2;  // English

  // The tables, created and loaded on the first call of a run.
  static LocalizationManagers* GetInstance();

  // The text of key in the current language, or nothing. Any language but "zh" reads English.
  std::optional<std::string> GetValue(const std::string& key) const;
  void setLang(std::string lan);

  // Cuts a resource into key=value lines. Malformed lines and repeated keys are logged with the
  // resource name and line number and skipped (a repeated key keeps its first value).
  static Table parse(std::string_view text, std::string_view resourceName);

 private:
  LocalizationManagers();
  static Table load(std::string_view resourceName);
  static std::unique_ptr<LocalizationManagers> _instance;
  static const bool resetsEachRun_;
};
