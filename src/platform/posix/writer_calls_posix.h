#pragma once

// The system calls the page writer makes on the file it writes, called through this table so
// that the fault tests can make any one of them fail, or write short, the way no real file
// system does on demand. Each entry is the system's own call until a test replaces it.

#include <fcntl.h>
#include <sys/types.h>

struct TWriterCalls {
  int (*OpenAt)(int folder, const char* name, int flags, mode_t mode);
  ssize_t (*Write)(int handle, const void* bytes, size_t size);
  int (*Fsync)(int handle);
  int (*Fchmod)(int handle, mode_t mode);
  int (*Fchown)(int handle, uid_t owner, gid_t group);
  int (*LinkAt)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*RenameAt)(int fromFolder, const char* from, int toFolder, const char* to);
  int (*Close)(int handle);
};

// The table the writer calls through. A test that changes an entry puts it back afterwards.
TWriterCalls& WriterCalls();

// The system's own calls, to put back or to call from a replacement.
const TWriterCalls& SystemWriterCalls();
