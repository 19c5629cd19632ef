#pragma once

#include <optional>
#include <string>
#include <vector>

namespace valgard {

// The command line of valgard-srm: COMMAND, then files, operations and
// options in any order ("--" ends the options).
struct Arguments {
    std::string command;
    std::vector<std::string> positional; // after the command
    std::vector<std::string> options;    // the options given, by long name, for the per-command check

    std::optional<int> slot; // 1..3 as given
    std::optional<int> chara; // roster index 0..99
    std::optional<std::string> output;
    std::optional<std::string> catalogue;
    bool json = false;
    bool all = false;
    bool backup = false;
    bool dryRun = false;
    bool force = false;
    bool help = false;
    bool version = false;

    // Throws CliError (usage) for an unknown option or a missing value.
    static Arguments Parse(const std::vector<std::string>& args);
};

} // namespace valgard
