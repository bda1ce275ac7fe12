# SPDX-License-Identifier: GPL-3.0-or-later
# Fills a template's @NAME@ places at build time, as configure_file does when
# CMake configures, for a template the build itself makes (a manual page in
# a language, from po/): each NAME comes as -DNAME=VALUE.
#   cmake -DINPUT=TEMPLATE -DOUTPUT=FILE -DNAME=VALUE... -P configure_at_build.cmake
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
