#pragma once

// The one seam between the conversion and the operating system's files. Everything
// above it sees these operations and EInOutError; only the sources behind it speak to
// the system, and they turn the system's error numbers into the program's.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "run/in_out_error.h"

// A file open for reading, from its first byte on. Other programs may read it meanwhile.
class TInputFile {
 public:
  // Opens path (UTF-8). Throws EInOutError when it cannot: "File not found" when its folder
  // exists, "Invalid filename" when a folder on the path is missing, "File access denied" for a
  // folder or a file without read permission, "Too many open files", or the system's error
  // number (on Windows, 32 for a file that another program holds open for writing).
  explicit TInputFile(const std::string& path);
  // Closes the file if Close has not; a failure to close is ignored here.
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // Reads up to size bytes into buffer and returns how many; 0 only at the end of the file.
  // Throws EInOutError on a read error of the system.
  size_t Read(char* buffer, size_t size);

  // Closes the file. Throws EInOutError when the system reports a failure to close.
  void Close();

  // The file's size in bytes when it was opened, or 0 when the system does not tell (a pipe).
  uint64_t Size() const { return OpenedSize; }

  const std::string& Path() const { return FilePath; }

 private:
  std::string FilePath;
  // The system's handle: a descriptor on POSIX, a HANDLE on Windows; -1 when closed.
  intptr_t Handle;
  uint64_t OpenedSize = 0;
};

// Writes the pieces, one after the other, as the whole content of the file at path (UTF-8).
// An earlier file at path is replaced only once the new content is complete and on disk:
// on any failure it is left as it was and no temporary file remains. A symbolic link is
// written through to the file it names; an existing file keeps its permission bits; an
// existing target that is not a regular file (a device, a pipe) is written directly.
// Throws EInOutError: "Invalid filename" when the folder is missing, "File access denied"
// for a read-only target or folder, or the system's error number (e.g. a full disk).
void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces);

// The failure for a system error number met while working on path: "File not found",
// "Invalid filename" (a folder on the path is missing, or the name is too long for the
// system), "Too many open files", "File access denied" (no permission, a read-only file or
// medium, a folder in place of a file), or "I/O error n" with the system's number n for any
// other. Which system numbers are which is the platform's own matter.
EInOutError FileError(int systemError, const std::string& path);
// As above, for a failure reported for path but met on checkedPath (a temporary file beside
// it, the end of its chain of links), which decides between a missing file and a missing folder.
EInOutError FileError(int systemError, const std::string& path, const std::string& checkedPath);
