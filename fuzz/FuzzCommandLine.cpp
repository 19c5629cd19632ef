// Any argument list for the command-line tool, over an in-memory disk with
// two saves and a JSON file. The tool answers with one of its exit statuses
// and never throws; a run that fails has written nothing (fix-checksums
// goes on to the next file after a failure: each file is written whole or
// not at all); a save it writes has every checksum right and reopens.
#include "DemoSave.h"
#include "FuzzCheck.h"

#include "cli/SrmTool.h"
#include "model/Checksum.h"
#include "editor/SaveSession.h"
#include "tests/model/FakeFileStore.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace valgard;

namespace {

// Arguments are the input split at NUL bytes. A catalogue pack would be
// read from the real disk and stay in use for later inputs: left out.
std::vector<std::string> SplitArguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 16; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::erase_if(args, [](const std::string& a) { return a.find("--catalogue") != std::string::npos; });
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test::FakeFileStore disk;
    disk.files["a.srm"] = fuzz::DemoSave().bytes();
    std::vector<std::uint8_t> other = fuzz::DemoSave().bytes();
    other[100] ^= 0x5A; // slot 1's checksum is wrong
    disk.files["b.srm"] = other;
    const std::string json = R"({"funds": 1234, "units": [{"unit": 2, "members": []}], "stock": [3, 4]})";
    disk.files["in.json"].assign(json.begin(), json.end());
    const auto before = disk.files;

    std::istringstream in(json);
    std::ostringstream out, err;
    SrmTool tool(disk, in, out, err);
    const std::vector<std::string> args = SplitArguments(data, size);
    const int status = tool.run(args);

    FUZZ_REQUIRE(status >= 0 && status <= 4);
    const bool fileByFile = std::find(args.begin(), args.end(), "fix-checksums") != args.end();
    if (status != 0 && !fileByFile)
        FUZZ_REQUIRE(disk.files == before);
    // export may write its JSON over any other file the user names.
    if (std::find(args.begin(), args.end(), "export") != args.end())
        return 0;
    for (const auto& [path, bytes] : disk.files) {
        const auto was = before.find(path);
        if (was == before.end() || was->second == bytes || !path.ends_with(".srm"))
            continue;
        // A save the tool rewrote: all checksums right, and it opens.
        const SaveImage image(bytes);
        FUZZ_REQUIRE(image.size() == was->second.size());
        for (auto s : SlotIndex::all())
            FUZZ_REQUIRE(StoredSlotChecksum({image, s}) == ComputeSlotChecksum({image, s}));
        SaveSession session(disk);
        FUZZ_REQUIRE(session.open(path).ok());
    }
    return 0;
}
