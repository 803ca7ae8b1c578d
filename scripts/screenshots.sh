#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ again: the three programs on a fresh demo folder in
# a virtual X server with a window manager (Xvfb, openbox), steered by mouse and keyboard
# (xdotool), captured with scrot. Needs a build (scripts/build.sh) and the packages xvfb,
# openbox, xdotool and scrot. Not part of the test command.
#
#   bash scripts/screenshots.sh [output folder]      (default docs/screenshots)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
aus=$(realpath -m "${1:-$here/docs/screenshots}")
bin="$here/build/bin"
for werkzeug in Xvfb openbox xdotool scrot xwininfo; do
    command -v "$werkzeug" >/dev/null || { echo "screenshots.sh: $werkzeug is missing" >&2; exit 1; }
done
for programm in lor lor1 lor2 lor-demo; do
    [ -x "$bin/$programm" ] || { echo "screenshots.sh: $bin/$programm is missing (bash scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$aus"

tmp=$(mktemp -d)
pids=()
aufraeumen() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # The programs lor started itself, found by the program folder they run from.
    for pid in $(pgrep -f "^$tmp/prog/" || true); do kill "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap aufraeumen EXIT

# A free display number.
nummer=90
while [ -e "/tmp/.X$nummer-lock" ] || [ -e "/tmp/.X11-unix/X$nummer" ]; do nummer=$((nummer + 1)); done
export DISPLAY=":$nummer"
Xvfb "$DISPLAY" -screen 0 1280x920x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# A fresh program folder with the demo data, settings and runtime folders of its own.
mkdir -p "$tmp/prog" "$tmp/config" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$bin/lor" "$bin/lor1" "$bin/lor2" "$tmp/prog/"
"$bin/lor-demo" "$tmp/prog"
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" LANG=de_DE.UTF-8

# The window whose name contains the text (waits for it).
fenster() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    echo "screenshots.sh: no window \"$1\"" >&2
    exit 1
}
# Moves and sizes a window; x, y name its frame's corner.
platziere() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    xdotool windowsize --sync "$1" "$4" "$5" >/dev/null 2>&1 || true
    xdotool windowmove --sync "$1" "$2" "$3" >/dev/null 2>&1 || true
    sleep 0.5
}
# Clicks (or double-clicks with "2") at x, y of the window's inside.
klick() {
    local x y
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $2)) $((y + $3))
    sleep 0.2
    xdotool click --repeat "${4:-1}" --delay 120 1
    sleep 0.8
}
# The window with its frame as a PNG.
bild() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.8
    scrot -o -u -b "$aus/$2"
    echo "$aus/$2"
}

# Every window is placed with its inside at 10, 30; the positions below are inside the window.
# lor: the overview, the road measure's title tree opened and a title chosen.
(cd "$tmp/prog" && exec ./lor) >"$tmp/lor.log" 2>&1 &
pids+=($!)
lor=$(fenster "Lor2011.n Version")
platziere "$lor" 10 30 900 600
klick "$lor" 12 192     # the "+" of "B 27 Ortsumgehung Neustadt"
klick "$lor" 150 218    # its title "Dammschüttung"
bild "$lor" lor-uebersicht.png

# The about box (menu "?", "Info über Lor...").
klick "$lor" 296 8
klick "$lor" 350 29
info=$(fenster "^Info$")
bild "$info" lor-info.png
xdotool windowactivate --sync "$info" >/dev/null 2>&1 || true
xdotool key Return
sleep 0.5

# lor1 on the road measure (a double click on its row): both tabs.
klick "$lor" 120 192 2
lor1=$(fenster "Lor Protokolle der")
platziere "$lor1" 10 30 1100 700
klick "$lor1" 100 388   # the Proctor test "PV" (the list is sorted by test type)
bild "$lor1" lor1-protokolle.png
klick "$lor1" 138 75    # tab "Messungen"
klick "$lor1" 1000 663  # one page to the right: the key data
bild "$lor1" lor1-messungen.png

# lor2 with the Proctor test ("Öffnen"), an over-size share typed on the entry page.
klick "$lor1" 45 75     # tab "Protokolle"
klick "$lor1" 630 40    # "Öffnen"
lor2=$(fenster "^Titel: ")
platziere "$lor2" 10 30 1000 800
klick "$lor2" 39 69     # tab "Kopfzeilen": the header lines
bild "$lor2" lor2-kopfzeilen.png
klick "$lor2" 112 69    # tab "Messwerte"
tippe() {
    klick "$lor2" "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 60 "$3"
}
tippe 313 373 "0,08"    # ü
tippe 313 391 "0,015"   # wü
tippe 313 410 "2,68"    # ρsü
xdotool key Tab
sleep 0.8
bild "$lor2" lor2-proctor.png

# Its print preview (menu "Datei", "Seitenansicht", by its letter).
klick "$lor2" 25 8
xdotool key t
sleep 0.8
vorschau=$(fenster "^Druckvorschau$")
platziere "$vorschau" 10 30 900 860
bild "$vorschau" lor2-druckvorschau.png
