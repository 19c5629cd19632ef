/*
 * Loads the demo save at VALGARD_DEMO_SAVE on the first call and returns that same image to every
 * later caller; a file that cannot be read or is not exactly kImageSize bytes aborts the process.
 */
#include "DemoSave.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace valgard::fuzz {

const SaveImage& DemoSave()
{
    static const SaveImage demo = [] {
        std::ifstream in(VALGARD_DEMO_SAVE, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() != kImageSize) {
            std::fprintf(stderr, "cannot read the demo save %s\n", VALGARD_DEMO_SAVE);
            std::abort();
        }
        return SaveImage(std::move(bytes));
    }();
    return demo;
}

} // namespace valgard::fuzz
