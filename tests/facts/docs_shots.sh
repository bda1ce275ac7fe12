#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the screens of the two facts lessons shown in docs/, from a built tree:
#   tests/facts/docs_shots.sh [BUILD_DIR]
# The facts follow from the clock, so each script also carries the answers.
set -e
sim="${1:-build}/suite-sim"
out="$(dirname "$0")/../../docs"

# PIVOLEN at noon: the Demonstration of 1 + 9 at its banner; Do it yourself
# right after 1 + 9 = 10 is praised, and its report after 3 + 2 and 4 + 8.
"$sim" pivolen --keys 'nAnn{enter}Lee{enter}11' --png "$out/pivolen-demonstration.png"
"$sim" pivolen --keys 'nAnn{enter}Lee{enter}3310' --png "$out/pivolen-do-it-yourself.png"
"$sim" pivolen --keys 'nAnne{enter}Lee{enter}3310 5 12 ' --png "$out/pivolen-do-it-yourself-report.png"
# The third page of instructions, the one with the most lines.
"$sim" pivolen --keys 'y  ' --png "$out/pivolen-instructions-3.png"

# PIVOSTA: this clock makes 18 - 9 the first problem; Examples with help
# while it waits for the answer.
"$sim" pivosta --clock 43221.97802197802 --keys 'nAnn{enter}Lee{enter}23' --png "$out/pivosta-take-away-18-9.png"
# Speed Drill at noon: the praise of the third right answer, and the report of six.
"$sim" pivosta --keys 'nAnn{enter}Lee{enter}43134' --max-seconds 1.3 --png "$out/pivosta-speed-drill-praise.png"
"$sim" pivosta --keys 'nAnne{enter}Lee{enter}46134911' --png "$out/pivosta-speed-drill-report.png"
