// The browser build's run of the navigation checks, under node with the page's navigation module:
// one line per check, and status 1 when any failed.
#include <cstdio>
#include <string>

#include "navigation_checks.h"
#include "platform/engine.h"

int main() {
  int failed = 0;
  for (const navcheck::Check& check : navcheck::checks()) {
    eng::Engine engine;
    const std::string problem = check.run(engine);
    if (problem.empty()) {
      std::printf("navigation: passed %s\n", check.name);
    } else {
      std::printf("navigation: FAILED %s: %s\n", check.name, problem.c_str());
      ++failed;
    }
  }
  std::printf(failed ? "navigation: %d checks failed\n" : "navigation: every check passed\n", failed);
  return failed ? 1 : 0;
}
