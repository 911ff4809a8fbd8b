#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/path_parts.h"
#include "platform/posix/write_signals_posix.h"
#include "platform/posix/writer_calls_posix.h"

// A page is replaced by a new file renamed over it where that gives what writing in place would,
// only safer: a regular file with one link, ours, in a folder we may create in. There a full
// disk or any other failure part way leaves the earlier page as it was. Everywhere else (a
// device, a pipe, an open descriptor named through /proc, a second hard link, another user's
// file, a folder we may not create in) the file is emptied and written in place, as any
// program does. Every call is relative to the open folder, so that a folder whose absolute path
// is longer than the system's limit works as any other.

namespace {

constexpr int MaxLinkHops = 40;             // as the system's own limit for resolving a path
constexpr long ProcessFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC

[[noreturn]] void Fail(int systemError, const std::string& path) {
  throw FileError(systemError, path);
}

// A descriptor closed when it goes; for the folders, which are only looked through.
class TDescriptor {
 public:
  explicit TDescriptor(int handle = -1) : Handle(handle) {}
  ~TDescriptor() {
    if (Handle >= 0) ::close(Handle);
  }
  TDescriptor(TDescriptor&& other) noexcept : Handle(other.Handle) { other.Handle = -1; }
  TDescriptor& operator=(TDescriptor&& other) noexcept {
    std::swap(Handle, other.Handle);
    return *this;
  }
  int Get() const { return Handle; }

 private:
  int Handle;
};

// The folder a name stands in, opened relative to from; a missing folder on the way makes the
// name invalid, as in the rest of the file layer.
TDescriptor OpenFolder(int from, const std::string& folder, const std::string& path) {
  const int handle = ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    if (errno == ENOENT) throw EInOutError::OfProgram(ErrorInvalidFilename, path);
    Fail(errno, path);
  }
  return TDescriptor(handle);
}

// What the path names once its symbolic links are followed: a name in an open folder.
struct TTarget {
  enum class TKind { Missing, RegularFile, Folder, OpenDescriptor, Other };
  TDescriptor Folder;
  std::string Name;
  TKind Kind = TKind::Missing;
  struct stat Status {};  // of the file, when there is one
};

bool IsOnProcessFileSystem(int folder) {
  struct statfs system {};
  return ::fstatfs(folder, &system) == 0 && system.f_type == ProcessFileSystem;
}

// Follows the symbolic links of the path's last part one by one, each relative to its own
// folder. A link inside /proc (such as /proc/self/fd/1, where /dev/stdout leads) is no text to
// follow but an open file of a process; it is opened as it is.
TTarget Locate(const std::string& path) {
  TTarget target{OpenFolder(AT_FDCWD, FolderOf(path), path), NameOf(path)};
  for (int hops = 0;; ++hops) {
    if (target.Name.empty()) Fail(EISDIR, path);
    if (::fstatat(target.Folder.Get(), target.Name.c_str(), &target.Status, AT_SYMLINK_NOFOLLOW) !=
        0) {
      if (errno != ENOENT) Fail(errno, path);
      target.Kind = TTarget::TKind::Missing;
      return target;
    }
    if (!S_ISLNK(target.Status.st_mode)) {
      target.Kind = S_ISREG(target.Status.st_mode)   ? TTarget::TKind::RegularFile
                    : S_ISDIR(target.Status.st_mode) ? TTarget::TKind::Folder
                                                     : TTarget::TKind::Other;
      return target;
    }
    if (IsOnProcessFileSystem(target.Folder.Get())) {
      if (::fstatat(target.Folder.Get(), target.Name.c_str(), &target.Status, 0) != 0) {
        Fail(errno, path);
      }
      target.Kind =
          S_ISDIR(target.Status.st_mode) ? TTarget::TKind::Folder : TTarget::TKind::OpenDescriptor;
      return target;
    }
    if (hops == MaxLinkHops) Fail(ELOOP, path);
    char link[PATH_MAX];
    const ssize_t length =
        ::readlinkat(target.Folder.Get(), target.Name.c_str(), link, sizeof link);
    if (length < 0) Fail(errno, path);
    if (static_cast<size_t>(length) == sizeof link) Fail(ENAMETOOLONG, path);
    const std::string text(link, static_cast<size_t>(length));
    target.Folder = OpenFolder(target.Folder.Get(), FolderOf(text), path);
    target.Name = NameOf(text);
  }
}

