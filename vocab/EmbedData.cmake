# Writes a C++ source holding text files as byte arrays, looked up by name
# through BuiltInDataFile(). Run as a script:
#   cmake -DOUTPUT=<file.cpp> -DINPUT_DIR=<dir> -P EmbedData.cmake
# It takes every *.txt file of INPUT_DIR.
file(GLOB inputs RELATIVE ${INPUT_DIR} ${INPUT_DIR}/*.txt)
list(SORT inputs)
set(arrays "")
set(entries "")
set(n 0)
foreach(name ${inputs})
  file(READ ${INPUT_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char File${n}[] = {${bytes}0x00};\n")
  string(APPEND entries "    {\"${name}\", File${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from the catalogue files by EmbedData.cmake; do not edit.
#include \"vocab/BuiltInData.h\"

#include <cstddef>

namespace valgard {

namespace {

${arrays}
struct Embedded {
    std::string_view name;
    const unsigned char* bytes;
    std::size_t size;
};

const Embedded Files[] = {
${entries}    {\"\", nullptr, 0},
};

} // namespace

std::string_view BuiltInDataFile(std::string_view fileName)
{
    for (const Embedded& file : Files)
        if (file.bytes && file.name == fileName)
            return {reinterpret_cast<const char*>(file.bytes), file.size};
    return {};
}

} // namespace valgard
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
