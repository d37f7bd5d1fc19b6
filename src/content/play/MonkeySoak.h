// A seeded monkey let loose on a headless run: it taps random shown buttons, random keys and
// pointer moves, and watches or abandons rewarded videos at random, for a given stretch of game
// time. After every frame it checks that the saved file still reads, that coins moved only
// through a coin button, a paid video or a kill, and that the player is never stranded in a
// scene with nothing to tap. The first failure stops it, with the seed and the frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "content/play/PlaySession.h"

namespace play {

struct MonkeyTally {
  long frames = 0;
  long presses = 0;
  long keys = 0;
  long pointerMoves = 0;
  long videosWatched = 0;
  long videosAbandoned = 0;
  long kills = 0;
  long restarts = 0;
  long errorLines = 0;
  std::set<std::string> scenes;
  std::set<std::string> errors;  // the first distinct error lines
};

class MonkeySoak {
 public:
  MonkeySoak(PlaySession& session, std::uint32_t seed, std::FILE* out);

  // Plays `seconds` of game time; false at the first failure, which is printed and kept.
  bool run(double seconds);
  const std::optional<std::string>& failure() const { return failure_; }
  const MonkeyTally& tally() const { return tally_; }

 private:
  // What may explain a change of the coin balance during one monkey step.
  struct Causes {
    bool coinButton = false;
    bool videoPaid = false;
    int bounties = 0;  // coins the kills of the step paid
  };

  void step(double endTime);
  void act(Causes& causes);
  void pressRandomButton(Causes& causes);
  void tapRandomKey();
  void movePointer();
  void frame(Causes& causes);
  void restartAfterQuit();

  void scanLog(Causes& causes);
  void countKills(Causes& causes);
  void checkStoreFile();
  void checkCoins(const Causes& causes);
  void checkSoftLock();
  bool somethingToTap() const;
  bool huntRunning() const;
  std::optional<int> balance() const;
  void fail(const std::string& what);

  PlaySession& session_;
  std::uint32_t seed_;
  std::FILE* out_;
  std::mt19937 random_;
  double gameTime_ = 0.0;
  double strandedSince_ = 0.0;
  std::optional<int> lastBalance_;
  std::string lastScene_;
  std::size_t logRead_ = 0;
  std::map<const void*, bool> deadSeen_;  // creatures and kit enemies already counted dead
  std::optional<std::string> failure_;
  MonkeyTally tally_;
};

// For the player's --monkey SECONDS: 0 when the soak ran through, 1 at a failure.
int runMonkeySoak(PlaySession& session, double seconds, std::uint32_t seed, std::FILE* out);

}  // namespace play
