/*
 * The exit status is whatever EditorStart::run returns for this command line.
 */
#include "ui/EditorStart.h"

int main(int argc, char* argv[]) { return valgard::EditorStart::run(argc, argv); }
