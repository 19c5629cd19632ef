/*
 * Parses a run's argument list into an Arguments value. Words are collected in order: anything not
 * starting with a dash, a lone "-", an empty argument, and everything after "--". The first word
 * becomes the command and the rest become positional. Each option sets its own field, and options
 * that take a value read it from "--name=value" or from the next argument. Every accepted option
 * is also recorded by its long name in options, and any problem throws CliError with the usage
 * exit code.
 */
#include "cli/Arguments.h"

#include "cli/CliError.h"
#include "cli/CliLanguage.h"

#include <string_view>

namespace valgard {

namespace {

int SlotNumber(const std::string& text)
{
    // Only these exact texts pass, so "01", "+1" or " 1" are refused. text[0] - '0' turns "2" into
    // 2, and the number stays 1-based as given.
    if (text == "1" || text == "2" || text == "3")
        return text[0] - '0';
    throw CliError(ExitCode::Usage, Say("--slot: \"{}\" is not a slot (1, 2 or 3)", {text}));
}

int RosterNumber(const std::string& text)
{
    // n stays -1 unless text is one or two decimal digits, so stoi never sees a sign, a space or a
    // value that could overflow. "07" gives 7, while "100" or "" keep -1 and reach the throw.
    int n = -1;
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos)
        n = std::stoi(text);
    if (n < 0 || n > 99)
        throw CliError(ExitCode::Usage, Say("--chara: \"{}\" is not a roster index (0 to 99)", {text}));
    return n;
}

} // namespace

Arguments Arguments::Parse(const std::vector<std::string>& args)
{
    Arguments a;
    bool optionsEnd = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The empty check comes before arg[0] so an empty argument is never indexed; once
        // optionsEnd is set, even "--json" is taken as a word.
        if (optionsEnd || arg == "-" || arg.empty() || arg[0] != '-') {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // --name=value or --name value for the options that take one.
        std::string name = arg;
        std::optional<std::string> value;
        // Only long options split at '=': "-o=x" keeps the name "-o=x" and ends as an unknown
        // option. "--output=" gives an empty value, which is accepted here.
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Renaming the short form before dispatch makes its messages and its entry in options read
        // "--output".
        if (name == "-o")
            name = "--output";
        // An inline value wins; otherwise the next argument is consumed by advancing i, so it is
        // never seen as a word or an option. "--slot --json" hands "--json" to SlotNumber, which
        // refuses it.
        auto takeValue = [&]() {
            if (value)
                return *value;
            if (i + 1 >= args.size())
                throw CliError(ExitCode::Usage, Say("{} needs a value", {name}));
            return args[++i];
        };
        // The value-taking options are matched first, and then any remaining name with an inline
        // value is refused as taking no value. So "--json=1", and also an unknown "--bogus=1",
        // report "takes no value" rather than "unknown option". A repeated value option
        // overwrites, so the last one wins.
        if (name == "--slot")
            a.slot = SlotNumber(takeValue());
        else if (name == "--chara")
            a.chara = RosterNumber(takeValue());
        else if (name == "--output")
            a.output = takeValue();
        else if (name == "--catalogue")
            a.catalogue = takeValue();
        else if (value)
            throw CliError(ExitCode::Usage, Say("{} takes no value", {name}));
        else if (name == "--json")
            a.json = true;
        else if (name == "--all")
            a.all = true;
        else if (name == "--backup")
            a.backup = true;
        else if (name == "--dry-run")
            a.dryRun = true;
        else if (name == "--force")
            a.force = true;
        else if (name == "--help" || name == "-h")
            a.help = true;
        else if (name == "--version" || name == "-v")
            a.version = true;
        else
            throw CliError(ExitCode::Usage, Say("unknown option {}", {arg}));
        // Repeats are kept as given, so "-h --help" records "--help" twice.
        a.options.push_back(name == "-h" ? "--help" : name == "-v" ? "--version" : name);
    }
    // With no word at all, command stays empty and positional stays empty.
    if (!words.empty()) {
        a.command = words.front();
        a.positional.assign(words.begin() + 1, words.end());
    }
    return a;
}

} // namespace valgard
