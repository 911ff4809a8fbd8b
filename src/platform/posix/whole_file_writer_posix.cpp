#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/path_parts.h"

// A new page never takes the place of the old one before it is complete: it is written to a
// temporary file beside the target and renamed over it at the end, so a full disk or any other
// failure part way leaves the user's earlier page as it was.

namespace {

constexpr int MaxLinkHops = 40;  // as the system's own limit for resolving a path

// The failure for the system error met on checkedPath (which decides between a missing file
// and a missing folder), reported for the path the caller named.
[[noreturn]] void Fail(int systemError, const std::string& checkedPath, const std::string& path) {
  throw FileError(systemError, path, checkedPath);
}

// Writes the pieces in order, however the system splits the writes. Returns 0 or the error.
int WriteAll(int handle, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    const char* next = piece.data();
    size_t left = piece.size();
    while (left > 0) {
      const ssize_t written = ::write(handle, next, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      next += written;
      left -= static_cast<size_t>(written);
    }
  }
  return 0;
}

// Closes handle; returns 0 or the error. An interrupted close has still released the handle,
// and the data was already flushed, so it counts as done.
int Close(int handle) {
  if (::close(handle) != 0 && errno != EINTR) return errno;
  return 0;
}

// The path the missing file at path is to be created at: path itself, or, when path is a
// symbolic link to a file that does not exist yet, the end of its chain of links.
std::string CreationPath(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops <= MaxLinkHops; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) Fail(errno, current, path);
    if (static_cast<size_t>(length) == link.size()) Fail(ENAMETOOLONG, current, path);
    link.resize(static_cast<size_t>(length));
    current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + "/" + link;
  }
  Fail(ELOOP, current, path);
}

// A name for the temporary file: hidden, after the target's name, with a part that differs
// from call to call. The target's name is cut so the whole stays within the system's limit.
std::string TemporaryName(const std::string& target, uint64_t attempt) {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
                 (static_cast<uint64_t>(::getpid()) << 16) ^ (attempt * 0x9E3779B97F4A7C15u);
  std::string unique(8, 'x');
  for (char& letter : unique) {
    mix ^= mix >> 29;
    mix *= 0xBF58476D1CE4E5B9u;
    mix ^= mix >> 32;
    letter = Letters[mix % (sizeof Letters - 1)];
  }
  return FolderOf(target) + "/." + NameOf(target).substr(0, 200) + "." + unique;
}

// Creates a temporary file beside target; a new file gets the permission bits of a normal
// creation (0666 less the umask). Returns its handle and sets temporary, or fails.
int CreateTemporary(const std::string& target, std::string& temporary, const std::string& path) {
  thread_local uint64_t attempts = 0;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = TemporaryName(target, ++attempts);
    const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) return handle;
    if (errno != EEXIST) Fail(errno, temporary, path);
  }
  Fail(EEXIST, temporary, path);
}

// Writes the pieces to a temporary file and renames it over target. existing is the status of
// the regular file at target, or null when there is none; its owner and permission bits pass to
// the new file. On failure the temporary file is removed and target is left as it was.
void ReplaceFile(const std::string& target, const struct stat* existing,
                 std::initializer_list<std::string_view> pieces, const std::string& path) {
  std::string temporary;
  const int handle = CreateTemporary(target, temporary, path);
  int error = 0;
  if (existing != nullptr) {
    // Only a privileged user may give the file away; for anyone else it becomes theirs.
    if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(handle, existing->st_uid, existing->st_gid);
    }
    if (::fchmod(handle, existing->st_mode & 07777) != 0) error = errno;
  }
  if (error == 0) error = WriteAll(handle, pieces);
  if (error == 0 && ::fsync(handle) != 0) error = errno;
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(error, target, path);
  }
  // Make the new name itself durable; the content already is, so a failure here is not one.
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Writes to a target that is no regular file (a device, a pipe) in place: it cannot be
// replaced, and what it does with the bytes is its own matter. A pipe without a reader fails
// instead of blocking.
void WriteInPlace(const std::string& path, std::initializer_list<std::string_view> pieces) {
  const int handle = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) Fail(errno, path, path);
  int error = 0;
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  if (error == 0) error = WriteAll(handle, pieces);
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (error != 0) Fail(error, path, path);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  if (!path.empty() && path.back() == '/') Fail(EISDIR, path, path);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) Fail(errno, path, path);
    ReplaceFile(CreationPath(path), nullptr, pieces, path);
    return;
  }
  if (S_ISDIR(status.st_mode)) Fail(EISDIR, path, path);
  if (!S_ISREG(status.st_mode)) {
    WriteInPlace(path, pieces);
    return;
  }
  // The file the path names, through any symbolic links, is the one replaced.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (resolved == nullptr) Fail(errno, path, path);
  const std::string target = resolved.get();
  // A file without any write bit is the user's mark that it must not be replaced; it holds
  // for a privileged user too, whom the system would let write it.
  if ((status.st_mode & 0222) == 0) Fail(EACCES, path, path);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, path, path);
  ReplaceFile(target, &status, pieces, path);
}
