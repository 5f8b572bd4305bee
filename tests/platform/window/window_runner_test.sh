#!/usr/bin/env bash
# The runner's window as a person starts it: no display, a real X server, and the headless
# runner's own dependencies. Usage: window_runner_test.sh MODE RIPOSTE SOURCE_DIR
set -uo pipefail
mode=$1
riposte=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$mode" in
  no-display)
    # No display and no driver asked for: the clear line and exit 2, at once.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
      "$riposte" --window --home "$work/home" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 2 ] || { cat "$work/out" "$work/err"; fail "exit $code, not 2"; }
    grep -q '^cannot open a window: .*; run without --window for the headless runner$' "$work/err" \
      || { cat "$work/err"; fail "no 'cannot open a window' line"; }
    ;;
  headless-links)
    # The runner itself needs no display library: SDL comes only with the window's module.
    needed=$(readelf -d "$riposte" | grep NEEDED) || fail "readelf failed"
    if echo "$needed" | grep -E -i 'sdl|libX11|wayland|libGL|libEGL'; then fail "the runner links a display library"; fi
    module=$(dirname "$riposte")/libriposte_window_sdl.so
    [ -f "$module" ] || fail "no window module beside the runner"
    readelf -d "$module" | grep 'libSDL2' >/dev/null || fail "the module does not link SDL2"
    ;;
  xvfb)
    if ! command -v xvfb-run >/dev/null; then
      [ "${CI:-}" = "true" ] && fail "xvfb-run is missing on CI (tools/install-deps.sh installs xvfb)"
      echo "SKIPPED: xvfb-run is not installed (tools/install-deps.sh installs xvfb)"
      exit 77
    fi
    export LSAN_OPTIONS="suppressions=$source_dir/tests/platform/window/lsan_display.supp"
    # A small window keeps the sanitizer build quick; --fast makes every frame 1/60 s of game
    # time, so a loaded machine's slow frames reach the same fight state at each frame. After the start-up (223 frames) and the
    # fight's intro the round is fought from about frame 600: the right arrow held to walk, a
    # touch (--touch: the left button) on the HUD's pause button at the top middle, a tree dump
    # at frame 636 (every frame option counts from the game's start) and the window read back
    # at frame 634.
    # The X server is outside the game: its pointer enters the window at the centre, and its
    # events come when it sends them. The tree dump is read from a file of its own: a pipe into
    # grep -q ends early, and under pipefail the writer's broken pipe would read as a miss.
    xvfb-run -a "$riposte" --window --fast --window-size 320x180 --touch --fps-log --home "$work/home" \
      --fight 'campaign|first|f1' --frames 640 --dump-tree 636 \
      --window-key right@560-600 --window-click 160,27@610 \
      --window-capture 634:"$work/window.png" --screenshot 634:"$work/screen.png" >"$work/out" 2>&1
    code=$?
    [ "$code" -eq 0 ] || { tail -40 "$work/out"; fail "exit $code"; }
    grep -q '^start-up finished after' "$work/out" || fail "the start-up did not finish"
    grep -q '^fight screen at frame 636 (fight frame [0-9]*):' "$work/out" || fail "the fight did not reach frame 636"
    sed -n '/^fight screen at frame 636/,$p' "$work/out" >"$work/dump"
    # The fight advanced: its clock went down from the round's 60 seconds.
    clock=$(sed -n '/ Clock \[active\]/{s/.*text="\([0-9]*\)".*/\1/p;q}' "$work/dump")
    [ -n "$clock" ] && [ "$clock" -lt 60 ] || fail "the round clock did not run (clock '$clock')"
    if ! grep -q 'PausePanel(Clone) \[active\]' "$work/dump"; then
      grep -E 'Pause|FightHud|Touch' "$work/dump" | head -20
      fail "the pause button's touch did not open the pause panel"
    fi
    grep -q '^the game quit: the fight was left$' "$work/out" || { tail -20 "$work/out"; fail "the run did not end as a quit at frame 640"; }
    grep -q '^window: [0-9]* fps$' "$work/out" || fail "no frame rate line"
    [ "$(grep -c '^controls ' "$work/out")" -eq 1 ] || fail "the controls are not printed once"
    [ -s "$work/window.png" ] && [ -s "$work/screen.png" ] || fail "a picture is missing"
    cmp -s "$work/window.png" "$work/screen.png" || fail "the window shows other pixels than the frame drawn"
    ;;
  xvfb-keys)
    if ! command -v xvfb-run >/dev/null; then
      [ "${CI:-}" = "true" ] && fail "xvfb-run is missing on CI (tools/install-deps.sh installs xvfb)"
      echo "SKIPPED: xvfb-run is not installed (tools/install-deps.sh installs xvfb)"
      exit 77
    fi
    export LSAN_OPTIONS="suppressions=$source_dir/tests/platform/window/lsan_display.supp"
    # The keys through the window's own queue, frame by frame: the left arrow held into the
    # round, let go at frame 610, and Space pressed in the next frame. A held direction keeps
    # no press of the fight back, so Space pauses the fight at once.
    xvfb-run -a "$riposte" --window --fast --window-size 320x180 --home "$work/home" \
      --fight 'campaign|first|f1' --frames 640 --dump-tree 636 \
      --window-key left@560-610 --window-key space@611-614 >"$work/out" 2>&1
    code=$?
    [ "$code" -eq 0 ] || { tail -40 "$work/out"; fail "exit $code"; }
    grep -q '^fight screen at frame 636 (fight frame [0-9]*):' "$work/out" || fail "the fight did not reach frame 636"
    sed -n '/^fight screen at frame 636/,$p' "$work/out" >"$work/dump"
    grep -q 'PausePanel(Clone) \[active\]' "$work/dump" || fail "Space right after the walk did not pause the fight"
    ;;
  xvfb-replay)
    if ! command -v xvfb-run >/dev/null; then
      [ "${CI:-}" = "true" ] && fail "xvfb-run is missing on CI (tools/install-deps.sh installs xvfb)"
      echo "SKIPPED: xvfb-run is not installed (tools/install-deps.sh installs xvfb)"
      exit 77
    fi
    export LSAN_OPTIONS="suppressions=$source_dir/tests/platform/window/lsan_display.supp"
    # A fight of the definitions played in the window to its end and recorded, then replayed
    # headless: every tick's checksum must be the same, so nothing of the window's frames (their
    # times, the drawing, the window's own events) reached the fight.
    for key in 'campaign|first|f1'; do
      rm -rf "$work/home" "$work/replay-home"
      xvfb-run -a "$riposte" --window --fast --window-size 320x180 --home "$work/home" \
        --fight "$key" --seed 3 --record "$work/fight.rec" --checksums "$work/window.sums" >"$work/out" 2>&1
      code=$?
      [ "$code" -eq 0 ] || { tail -40 "$work/out"; fail "$key: the window's fight exits $code"; }
      grep -q "^fight $key seed 3: winner " "$work/out" || { tail -20 "$work/out"; fail "$key: no fight line"; }
      [ -s "$work/fight.rec" ] && [ -s "$work/window.sums" ] || fail "$key: no record or checksums"
      "$riposte" --home "$work/replay-home" --replay "$work/fight.rec" --checksums "$work/replay.sums" \
        >"$work/replay-out" 2>&1
      code=$?
      [ "$code" -eq 0 ] || { tail -20 "$work/replay-out"; fail "$key: the headless replay exits $code"; }
      grep -q ', as recorded$' "$work/replay-out" || { tail -20 "$work/replay-out"; fail "$key: not as recorded"; }
      cmp -s "$work/window.sums" "$work/replay.sums" \
        || fail "$key: the headless replay's checksums differ from the window's, first at line $(cmp "$work/window.sums" "$work/replay.sums" | sed 's/.*line //')"
    done
    ;;
  xvfb-replay-keys)
    if ! command -v xvfb-run >/dev/null; then
      [ "${CI:-}" = "true" ] && fail "xvfb-run is missing on CI (tools/install-deps.sh installs xvfb)"
      echo "SKIPPED: xvfb-run is not installed (tools/install-deps.sh installs xvfb)"
      exit 77
    fi
    export LSAN_OPTIONS="suppressions=$source_dir/tests/platform/window/lsan_display.supp"
    # A window fight played with keys held, through the window's own queue: right held into the
    # round while Return (punch) and Escape (kick) are pressed, up taken beside it in the frame of
    # a punch, then all let go and the fight left to its end. Recorded, it replays headless with
    # every tick's checksum the same.
    key='campaign|first|f1'
    xvfb-run -a "$riposte" --window --fast --window-size 320x180 --home "$work/home" \
      --fight "$key" --seed 3 --record "$work/fight.rec" --checksums "$work/window.sums" \
      --window-key right@560-760 --window-key return@620-621 --window-key escape@620-621 \
      --window-key return@660-661 --window-key up@660-700 --window-key escape@720-724 >"$work/out" 2>&1
    code=$?
    [ "$code" -eq 0 ] || { tail -40 "$work/out"; fail "the window's fight exits $code"; }
    grep -q "^fight $key seed 3: winner " "$work/out" || { tail -20 "$work/out"; fail "no fight line"; }
    grep -q '^player input$' "$work/fight.rec" || fail "the record does not have the player's side under input"
    for code in 3 2 9 10; do
      grep -q "^press [0-9]* 0 $code\$" "$work/fight.rec" || fail "no press of control $code in the record"
      grep -q "^release [0-9]* 0 $code\$" "$work/fight.rec" || fail "no release of control $code in the record"
    done
    "$riposte" --home "$work/replay-home" --replay "$work/fight.rec" --checksums "$work/replay.sums" \
      >"$work/replay-out" 2>&1
    code=$?
    [ "$code" -eq 0 ] || { tail -20 "$work/replay-out"; fail "the headless replay exits $code"; }
    grep -q ', as recorded$' "$work/replay-out" || { tail -20 "$work/replay-out"; fail "not as recorded"; }
    cmp -s "$work/window.sums" "$work/replay.sums" \
      || fail "the headless replay's checksums differ from the window's, first at line $(cmp "$work/window.sums" "$work/replay.sums" | sed 's/.*line //')"
    # The keys steered the fight: the same seed without them is another fight.
    xvfb-run -a "$riposte" --window --fast --window-size 320x180 --home "$work/idle-home" \
      --fight "$key" --seed 3 --checksums "$work/idle.sums" >"$work/idle-out" 2>&1 || fail "the idle window fight failed"
    cmp -s "$work/window.sums" "$work/idle.sums" && fail "the keys changed nothing in the fight"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "ok: $mode"
