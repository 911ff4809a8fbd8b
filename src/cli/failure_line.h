#pragma once

// How the command-line tool words a failed file operation.

#include <string>

#include "core/in_out_error.h"

// "nodes.txt: File not found." for most failures; a malformed number adds its line
// ("links.txt:1: Invalid numeric input.") and, when its text is a word such as a column's
// heading, where tables with a header row are read from. Without the program's name and the line
// end.
std::string FailureLine(const EInOutError& failure);
