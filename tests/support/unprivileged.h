// Runs a piece of a test in a child process as an ordinary user: as root (as CI runs) the child
// takes the user "nobody" before it runs, so permission checks bite there as they do for a player.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace testsupport {

// The user id the child runs as when the tests run as root.
inline constexpr uid_t kNobody = 65534;

// The body's verdict (true: it held) from a forked child; false, with a line on stderr, when the
// child could not drop its privileges or did not end normally. The body must not use gtest
// assertions (they would count in the child only): it prints what went wrong and returns false.
inline bool runUnprivileged(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      std::fprintf(stderr, "cannot become the user nobody\n");
      ::_exit(2);
    }
    const bool held = body();
    std::fflush(nullptr);
    ::_exit(held ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) std::fprintf(stderr, "the unprivileged child did not end normally\n");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
