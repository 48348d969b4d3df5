#pragma once
// The process command line split the Windows way, without the program path, each argument in UTF-8.

#include <string>
#include <vector>

// Empty when the command line cannot be split; an argument that is not valid UTF-16 becomes "".
std::vector<std::string> windowsCommandLineArguments();