// The descriptor number that a link of /proc/self/fd (or /proc/<this process>/fd) stands for,
// or -1 when the link is another process's or no descriptor's.
int OwnDescriptor(const TTarget& target) {
  struct stat folder {
  }, own{};
  if (::fstat(target.Folder.Get(), &folder) != 0 || ::stat("/proc/self/fd", &own) != 0 ||
      folder.st_dev != own.st_dev || folder.st_ino != own.st_ino) {
    return -1;
  }
  char* end = nullptr;
  const long number = std::strtol(target.Name.c_str(), &end, 10);
  if (end == target.Name.c_str() || *end != '\0' || number < 0 || number > INT_MAX) return -1;
  return static_cast<int>(number);
}

bool IsOpenForWriting(int handle) {
  const int flags = ::fcntl(handle, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Writes the pieces in order, however the system splits the writes. Returns 0 or the error.
int WriteAll(int handle, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    const char* next = piece.data();
    size_t left = piece.size();
    while (left > 0) {
      const ssize_t written = WriterCalls().Write(handle, next, left);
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

// Makes what was written durable where the handle is a file; a device or a pipe has nothing
// to flush. Returns 0 or the error.
int Flush(int handle) {
  struct stat status {};
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return WriterCalls().Fsync(handle) != 0 ? errno : 0;
}

// Closes handle; returns 0 or the error. An interrupted close has still released the handle,
// and the data was already flushed, so it counts as done.
int Close(int handle) {
  if (WriterCalls().Close(handle) != 0 && errno != EINTR) return errno;
  return 0;
}

// The permission bits a new file gets: 0666 less the umask, read without changing it where the
// system tells it (another thread may create files meanwhile).
mode_t NewFileMode() {
  mode_t mask = 0;
  bool found = false;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        found = true;
      }
    }
    std::fclose(status);
  }
  if (!found) {
    mask = ::umask(0);
    ::umask(mask);
  }
  return 0666 & ~mask;
}

// A name for the temporary file: hidden, after the target's name, with a part that differs
// from call to call. The target's name is cut so the whole stays within the system's limit.
std::string TemporaryName(const std::string& name, uint64_t attempt) {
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
  return "." + name.substr(0, 200) + "." + unique;
}

// Creates a temporary file beside the target, readable by its owner alone until it is complete,
// and registers it for removal by an ending signal. Returns its handle and sets temporary.
int CreateTemporary(const TTarget& target, TWriteSignals& signals, std::string& temporary,
                    const std::string& path) {
  thread_local uint64_t attempts = 0;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = TemporaryName(target.Name, ++attempts);
    const TWriteSignals::THold hold;
    const int handle = WriterCalls().OpenAt(target.Folder.Get(), temporary.c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle >= 0) {
      signals.RegisterTemporary(target.Folder.Get(), temporary.c_str());
      return handle;
    }
    if (errno != EEXIST) Fail(errno, path);
  }
  Fail(EEXIST, path);
}

