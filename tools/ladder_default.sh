#!/usr/bin/env bash
# Makes the default hall of fame game/data/meillfl.don again, from its recipe: a ladder
# whose levels, from the weakest to the strongest, each pick a stronger network.
#
#   tools/ladder_default.sh BUILD_DIR WORK_DIR [short]
#
# 1. The trainer: tools/breed.sh breeds seed 1 in stages of 250, 250, 500, 1000 and
#    2000 generations; its first population (random weights) and its hall of fame
#    after each stage are the weak and the middling networks.
# 2. The evolution program from the network that plays the WPC table by rote, against
#    wpc and wpc-ab2 (1200 games per network and generation, seed 1), its hall of fame
#    kept after 1 to 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 150, 200, 300 and 400
#    generations: from the first generations, which lose some of the table's strength
#    before they build on it, to the strongest networks.
# 3. The evolution program again, from the mean of step 2's last generation, against
#    a varied panel: the WPC table over 1, 2 and 4 plies, the mobility evaluation over
#    1 and 2, tables of the seeded family drawn anew for each pair of games (1 and 2
#    plies, tables 1000 and above) and the run's archive (2400 games per network and
#    generation, seed 3), its hall of fame kept after 25, 50, 100, 150, 200, 300, 400,
#    500 and 600 generations: networks that meet many ways of playing, not one.
# 4. Every network of every file meets random, wpc and mobility, 2000 games each with
#    random moves at probability 0.1 (strength seed 201).
# 5. assemble_hall_of_fame --graded builds the ladder from the games against the three
#    added up, so that its levels climb from a beginner who wins about two in five of its
#    games against random moves and few against the others, to the networks that
#    stand best against all three; it leaves out the networks that win less than 20 %
#    of those games: WORK_DIR/meillfl.don.
# "short" runs the same steps with few generations and games, for the tests.
#
# Every step is exact: the same recipe gives the same bytes on any machine and with any
# number of processes. A stopped recipe goes on where it stopped: the evolution resumes
# from its checkpoint and finished steps are kept. The figures of docs/strength.md are
# measured with other strength seeds.
set -euo pipefail
export LC_ALL=C # the files in the order of their names, the same everywhere
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 BUILD_DIR WORK_DIR [short]" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
if [ "${3:-}" = short ]; then
    trainer_stages=100,100
    evolve_stages=(2 4)
    evolve_settings=(--games 24 --offspring 4 --parents 2)
    general_stages=(2 4)
    general_settings=(--games 32 --offspring 4 --parents 2)
    measure_games=100
else
    trainer_stages=250,250,500,1000,2000
    evolve_stages=(1 2 3 4 5 6 7 8 9 10 12 15 20 25 30 40 50 60 80 100 150 200 300 400)
    evolve_settings=(--games 1200)
    general_stages=(25 50 100 150 200 300 400 500 600)
    general_settings=(--games 2400)
    measure_games=2000
fi

if [ ! -d "$work/trainer" ]; then
    "$top/tools/breed.sh" "$build" "$work/trainer.part" 1 "$trainer_stages" > /dev/null
    mv "$work/trainer.part" "$work/trainer"
fi

# An evolution run in stages: FOLDER, then its stages' generations, "--", then the
# options of its first run. Its hall of fame after each stage is FOLDER/after-G.don.
evolve_in_stages() {
    local folder=$work/$1 g
    shift
    local stages=()
    while [ "$1" != -- ]; do stages+=("$1"); shift; done
    shift
    mkdir -p "$folder"
    local evolve=("$build/evolve/evolve" --out "$folder/evolving.don")
    for g in "${stages[@]}"; do
        [ -e "$folder/after-$g.don" ] && continue
        rm -f "$folder/evolving.don"
        if [ -e "$folder/evolving.checkpoint" ]; then
            "${evolve[@]}" --resume --generations "$g" 2>> "$folder/progress.txt"
        else
            "${evolve[@]}" "$@" --generations "$g" 2>> "$folder/progress.txt"
        fi
        cp "$folder/evolving.don" "$folder/after-$g.don"
    done
}
evolve_in_stages evolve "${evolve_stages[@]}" -- --start-wpc --panel wpc,wpc-ab2 --seed 1 "${evolve_settings[@]}"
evolve_in_stages general "${general_stages[@]}" -- --start "$work/evolve/after-${evolve_stages[-1]}.don" --start-network 1 \
    --panel wpc,wpc-ab2,wpc-ab4,mobility,mobility-ab2,tables,tables-ab2,archive --seed 3 "${general_settings[@]}"

pairs=()
for file in "$work"/trainer/meillfl-*.don "$work"/evolve/after-*.don "$work"/general/after-*.don; do
    [ -e "$file.measured.csv" ] || "$build/strength/strength" --networks --opponents random,wpc,mobility --epsilon 0.1 \
        --games "$measure_games" --seed 201 --csv "$file.measured.csv" "$file" > /dev/null 2>&1
    pairs+=("$file" "$file.measured.csv")
done
rm -f "$work/meillfl.don"
"$build/strength/assemble_hall_of_fame" --graded --weakest 0.20 --opponent random,wpc,mobility "$work/meillfl.don" "${pairs[@]}" \
    > "$work/ladder.txt"
echo "$work/meillfl.don: $(head -1 "$work/ladder.txt" | cut -c1-60)..."
