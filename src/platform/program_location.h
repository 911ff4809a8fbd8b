#pragma once

// Where the running program lies, for finding the files installed beside it.

#include <string>

// The absolute path of the folder that holds the running program's file, or "" when the
// system does not tell.
std::string ProgramFolder();

// A file URL for an absolute path: "file://" and the path, with every byte that may not stand
// in a URL path percent-encoded.
std::string FileUrlOf(const std::string& absolutePath);
