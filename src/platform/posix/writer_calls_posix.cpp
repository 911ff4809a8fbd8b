#include "platform/posix/writer_calls_posix.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// openat takes its mode only as a variable argument, which a function pointer cannot carry.
int SystemOpenAt(int folder, const char* name, int flags, mode_t mode) {
  return ::openat(folder, name, flags, mode);
}

constexpr TWriterCalls SystemCalls{SystemOpenAt, ::write,  ::fsync,    ::fchmod,
                                   ::fchown,     ::linkat, ::renameat, ::close};

}  // namespace

TWriterCalls& WriterCalls() {
  static TWriterCalls calls = SystemCalls;
  return calls;
}

const TWriterCalls& SystemWriterCalls() { return SystemCalls; }
