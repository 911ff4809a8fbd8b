#pragma once

#include <functional>
#include <string>

// Runs read, and reports a lack of memory for what the file at path holds (a name of gigabytes,
// a file that never ends) as the file's failure, "Not enough memory", so that the user reads
// which file and why. The reader and its buffer are gone by then; the table keeps what was read.
void ReadWithinMemory(const std::string& path, const std::function<void()>& read);
