#!/usr/bin/env bash
# The browser build's tests (`scripts/test --web`): builds it, runs the three programs' scripted
# scenarios and store checks against the wasm under node, then the page's smoke test in Debian's
# Chromium (web/smoke.mjs: menu to hunt by touch, a shot, the store after a reload, frame rate,
# the failure messages, screenshots in build/web-test/) and the first screen on a slow connection
# (web/slow-load.mjs). Prints one line per check; exits 1 when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/web --no-serve || { echo "test --web: the browser build failed" >&2; exit 1; }
(cd web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null) ||
  { echo "test --web: npm ci failed in web/" >&2; exit 1; }

out=build/web-test
rm -rf "$out" && mkdir -p "$out"
failed=0
passed=0
run() { # run NAME EXPECTED-STATUS PATTERN PROGRAM ARGS...: the program under node
  local name="$1" want="$2" pattern="$3" program="$4"
  shift 4
  node --no-experimental-fetch web/run-node.js "build/web/$program.js" "$@" > "$out/$name.out" 2>&1
  local status=$?
  if [ "$status" -eq "$want" ] && { [ -z "$pattern" ] || grep -q -- "$pattern" "$out/$name.out"; }; then
    echo "web: passed $name"
    passed=$((passed + 1))
  else
    echo "web: FAILED $name (status $status, wanted $want${pattern:+ and \"$pattern\"}; see $out/$name.out)"
    tail -n 5 "$out/$name.out" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

# The hunting game: the shipped scenarios, a failed check, the whole road headless.
for s in road_of_one_hunt lost_hunt last_day_level wipe_key menu_controls; do
  run "dinohunt.$s" 0 "scenario passed" dinohunt --headless --data-dir "$out/data/$s" --scenario "tests/app/scenarios/$s.scenario"
done
run dinohunt.advert_unlock 0 "scenario passed" dinohunt --headless --data-dir "$out/data/advert" \
  --scenario tests/app/scenarios/advert_unlock.scenario --host simulated
run dinohunt.fails_an_expectation 1 "fails_an_expectation.scenario:3: expected HightScore == 5, found" dinohunt \
  --data-dir "$out/data/failed" --scenario tests/app/scenarios/fails_an_expectation.scenario
run dinohunt.plays_headless 0 "summary: outcome=won" dinohunt --headless --data-dir "$out/data/plays" --seed 7
run dinohunt.saved_the_next_level 0 "^MMLD2=1" dinohunt --data-dir "$out/data/plays" --dump-prefs
# A broken store is kept aside and the game starts empty, as on the desktop.
mkdir -p "$out/data/corrupt" && printf '{"MMLD1": ' > "$out/data/corrupt/prefs.json"
run dinohunt.corrupt_store 0 "summary: outcome=won" dinohunt --headless --data-dir "$out/data/corrupt" --seed 7
if [ -f "$out/data/corrupt/prefs.json.corrupt" ] && [ "$(cat "$out/data/corrupt/prefs.json.corrupt")" = '{"MMLD1": ' ]; then
  echo "web: passed dinohunt.corrupt_store_kept_aside"; passed=$((passed + 1))
else
  echo "web: FAILED dinohunt.corrupt_store_kept_aside (no prefs.json.corrupt with the old bytes)"; failed=$((failed + 1))
fi

# The navigation layer's behaviour checks on the page's crowd (a chase slides its path's end, ...).
if cmake --build build/web-cmake --target navigation-checks -j "${WEB_JOBS:-6}" > "$out/navigation-build.out" 2>&1; then
  node --no-experimental-fetch web/run-node.js build/web-cmake/app/navigation-checks.js > "$out/navigation.checks.out" 2>&1
  status=$?
  if [ "$status" -eq 0 ] && grep -q "navigation: every check passed" "$out/navigation.checks.out"; then
    echo "web: passed navigation.checks"; passed=$((passed + 1))
  else
    echo "web: FAILED navigation.checks (status $status; see $out/navigation.checks.out)"
    grep "FAILED" "$out/navigation.checks.out" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
else
  echo "web: FAILED navigation.checks (the check program did not build; see $out/navigation-build.out)"
  failed=$((failed + 1))
fi

# The vehicle template and the art demos.
for f in src/content/vehicle/scenarios/*.scenario; do
  s="$(basename "$f" .scenario)"
  run "vehicle-roam.$s" 0 "scenario passed" vehicle-roam --data-dir "$out/data/vehicle-$s" --scenario "$f"
done
run vehicle-roam.drives_headless 0 "summary: outcome=drove" vehicle-roam --headless --data-dir "$out/data/vehicle-plays" --seed 7
run art-demos.viewer 0 "" art-demos --headless --scenario tests/demos/viewer.scenario
run art-demos.monkey 0 "monkey: passed, seed 5, 20 s of game time" art-demos --monkey 20 --seed 5

# The browser store's safety against a small IndexedDB (web/dino-store.js).
if node web/store-test.mjs > "$out/store-test.out" 2>&1; then
  echo "web: passed browser store checks"; passed=$((passed + 1))
else
  echo "web: FAILED browser store checks (see $out/store-test.out)"; grep FAILED "$out/store-test.out" | sed 's/^/    /'
  failed=$((failed + 1))
fi

# The page in Chromium.
if [ "${WEB_SKIP_BROWSER:-0}" != 1 ]; then
  if node web/smoke.mjs build/web "$out"; then
    echo "web: passed browser smoke test"; passed=$((passed + 1))
  else
    echo "web: FAILED browser smoke test"; failed=$((failed + 1))
  fi
  # The first screen on a slow phone connection (1.6 Mbit/s, 150 ms), brotli and gzip.
  if node web/slow-load.mjs build/web "$out" > "$out/slow-load.out" 2>&1; then
    times=$(sed -n 's/^slow-load: \([a-z]*\): first screen \([0-9.]* s\).*/\1 \2/p' "$out/slow-load.out" | paste -sd, - | sed 's/,/, /g')
    echo "web: passed slow connection (first screen: $times)"; passed=$((passed + 1))
    grep '^slow-load: target' "$out/slow-load.out" | sed 's/^/    /' || true
  else
    echo "web: FAILED slow connection (see $out/slow-load.out)"; grep 'slow-load:' "$out/slow-load.out" | grep -v '^  ' | sed 's/^/    /'
    failed=$((failed + 1))
  fi
fi

echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
