#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

TInputFile::TInputFile(const std::string& path) : FilePath(path), Handle(-1) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) throw FileError(errno, path);
  // A folder opens for reading here, but it is no file to read.
  struct stat status {};
  if (::fstat(handle, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(handle);
    throw FileError(error, path);
  }
  ::posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
  Handle = handle;
  if (S_ISREG(status.st_mode)) OpenedSize = static_cast<uint64_t>(status.st_size);
}

TInputFile::~TInputFile() {
  if (Handle >= 0) ::close(static_cast<int>(Handle));
}

size_t TInputFile::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t count = ::read(static_cast<int>(Handle), buffer, size);
    if (count >= 0) return static_cast<size_t>(count);
    if (errno != EINTR) throw FileError(errno, FilePath);
  }
}

void TInputFile::Close() {
  if (Handle < 0) return;
  const int handle = static_cast<int>(Handle);
  Handle = -1;
  // The descriptor is released even when close reports an error, so it is not retried.
  if (::close(handle) != 0 && errno != EINTR) {
    throw FileError(errno, FilePath);
  }
}

bool IsDevice(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 &&
         (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISSOCK(status.st_mode));
}
