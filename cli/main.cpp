#include "cli/SrmTool.h"
#include "store/QtFileStore.h"

#include <iostream>

int main(int argc, char** argv)
{
    valgard::QtFileStore store;
    valgard::SrmTool tool(store, std::cin, std::cout, std::cerr);
    return tool.run(std::vector<std::string>(argv + 1, argv + argc));
}
