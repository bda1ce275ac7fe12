#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the browser tests need: Debian's chromium and firefox-esr, node with
# npm, pdftotext and pdftoppm (poppler-utils) to read back a printed page,
# openssl and certutil (libnss3-tools) for the hub's certificates, and the puppeteer-core of tests/web/package-lock.json, which never
# downloads a browser (it drives firefox-esr through WebDriver BiDi).
set -euo pipefail
cd "$(dirname "$0")/.."

# chromium and npm from Debian only when none is on the PATH (a node from elsewhere brings its own npm).
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
command -v npm >/dev/null || missing+=(npm)
command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null || missing+=(poppler-utils)
# The class hub's browser test makes a school's certificates and has each tablet's browser trust them.
command -v openssl >/dev/null || missing+=(openssl)
command -v certutil >/dev/null || missing+=(libnss3-tools)
. scripts/install_packages.sh
((${#missing[@]} == 0)) || install_packages "${missing[@]}"
# From inside the folder, not with --prefix, which would also move npm's global
# configuration (a proxy's or a certificate's) to tests/web/etc/npmrc.
cd tests/web
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