// Writes the pieces to a temporary file and renames it over the target, with the earlier
// file's group and permission bits, or a new file's. False, with nothing changed, when the
// earlier file's group cannot be kept: the caller then writes in place.
bool Replace(const TTarget& target, std::initializer_list<std::string_view> pieces,
             const std::string& path) {
  const bool existing = target.Kind == TTarget::TKind::RegularFile;
  const mode_t mode = existing ? target.Status.st_mode & 07777 : NewFileMode();
  TWriteSignals signals;
  std::string temporary;
  const int handle = CreateTemporary(target, signals, temporary, path);
  const auto removeTemporary = [&] {
    const TWriteSignals::THold hold;
    ::unlinkat(target.Folder.Get(), temporary.c_str(), 0);
    signals.ForgetTemporary();
  };

  if (existing && target.Status.st_gid != ::getegid() &&
      WriterCalls().Fchown(handle, static_cast<uid_t>(-1), target.Status.st_gid) != 0) {
    Close(handle);
    removeTemporary();
    return false;
  }
  int error = WriteAll(handle, pieces);
  if (error == 0 && WriterCalls().Fsync(handle) != 0) error = errno;
  // The final bits only now, after any change of group (which clears set-id bits).
  if (error == 0 && WriterCalls().Fchmod(handle, mode) != 0) error = errno;
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (error == 0) {
    const TWriteSignals::THold hold;
    if (WriterCalls().RenameAt(target.Folder.Get(), temporary.c_str(), target.Folder.Get(),
                               target.Name.c_str()) != 0) {
      error = errno;
    } else {
      signals.ForgetTemporary();
    }
  }
  if (error != 0) {
    removeTemporary();
    Fail(error, path);
  }
  // Make the new name itself durable; the content already is, so a failure here is not one.
  const int folder = ::openat(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

// Writes the pieces to handle, flushes and closes it, and raises the first failure.
void WriteAndClose(int handle, std::initializer_list<std::string_view> pieces,
                   const std::string& path) {
  const TWriteSignals signals;
  int error = WriteAll(handle, pieces);
  if (error == 0) error = Flush(handle);
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (error != 0) Fail(error, path);
}

// Empties the file and writes it in place. A pipe without a reader fails instead of blocking.
void WriteInPlace(const TTarget& target, std::initializer_list<std::string_view> pieces,
                  const std::string& path) {
  const int handle =
      WriterCalls().OpenAt(target.Folder.Get(), target.Name.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (handle < 0) Fail(errno, path);
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    Close(handle);
    Fail(error, path);
  }
  WriteAndClose(handle, pieces, path);
}

// A file another user put into a folder where anyone may create files but only owners may
// remove them (as /tmp): the system refuses to open it for creation, and so does the writer,
// since its owner may change it before its writer opens it again.
bool IsPlantedInStickyFolder(const TTarget& target) {
  struct stat folder {};
  if (::fstat(target.Folder.Get(), &folder) != 0) return false;
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0 &&
         target.Status.st_uid != folder.st_uid && target.Status.st_uid != ::geteuid();
}

}  // namespace

void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  if (path.empty()) throw EInOutError::OfProgram(ErrorInvalidFilename, path);
  if (path.back() == '/') Fail(EISDIR, path);
  const TTarget target = Locate(path);
  switch (target.Kind) {
    case TTarget::TKind::Missing:
      Replace(target, pieces, path);
      return;
    case TTarget::TKind::Folder:
      Fail(EISDIR, path);
    case TTarget::TKind::Other:
      WriteInPlace(target, pieces, path);
      return;
    case TTarget::TKind::OpenDescriptor:
      // This program's own descriptor is written through as it stands, appending where it
      // appends (as ">> log.txt" set it up); another process's is opened afresh.
      if (const int own = OwnDescriptor(target); own >= 0 && IsOpenForWriting(own)) {
        const int handle = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
        if (handle < 0) Fail(errno, path);
        WriteAndClose(handle, pieces, path);
      } else {
        WriteInPlace(target, pieces, path);
      }
      return;
    case TTarget::TKind::RegularFile:
      break;
  }
  // A file without any write bit is the user's mark that it must not be replaced; it holds
  // for a privileged user too, whom the system would let write it.
  if ((target.Status.st_mode & 0222) == 0 || IsPlantedInStickyFolder(target)) {
    Fail(EACCES, path);
  }
  const int folder = target.Folder.Get();
  const char* name = target.Name.c_str();
  if (::faccessat(folder, name, W_OK, AT_EACCESS) != 0) Fail(errno, path);
  const bool replaceable = target.Status.st_nlink == 1 && target.Status.st_uid == ::geteuid() &&
                           ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
  if (replaceable && Replace(target, pieces, path)) return;
  WriteInPlace(target, pieces, path);
}
