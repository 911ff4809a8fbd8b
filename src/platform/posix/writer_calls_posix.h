#pragma once

// Every system call the page writer makes on the file it writes and on that file's folder,
// called through this table so that the fault tests can make any one of them fail, or write
// short, the way no real file system does on demand. Each entry is the system's own call until
// a test replaces it. (Finding the file, in write_target_posix.cpp, only looks: it is not here.)

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

struct TWriterCalls {
  int (*OpenAt)(int folder, const char* name, int flags, mode_t mode);
  ssize_t (*Write)(int handle, const void* bytes, size_t size);
  int (*Fsync)(int handle);
  int (*Fstat)(int handle, struct stat* status);
  int (*Fchmod)(int handle, mode_t mode);
  int (*Fchown)(int handle, uid_t owner, gid_t group);
  // fcntl with one whole-number argument (F_GETFL, F_SETFL, F_DUPFD_CLOEXEC).
  int (*Fcntl)(int handle, int command, int argument);
  int (*Ftruncate)(int handle, off_t size);
  int (*FaccessAt)(int folder, const char* name, int mode, int flags);
  int (*LinkAt)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*RenameAt)(int fromFolder, const char* from, int toFolder, const char* to);
  int (*UnlinkAt)(int folder, const char* name, int flags);
  int (*Close)(int handle);
};

// The table the writer calls through. A test that changes an entry puts it back afterwards.
TWriterCalls& WriterCalls();

// The system's own calls, to put back or to call from a replacement.
const TWriterCalls& SystemWriterCalls();
