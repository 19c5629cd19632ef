#include "cli/DescriptorOutput.h"
#include "cli/SrmTool.h"
#include "store/PosixFileStore.h"

#include <csignal>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    // A reader that goes away (`| head`) makes a write fail with EPIPE,
    // which the output reports, instead of killing the tool part-way.
    std::signal(SIGPIPE, SIG_IGN);
    valgard::PosixFileStore store;
    valgard::DescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    valgard::SrmTool tool(store, std::cin, out, std::cerr);
    tool.setLanguage(valgard::LanguageFromEnvironment());
    tool.setProgramFolder(valgard::SrmTool::ProgramFolder(argc > 0 ? argv[0] : ""));
    const int status = tool.run(std::vector<std::string>(argv + 1, argv + argc));
    return valgard::FinishOutput(out, standardOutput, std::cerr, status, tool.written());
}
