# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a file's bytes into a C++ source, so that a program carries the file
# and never has to find it:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=H -DFUNCTION=NAME -P embed_file.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
     "// Made from ${source} at build time; edit that file, not this one.\n"
     "#include \"${HEADER}\"\n\n"
     "namespace suite {\n\n"
     "namespace {\n"
     "const unsigned char bytes[${size} + 1] = {\n${bytes}0};\n"
     "}  // namespace\n\n"
     "std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(bytes), ${size}}; }\n\n"
     "}  // namespace suite\n")
# Rewritten only when it changes, so that nothing is rebuilt for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
