// Build step: reads the catalogue files, holds them to every rule the
// validator knows, and writes the tables the programs look names up in as
// constant data, name codes included. A fault stops the build with the
// file, the line and the rule.
//
//   valgard_compile_catalogues DATA_DIR OUTPUT.cpp
#include "vocab/CatalogueValidator.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>

using namespace valgard;

namespace {

// A C++ string literal of UTF-8 text. The validator lets no control
// character through, so only the quote and the backslash need escaping.
std::string Literal(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

void WriteTexts(std::ostream& out, const std::string& name, std::span<const std::string_view> texts)
{
    out << "constexpr std::string_view " << name << "[] = {\n";
    for (const std::string_view text : texts)
        out << "    " << Literal(text) << ",\n";
    out << "};\n\n";
}

void WriteCodes(std::ostream& out, const std::string& name, std::span<const std::uint16_t> codes)
{
    out << "constexpr std::uint16_t " << name << "[] = {";
    for (std::size_t i = 0; i < codes.size(); ++i)
        out << (i % 12 == 0 ? "\n    " : " ") << codes[i] << ",";
    out << "\n};\n\n";
}

std::string Generate(const CatalogueData& data)
{
    std::ostringstream out;
    out << "// Generated from the catalogue files by valgard_compile_catalogues; do not edit.\n"
           "#include \"vocab/BuiltInCatalogues.h\"\n\n"
           "#include <cstdint>\n#include <string_view>\n\n"
           "namespace valgard {\n\nnamespace {\n\n";
    for (std::size_t p = 0; p < data.poolTexts.size(); ++p) {
        WriteTexts(out, "PoolTexts" + std::to_string(p), data.poolTexts[p]);
        WriteCodes(out, "PoolCodes" + std::to_string(p), data.poolCodes[p]);
    }
    out << "constexpr NameEntry ByCode[] = {\n";
    for (const NameEntry& entry : data.byCode)
        out << "    {" << entry.code << ", " << Literal(entry.text) << "},\n";
    out << "};\n\n";
    WriteTexts(out, "Classes", data.classes);
    WriteTexts(out, "Items", data.items);
    WriteTexts(out, "Tarot", data.tarot);
    WriteTexts(out, "Stages", data.stages);
    out << "} // namespace\n\n"
           "constinit const CatalogueTables BuiltInCatalogueTables = {\n"
           "    {PoolTexts0, PoolTexts1, PoolTexts2, PoolTexts3},\n"
           "    {PoolCodes0, PoolCodes1, PoolCodes2, PoolCodes3},\n"
           "    ByCode,\n"
           "    Classes,\n"
           "    Items,\n"
           "    Tarot,\n"
           "    Stages,\n"
           "};\n\n"
           "} // namespace valgard\n";
    return out.str();
}

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: valgard_compile_catalogues DATA_DIR OUTPUT.cpp\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::filesystem::path output = argv[2];

    CatalogueData data;
    CatalogueSources sources;
    for (std::size_t f = 0; f < CatalogueFileCount; ++f) {
        const std::filesystem::path path = dir / CatalogueFiles[f].name;
        if (!ReadFile(path, data.ownedText[f])) {
            std::cerr << path.string() << ": cannot be read\n";
            return 1;
        }
        sources.text[f] = data.ownedText[f];
        sources.label[f] = path.string();
    }
    const std::string error = ValidateCatalogues(sources, data);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }

    // Written beside the target and renamed over it, so that a stopped
    // build never leaves half a table for the next one to compile.
    const std::filesystem::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << Generate(data);
        out.close();
        if (!out) {
            std::cerr << partial.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::cerr << output.string() << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
