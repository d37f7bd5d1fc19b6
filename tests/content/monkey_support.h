// What the monkey soak tests share: a fresh data directory, removed afterwards, and the soak's
// printed lines kept in memory for the failure messages.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace content_test {

class DataDir {
 public:
  DataDir() {
    char pattern[] = "/tmp/dino-monkey-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made ? made : "/tmp/dino-monkey-fallback";
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The soak's lines, kept for the failure message.
struct Output {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* file = ::open_memstream(&text, &size);
  ~Output() {
    if (file) std::fclose(file);
    std::free(text);
  }
  std::string read() {
    std::fflush(file);
    return text ? std::string(text, size) : std::string();
  }
};

}  // namespace content_test
