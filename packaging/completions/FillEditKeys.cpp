// Writes a shell completion script from its template: @EDIT_KEYS@ becomes
// the edit keys valgard-srm takes (EditOperation::Keys), separated by
// spaces, so that the completions offer exactly what the tool accepts.
//   valgard_fill_edit_keys TEMPLATE OUTPUT
#include "cli/EditOperation.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: valgard_fill_edit_keys TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string keys;
    for (const std::string& key : valgard::EditOperation::Keys())
        keys += (keys.empty() ? "" : " ") + key;
    const std::string mark = "@EDIT_KEYS@";
    const auto at = text.find(mark);
    if (at == std::string::npos) {
        std::cerr << argv[1] << ": no " << mark << " in the template\n";
        return 1;
    }
    text.replace(at, mark.size(), keys);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
