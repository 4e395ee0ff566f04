#!/usr/bin/env bash
# The sweep: every target of tests/sweep/targets.txt on screen and large
# enough at one screen size. Usage: run_sweep.sh BINARY WIDTHxHEIGHT
# Each stage plays its scene up to that point (a room's own scenario up to the
# comment line that starts the stage), then checks the stage's rows.
set -euo pipefail
binary=$1 screen=$2
here=$(cd "$(dirname "$0")" && pwd)
table=$here/sweep/targets.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pixels a target's pressable area needs on its shorter side at a room's
# view 780 px high, and in step with the view's height: 60 CSS px for a small
# finger on a phone of 844x390 CSS px (1688x780 at 2 device px each). Every
# kind a child presses needs as much; "seen" needs none. The figure asked
# is cut to the tenth of a pixel below, as the runner prints.
finger=120
declare -A reach=([button]=$finger [drag]=$finger [tap]=$finger [grip]=$finger [seen]=0 [key]=$finger)
w=${screen%x*} h=${screen#*x}
viewHeight=$(( w * 2 < h * 3 ? w * 2 / 3 : h ))
. "$here/inlined.sh"
# How each scene is reached before a stage's own lines.
prologue() {
    case $1 in
        menu) printf 'setting Consent 1\nstart 0\nwait 1.5\n' ;;
        grown-up-check) printf 'setting Consent 1\nstart 0\nwait 1.5\nclick GrownUpsBtn\n' ;;
        selection) printf 'start 1\nwait 1\n' ;;
        loading) printf 'start 6\nwait 1\n' ;;
        bedroom-paused) printf 'start 2\nwait 1\nclick PauseBtn\nwait 0.5\n' ;;
        *) printf 'start 1\n'
           local marker=${2/#-/Garbage into the bin}
           inlined "$here/scenarios/game/rooms/$1.scn" | sed -n "1,/^# $marker/p" ;;
    esac
}

status=0
stages=$(grep -v '^\s*#' "$table" | grep -v '^\s*$' | awk -F'|' '{gsub(/^ +| +$/, "", $1); gsub(/^ +| +$/, "", $2); print $1 "|" $2}' | awk '!seen[$0]++')
while IFS='|' read -r scene stage; do
    scn=$work/$scene-$(echo "$stage" | tr -c 'a-zA-Z0-9' _).scn
    prologue "$scene" "$stage" >"$scn"
    grep -v '^\s*#' "$table" | awk -F'|' -v sc="$scene" -v st="$stage" '
        { for (i = 1; i <= NF; ++i) gsub(/^ +| +$/, "", $i) }
        $1 == sc && $2 == st { print $3 "|" $4 }' |
    while IFS='|' read -r object kind; do
        [[ -n ${reach[$kind]+x} ]] || { echo "unknown kind $kind for $object" >&2; exit 2; }
        [[ $kind == grip ]] || echo "expect onscreen $object"
        if (( ${reach[$kind]} > 0 )); then
            echo "expect reach $object $(awk -v p="${reach[$kind]}" -v v="$viewHeight" 'BEGIN { printf "%.1f", int(p * v / 780 * 10) / 10 }')"
        fi
    done >>"$scn"
    # Every failing row is told: a failed check is taken out and the stage
    # played again, until the rest hold or the stage itself cannot be reached.
    first=$(( $(prologue "$scene" "$stage" | wc -l) + 1 ))
    while ! out=$("$binary" --headless --screen "$screen" --data-dir "$work/data-$RANDOM" --scenario "$scn" --check-lookups 2>&1 </dev/null); do
        status=1
        fail=$(echo "$out" | grep -E '^FAIL' | tail -1 || true)
        line=$(echo "$fail" | sed -nE 's/^FAIL line ([0-9]+):.*/\1/p')
        echo "$screen $scene / $stage: ${fail:-$(echo "$out" | tail -1)}"
        [[ -n $line ]] && (( line >= first )) || break
        sed -i "${line}s/.*/# (failed above)/" "$scn"
    done
done <<<"$stages"
exit $status
