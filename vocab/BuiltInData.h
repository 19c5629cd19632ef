#pragma once

#include <string_view>

namespace valgard {

// The catalogue files of data/ as compiled into the program, by file name;
// an empty view for a name that is not among them.
std::string_view BuiltInDataFile(std::string_view fileName);

} // namespace valgard
