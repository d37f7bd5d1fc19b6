// The global audio pause that a hunting level and a wallet take over from the sound switch of
// the menu when they are created.
#pragma once

// Sound-on marker alive: clear the pause; else sound-off marker alive: set it; else (or with no
// sound switch created yet in this run) leave the pause as it is. Whether a marker is active plays
// no part, only whether it still exists.
void applySoundSwitchPause();
