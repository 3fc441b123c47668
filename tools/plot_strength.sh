#!/usr/bin/env bash
# Draws the pictures of docs/strength/ from its CSV files (tools/measure_strength_docs.sh
# measures them), as SVG and PNG, with gnuplot (installed from Debian when missing).
#
#   tools/plot_strength.sh
#
# learning-curve: the win rate of all the trainer recipe's networks against each
# opponent after each stage; evolution and general: the two evolution runs of the
# default's recipe, the mean's results on each stretch of 10 generations' fresh games;
# heldout-curve: both runs' mean against the held-out opponents; levels and
# levels-held-out: the default hall of fame at the levels of the game's menu against the
# training opponents (the previous default's beside it) and the held-out ones.
# The bars are 95 % intervals of the win rates (Wilson).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
docs=$top/docs/strength
command -v gnuplot > /dev/null || "$top/tools/install_deps.sh" gnuplot-nox
for csv in learning.csv levels.csv levels-previous.csv evolution.csv general.csv heldout-curve.csv; do
    [ -f "$docs/$csv" ] || { echo "$0: $docs/$csv is missing (tools/measure_strength_docs.sh makes it)" >&2; exit 1; }
done

# The evolution logs have a row per generation with the mean's games against each member
# of their panel; they are summed over stretches of 10 generations.
stretches=$(mktemp -d)
trap 'rm -rf "$stretches"' EXIT
for log in evolution general; do
    awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i ~ /_games$/) { name[++n] = substr($i, 1, length($i) - 6); column[n] = i }
                       next }
        { for (o = 1; o <= n; ++o) { games[o] += $column[o]; wins[o] += $(column[o] + 1) } }
        $1 % 10 == 0 { for (o = 1; o <= n; ++o) { printf "%d,%s,%d,%d\n", $1, name[o], games[o], wins[o]; games[o] = wins[o] = 0 } }' \
        "$docs/$log.csv" > "$stretches/$log.csv"
done

for format in svg png; do
    if [ "$format" = svg ]; then
        terminal="svg size 1000,480 dynamic font 'sans,13' background rgb 'white'"
    else
        terminal="pngcairo size 1000,480 font 'sans,11' background rgb 'white'"
    fi
    gnuplot <<EOF
set terminal $terminal
set datafile separator ","
set bmargin 6
set key at screen 0.5, 0.045 center center horizontal maxrows 1 width 2
set arrow 1 from graph 0, first 50 to graph 1, first 50 nohead dashtype 2 linecolor rgb "gray50"
set grid ytics
set yrange [0:100]
set ylabel "games won (%)"
z = 1.959964
rate(w, n) = 100.0 * w / n
centre(w, n) = (w / n + z * z / (2 * n)) / (1 + z * z / n)
half(w, n) = z * sqrt((w / n) * (1 - w / n) / n + z * z / (4 * n * n)) / (1 + z * z / n)
low(w, n) = 100.0 * (centre(w, n) - half(w, n))
high(w, n) = 100.0 * (centre(w, n) + half(w, n))
against(name, value) = strcol(2) eq name ? value : NaN
# The same colour for an opponent in every picture.
opponents = "random wpc wpc-ab2 greedy wpc-ab4 mobility mobility-ab2 mobility-ab4 novice quiet table-1 table-2 table-3 table-4 tables tables-ab2 archive"
colour(name) = sum [i = 1:words(opponents)] (word(opponents, i) eq name ? i : 0)
set linetype 5 linecolor rgb "#b8860b"
set linetype 8 linecolor rgb "#404040"
set linetype 9 linecolor rgb "#8c564b"
set linetype 10 linecolor rgb "#e377c2"
set linetype 11 linecolor rgb "#17becf"
set linetype 12 linecolor rgb "#bcbd22"
set linetype 13 linecolor rgb "#7f7f7f"
set linetype 14 linecolor rgb "#9467bd"
set linetype 15 linecolor rgb "#2ca02c"
set linetype 16 linecolor rgb "#1f77b4"
set linetype 17 linecolor rgb "#d62728"

set output "$docs/learning-curve.$format"
set title "All networks bred by the recipe (random moves at probability 0.1)"
set xlabel "generations"
set xrange [-300:*]
plot for [o in "random greedy wpc wpc-ab2"] "$docs/learning.csv" every ::1 \
     using 1:(against(o, rate(\$5, \$4))):(low(\$5, \$4)):(high(\$5, \$4)) with yerrorlines pointtype 7 linetype colour(o) title "against ".o

set output "$docs/evolution.$format"
set title "The evolution of the default's recipe: its mean on each generation's fresh games"
set xlabel "generations"
set xrange [0:*]
plot for [o in "wpc wpc-ab2"] "$stretches/evolution.csv" \
     using (\$1 - 5):(against(o, rate(\$4, \$3))):(low(\$4, \$3)):(high(\$4, \$3)) with yerrorlines pointtype 7 \
     linetype colour(o) title "against ".o

set output "$docs/general.$format"
set title "The second evolution, against a varied panel: its mean on each generation's fresh games"
# The charts of many opponents: their key on the right.
set key default
set key outside right center vertical Left reverse
set bmargin 4
plot for [o in "wpc wpc-ab2 wpc-ab4 mobility mobility-ab2 tables tables-ab2 archive"] "$stretches/general.csv" \
     using (\$1 - 5):(against(o, rate(\$4, \$3))):(low(\$4, \$3)):(high(\$4, \$3)) with yerrorlines pointtype 7 \
     linetype colour(o) title o

set output "$docs/heldout-curve.$format"
set title "Both evolutions' mean against the held-out opponents (and wpc), 2000 games a point"
set xrange [0:*]
set arrow 2 from first 400, graph 0 to first 400, graph 1 nohead dashtype 3 linecolor rgb "gray50"
plot for [o in "wpc mobility-ab4 novice quiet table-1 table-2 table-3 table-4"] "$docs/heldout-curve.csv" every ::1 \
     using 1:(against(o, rate(\$5, \$4))):(low(\$5, \$4)):(high(\$5, \$4)) with yerrorlines pointtype 7 \
     linetype colour(o) title o
unset arrow 2

set xlabel "level"
set xrange [0:37]
set xtics font ",9"
set xtics (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 36)
level(text) = real(substr(text, 7, strlen(text)))
set output "$docs/levels-held-out.$format"
set title "The default hall of fame against the held-out opponents"
plot for [o in "mobility-ab4 novice quiet table-1 table-2 table-3 table-4"] "$docs/levels.csv" every ::1 \
     using (level(strcol(1))):(against(o, rate(\$5, \$4))):(low(\$5, \$4)):(high(\$5, \$4)) \
     with yerrorlines pointtype 7 linetype colour(o) title o

set output "$docs/levels.$format"
set title "The default hall of fame against the training opponents"
plot for [o in "random wpc wpc-ab2 wpc-ab4 mobility mobility-ab2"] "$docs/levels.csv" every ::1 \
     using (level(strcol(1))):(against(o, rate(\$5, \$4))):(low(\$5, \$4)):(high(\$5, \$4)) \
     with yerrorlines pointtype 7 linetype colour(o) title o, \
     "$docs/levels-previous.csv" every ::1 using (level(strcol(1))):(against("wpc", rate(\$5, \$4))) \
     with points pointtype 6 linecolor rgb "gray40" title "trainer's default, wpc"
EOF
done
echo "drawn: $docs/learning-curve, evolution, general, heldout-curve, levels-held-out, levels (.svg, .png)"
