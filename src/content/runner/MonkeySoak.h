// A seeded monkey let loose on a headless run: it taps random shown buttons, random keys and
// pointer moves, and whatever the program adds of its own, for a given stretch of game time.
// After every frame it checks that the saved file still reads, that coins moved only through a
// coin button or a pay the program reports, and that the player is never stranded in a scene
// with nothing to tap. The first failure stops it, with the seed and the frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "content/runner/HeadlessRun.h"
#include "content/runner/MonkeyRules.h"

namespace play {

class MonkeySoak {
 public:
  MonkeySoak(HeadlessRun& run, MonkeyRules& rules, std::uint32_t seed, std::FILE* out);

  // Plays `seconds` of game time; false at the first failure, which is printed and kept.
  bool run(double seconds);
  const std::optional<std::string>& failure() const { return failure_; }
  const MonkeyTally& tally() const { return tally_; }

 private:
  // What may explain a change of the coin balance during one monkey step.
  struct Causes {
    bool coinButton = false;
    FramePay pay;
  };

  void step(double endTime);
  void act(Causes& causes);
  void pressRandomButton(Causes& causes);
  void tapRandomKey();
  void movePointer();
  void frame(Causes& causes);
  void restartAfterQuit();

  void scanLog(Causes& causes);
  void checkStoreFile();
  void checkCoins(const Causes& causes);
  void checkSoftLock();
  bool somethingToTap() const;
  void printSummary() const;
  void fail(const std::string& what);

  HeadlessRun& run_;
  MonkeyRules& rules_;
  std::uint32_t seed_;
  std::FILE* out_;
  std::mt19937 random_;
  double gameTime_ = 0.0;
  double strandedSince_ = 0.0;
  std::optional<int> lastBalance_;
  std::string lastScene_;
  std::size_t logRead_ = 0;
  std::optional<std::string> failure_;
  MonkeyTally tally_;
};

// For a player's --monkey SECONDS: 0 when the soak ran through, 1 at a failure.
int runMonkeySoak(HeadlessRun& run, MonkeyRules& rules, double seconds, std::uint32_t seed, std::FILE* out);

}  // namespace play
