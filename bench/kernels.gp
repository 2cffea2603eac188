# The kernels' throughput against the region size, one line a kernel.
#   gnuplot -e "data='x.dat'; marks='x-marks.gp'; output='x.png'; machine='...'" kernels.gp
# data and marks come from kernel_plots.py: one block a kernel (a header
# naming it, then size and GB/s), and the size tics with the cache levels' marks.
set terminal pngcairo noenhanced size 1100,700 font ",11"
set output output
set title "XOR of two regions into a third: throughput against region size S (work buffer 3S)\n".machine
set xlabel "region size S"
set ylabel "GB/s of result (1e9 bytes a second)"
set logscale x 2
set logscale y 10
set grid xtics ytics mytics
set key outside right top
set offsets graph 0.03, graph 0.03, 0, 0
load marks
plot for [i=0:*] data index i using 1:2 with linespoints pt (i + 4) ps 1 lw 2 title columnheader(2)
