#include "platform/posix/writer_calls_posix.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// openat and fcntl take their last argument only as a variable one, which a function pointer
// cannot carry.
int SystemOpenAt(int folder, const char* name, int flags, mode_t mode) {
  return ::openat(folder, name, flags, mode);
}

int SystemFcntl(int handle, int command, int argument) {
  return ::fcntl(handle, command, argument);
}

constexpr TWriterCalls SystemCalls{
    .OpenAt = SystemOpenAt,
    .Write = ::write,
    .Fsync = ::fsync,
    .Fstat = ::fstat,
    .Fchmod = ::fchmod,
    .Fchown = ::fchown,
    .Fcntl = SystemFcntl,
    .Ftruncate = ::ftruncate,
    .FaccessAt = ::faccessat,
    .LinkAt = ::linkat,
    .RenameAt = ::renameat,
    .UnlinkAt = ::unlinkat,
    .Close = ::close,
};

}  // namespace

TWriterCalls& WriterCalls() {
  static TWriterCalls calls = SystemCalls;
  return calls;
}

const TWriterCalls& SystemWriterCalls() { return SystemCalls; }
