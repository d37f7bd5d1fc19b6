// A fresh directory under /tmp for one test, removed with everything in it afterwards (write
// permission is given back first, for tests that take it away), and reading a file back whole.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "dino-test") {
    std::string pattern = "/tmp/" + std::string(prefix) + "-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (!made) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = made ? std::string(made) : "/tmp/" + std::string(prefix) + "-fallback";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The preference store's file in this directory.
  std::filesystem::path file() const { return path_ / "prefs.json"; }

 private:
  std::filesystem::path path_;
};

// A file's whole text, byte for byte; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
