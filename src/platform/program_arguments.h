#pragma once

// The program's command line as text the file layer takes: paths in it are passed on as UTF-8
// and converted only at the calls that open files, so that a name outside the system's code
// page still opens.

#include <string>
#include <vector>

// The arguments, the program's own name first. On POSIX, argv as given (a path is bytes there);
// on Windows, the command line as the system holds it, in UTF-16, converted to UTF-8 (argv, in
// the code page, would have lost the characters it cannot hold).
std::vector<std::string> ProgramArguments(int argc, char** argv);
