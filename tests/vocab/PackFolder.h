/*
 * Builds a scratch copy of the catalogue pack in the system temporary directory for a test to
 * alter. The constructor writes each built-in catalogue file into it; read and lines return a
 * file's contents, and edit rewrites one file through a change to its lines. The folder is removed
 * when the object is destroyed, and copying is deleted so that no two objects remove the same
 * folder.
 */
#pragma once

#include "vocab/BuiltInData.h"
#include "vocab/CatalogueFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace valgard {

// A temporary catalogue pack holding copies of the built-in files, which a
// test may change line by line before loading it. Removed when it goes.
class PackFolder {
public:
    using Lines = std::vector<std::string>;

    PackFolder()
    {
        // The process id together with a counter shared by every instance keeps folder names apart
        // between processes and between instances within one process; anything already under that
        // name is removed first.
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path()
             / ("valgard-pack-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const CatalogueFileInfo& file : CatalogueFiles)
            write(file.name, std::string(BuiltInDataFile(file.name)));
    }
    ~PackFolder() { std::filesystem::remove_all(dir_); }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(std::string_view name) const { return dir_ / name; }

    std::string read(std::string_view name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void write(std::string_view name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    }

    Lines lines(std::string_view name) const
    {
        Lines out;
        std::string text = read(name);
        std::size_t pos = 0;
        while (pos < text.size()) {
            // Splits on '\n' only, so a final newline adds no empty line and a '\r' stays part of
            // its line.
            std::size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            out.push_back(text.substr(pos, end - pos));
            pos = end + 1;
        }
        return out;
    }

    void edit(std::string_view name, const std::function<void(Lines&)>& change) const
    {
        Lines l = lines(name);
        change(l);
        std::string text;
        for (const std::string& line : l)
            text += line + "\n";
        write(name, text);
    }

private:
    std::filesystem::path dir_;
};

} // namespace valgard
