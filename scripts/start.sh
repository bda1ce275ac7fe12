#!/usr/bin/env bash
# Sets up, builds and starts the suite: QUORIX in a window, reading MENU.DAT from data/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd data
exec ../build/quorix
