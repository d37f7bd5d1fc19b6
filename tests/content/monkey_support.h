// What the monkey soak tests share: a fresh data directory, removed afterwards, and the soak's
// printed lines kept in memory for the failure messages.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace content_test {

// A real data directory for one soak.
class DataDir : public testsupport::TempDir {
 public:
  DataDir() : testsupport::TempDir("dino-monkey") {}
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
