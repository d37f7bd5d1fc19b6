// Family keys are the prefix and the number in decimal, with nothing between.
#include <gtest/gtest.h>

#include <string>

#include "shared/Keys.h"

namespace {

TEST(SavedKeys, AFamilyKeyIsItsPrefixFollowedByTheNumber) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // Saved values are found by the exact string, so a separator or padding would cut a player off
  // from stored progress. Number 1 gives "MMLN1" with no leading zero, and 0 is still written out,
  // as in "currentWeapon0".
  const Case cases[] = {
      {keys::levelKey(keys::MMLD, 12), "MMLD12"},
      {keys::levelKey(keys::MMLN, 1), "MMLN1"},
      {keys::levelKey(keys::AL, 2), "AL2"},
      {keys::levelKey(keys::L, 30), "L30"},
      {keys::levelKey(keys::ML, 28), "ML28"},
      {keys::weaponKey(0), "currentWeapon0"},
      {keys::weaponKey(7), "currentWeapon7"},
      {keys::ownedCarKey(10), "OwnedCarIndex10"},
      {keys::ownedModeKey(1), "OwnedModeIndex1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
