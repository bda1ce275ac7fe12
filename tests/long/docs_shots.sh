#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the screens of the two long lessons shown in docs/, from a built tree:
#   tests/long/docs_shots.sh [BUILD_DIR]
# The problems follow from the clock, so each script also carries the answers.
set -e
sim="${1:-build}/suite-sim"
out="$(dirname "$0")/../../docs"
start='nAnn{enter}Lee{enter}'

# TAMBEL at noon: the Demonstration of four digits and three addends, while it
# carries into the thousands and at its end.
"$sim" tambel --keys "${start}4311" --max-seconds 16 --png "$out/tambel-demonstration-carry.png"
"$sim" tambel --keys "${start}4311" --png "$out/tambel-demonstration-done.png"
# Examples with help, 92 + 26 with a wrong tens digit, during the explanation.
"$sim" tambel --keys "${start}222385" --max-seconds 2.6 --png "$out/tambel-examples-explanation.png"
# Step-by-Step Problems, 9250 + 2602 after the hundreds.
"$sim" tambel --keys "${start}4233258" --png "$out/tambel-step-by-step-comma.png"
# A scored game of three problems, all right and then a wrong digit in each.
"$sim" tambel --keys "${start}333 32402 9521 0661" --png "$out/tambel-step-by-step-right.png"
"$sim" tambel --keys "${start}333 32402 9521 0661 " --png "$out/tambel-report-100.png"
"$sim" tambel --keys "${start}333 32400 9112 3762" --png "$out/tambel-step-by-step-wrong.png"
"$sim" tambel --keys "${start}333 32400 9112 3762 " --png "$out/tambel-report-0.png"
# Answers only with five digits and four addends: three digits in, then all.
"$sim" tambel --keys "${start}5443406" --png "$out/tambel-answers-only.png"
"$sim" tambel --keys "${start}5443406182" --png "$out/tambel-answers-only-right.png"

# TAMSIK: this clock makes 523 - 287 the first problem; the Demonstration at its end.
"$sim" tamsik --clock 553.1593406593407 --keys "${start}311" --png "$out/tamsik-demonstration-523-287.png"
