// The editor as it starts for its users, built from the same start code,
// quitting after its first paint: what scripts/measure times against
// the floor windows of MinimalWindow.cpp.
#include "ExitAfterShow.h"

#include "ui/EditorStart.h"

int main(int argc, char* argv[])
{
    return valgard::EditorStart::run(argc, argv, [](QWidget& window) { valgard::ExitAfterShow::watch(window); });
}
