# XorImages and the byte loop in core cycles per byte against the region size,
# with the floor of a one-byte step, for one machine or several.
#   gnuplot -e "data='x.dat'; marks='x-marks.gp'; output='x.png'" cycles.gp
# data and marks come from kernel_plots.py: three blocks a machine (XorImages,
# the byte loop, the floor), each a header naming it, then size and cycles a byte.
set terminal pngcairo noenhanced size 1100,650 font ",11"
set output output
set title "Core cycles per byte of result against region size S, and the floor of a one-byte step"
set xlabel "region size S"
set ylabel "core cycles per byte"
set logscale x 2
set yrange [0:*]
set grid xtics ytics
set key below left Left reverse
set offsets graph 0.03, graph 0.03, graph 0.15, 0
load marks
# Machine m has blocks 3m (XorImages), 3m + 1 (byte loop) and 3m + 2 (floor).
plot for [i=0:*] data index i using 1:2 \
       with linespoints lc (int(i / 3) + 1) dt i%3+1 \
       pt (5 + 2 * (i % 3)) ps ((i % 3) == 2 ? 0 : 1) lw (i % 3 == 0 ? 2 : 1.5) \
       title columnheader(2)
