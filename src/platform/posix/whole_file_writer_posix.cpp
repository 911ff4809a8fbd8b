#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/posix/write_signals_posix.h"
#include "platform/posix/write_target_posix.h"
#include "platform/posix/writer_calls_posix.h"

// The writing half of WriteWholeFile on POSIX: a temporary file renamed over the target, or the
// target emptied and written in place, by the rule stated with WriteWholeFile in
// platform/file_system.h. What the path names is found by write_target_posix.h.

namespace {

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
  if (WriterCalls().Fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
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
    if (errno != EEXIST) FailOn(errno, path);
  }
  FailOn(EEXIST, path);
}

// Opens a file without a name in the target's folder, readable by its owner alone: nothing is
// left of it if the program ends before it is named, even by SIGKILL. -1 where the system or the
// file system offers no such file.
int OpenUnnamed(const TTarget& target, const std::string& path) {
  const int handle =
      WriterCalls().OpenAt(target.Folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (handle >= 0) return handle;
  // EISDIR and EINVAL from a system older than these files, EOPNOTSUPP from a file system
  // without them.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS) return -1;
  FailOn(errno, path);
}

// The name through which the system links the unnamed file open as handle.
std::string OwnName(int handle) { return "/proc/self/fd/" + std::to_string(handle); }

// Gives the complete unnamed file the page's own name, where there was no page: no moment
// passes with a temporary name, which a SIGKILL would leave behind. False where the name has
// been taken meanwhile, or the system refuses (where /proc is missing, say).
bool NameAsPage(int handle, const TTarget& target) {
  return WriterCalls().LinkAt(AT_FDCWD, OwnName(handle).c_str(), target.Folder.Get(),
                              target.Name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the complete unnamed file a temporary name beside the target, registered for removal
// by an ending signal. False when the system refuses (where /proc is missing, say): the caller
// then starts again with a named file.
bool NameUnnamed(int handle, const TTarget& target, TWriteSignals& signals,
                 std::string& temporary) {
  thread_local uint64_t attempts = 0;
  const std::string own = OwnName(handle);
  for (int tries = 0; tries < 100; ++tries) {
    temporary = TemporaryName(target.Name, ++attempts);
    const TWriteSignals::THold hold;
    if (WriterCalls().LinkAt(AT_FDCWD, own.c_str(), target.Folder.Get(), temporary.c_str(),
                             AT_SYMLINK_FOLLOW) == 0) {
      signals.RegisterTemporary(target.Folder.Get(), temporary.c_str());
      return true;
    }
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return false;
}

enum class TReplaced {
  Done,
  GroupNotKept,  // nothing changed: the earlier file's group cannot be given to a new one
  NameRefused,   // nothing changed: the unnamed file could not be given a name
};

// Completes the file open as handle (named temporary, or unnamed when temporary is empty),
// with the earlier file's group and permission bits or a new file's, and renames it over the
// target. Raises any other failure, leaving the earlier file as it was and no temporary file.
TReplaced Complete(int handle, std::string temporary, const TTarget& target, TWriteSignals& signals,
                   std::initializer_list<std::string_view> pieces, const std::string& path) {
  const bool existing = target.Kind == TTarget::TKind::RegularFile;
  const mode_t mode = existing ? target.Status.st_mode & 07777 : NewFileMode();
  const auto removeTemporary = [&] {
    if (temporary.empty()) return;
    const TWriteSignals::THold hold;
    WriterCalls().UnlinkAt(target.Folder.Get(), temporary.c_str(), 0);
    signals.ForgetTemporary();
  };

  // The group a new file gets is the folder's own where the folder has the set-group-ID bit,
  // so it is looked at, not assumed.
  struct stat created {};
  if (WriterCalls().Fstat(handle, &created) != 0) {
    const int error = errno;
    Close(handle);
    removeTemporary();
    FailOn(error, path);
  }
  if (existing && created.st_gid != target.Status.st_gid &&
      WriterCalls().Fchown(handle, static_cast<uid_t>(-1), target.Status.st_gid) != 0) {
    Close(handle);
    removeTemporary();
    return TReplaced::GroupNotKept;
  }
  int error = WriteAll(handle, pieces);
  if (error == 0 && WriterCalls().Fsync(handle) != 0) error = errno;
  // The final bits only now, after any change of group (which clears set-id bits).
  if (error == 0 && WriterCalls().Fchmod(handle, mode) != 0) error = errno;
  const bool named = error == 0 && temporary.empty() && !existing && NameAsPage(handle, target);
  if (error == 0 && temporary.empty() && !named &&
      !NameUnnamed(handle, target, signals, temporary)) {
    Close(handle);
    return TReplaced::NameRefused;
  }
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (named && error != 0) {
    // There was no page before: none is left after.
    WriterCalls().UnlinkAt(target.Folder.Get(), target.Name.c_str(), 0);
    FailOn(error, path);
  }
  if (error == 0 && !named) {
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
    FailOn(error, path);
  }
  // Make the new name itself durable; the content already is, so a failure here is not one.
  const int folder =
      WriterCalls().OpenAt(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder >= 0) {
    WriterCalls().Fsync(folder);
    WriterCalls().Close(folder);
  }
  return TReplaced::Done;
}

// Writes the pieces to a new file and renames it over the target: a file without a name until
// it is complete where the system offers one, else a named temporary file. False, with nothing
// changed, when the earlier file's group cannot be kept: the caller then writes in place.
bool Replace(const TTarget& target, std::initializer_list<std::string_view> pieces,
             const std::string& path) {
  TWriteSignals signals;
  if (const int unnamed = OpenUnnamed(target, path); unnamed >= 0) {
    const TReplaced result = Complete(unnamed, "", target, signals, pieces, path);
    if (result != TReplaced::NameRefused) return result == TReplaced::Done;
  }
  std::string temporary;
  const int handle = CreateTemporary(target, signals, temporary, path);
  return Complete(handle, temporary, target, signals, pieces, path) == TReplaced::Done;
}

// Writes the pieces to handle, flushes and closes it, and raises the first failure.
void WriteAndClose(int handle, std::initializer_list<std::string_view> pieces,
                   const std::string& path) {
  const TWriteSignals signals;
  int error = WriteAll(handle, pieces);
  if (error == 0) error = Flush(handle);
  const int closeError = Close(handle);
  if (error == 0) error = closeError;
  if (error != 0) FailOn(error, path);
}

// Empties the file and writes it in place. A pipe without a reader fails instead of blocking.
// The file opened must be the one looked at: a name that has become a link, or another file,
// meanwhile is refused before anything is emptied.
void WriteInPlace(const TTarget& target, std::initializer_list<std::string_view> pieces,
                  const std::string& path) {
  // A link of /proc is followed: it is the open file the path names.
  const int noFollow = target.Kind == TTarget::TKind::OpenDescriptor ? 0 : O_NOFOLLOW;
  const int handle = WriterCalls().OpenAt(target.Folder.Get(), target.Name.c_str(),
                                          O_WRONLY | O_NONBLOCK | O_CLOEXEC | noFollow, 0);
  if (handle < 0) FailOn(errno == ELOOP ? EACCES : errno, path);
  struct stat opened {};
  int error = WriterCalls().Fstat(handle, &opened) != 0 ? errno : 0;
  if (error == 0 &&
      (opened.st_dev != target.Status.st_dev || opened.st_ino != target.Status.st_ino)) {
    error = EACCES;
  }
  const int flags = error == 0 ? WriterCalls().Fcntl(handle, F_GETFL, 0) : -1;
  if (error == 0 && (flags < 0 || WriterCalls().Fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    error = errno;
  }
  if (error == 0 && S_ISREG(opened.st_mode) && WriterCalls().Ftruncate(handle, 0) != 0) {
    error = errno;
  }
  if (error != 0) {
    Close(handle);
    FailOn(error, path);
  }
  WriteAndClose(handle, pieces, path);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  if (path.empty()) throw EInOutError::OfProgram(ErrorInvalidFilename, path);
  if (path.back() == '/') FailOn(EISDIR, path);
  const TTarget target = Locate(path);
  switch (target.Kind) {
    case TTarget::TKind::Missing:
      Replace(target, pieces, path);
      return;
    case TTarget::TKind::Folder:
      FailOn(EISDIR, path);
    case TTarget::TKind::Other:
      // A pipe or a device planted by another user would hand the page to its reader.
      if (IsPlantedInStickyFolder(target)) FailOn(EACCES, path);
      WriteInPlace(target, pieces, path);
      return;
    case TTarget::TKind::OpenDescriptor:
      // This program's own descriptor is written through as it stands, appending where it
      // appends (as ">> log.txt" set it up); another process's is opened afresh.
      if (const int own = OwnDescriptor(target); own >= 0 && IsOpenForWriting(own)) {
        const int handle = WriterCalls().Fcntl(own, F_DUPFD_CLOEXEC, 0);
        if (handle < 0) FailOn(errno, path);
        WriteAndClose(handle, pieces, path);
      } else {
        WriteInPlace(target, pieces, path);
      }
      return;
    case TTarget::TKind::RegularFile:
      break;
  }
  // A file without any write bit is the user's mark that it must not be replaced; it holds
  // for a privileged user too, whom the system would let write it. A file planted by another
  // user in a sticky folder is refused as the system refuses to open it for creation: its owner
  // may change it between the look and the open. A second link there may be a hard link to any
  // file at all, which writing in place would overwrite.
  if ((target.Status.st_mode & 0222) == 0 || IsPlantedInStickyFolder(target) ||
      IsLinkedIntoStickyFolder(target)) {
    FailOn(EACCES, path);
  }
  const int folder = target.Folder.Get();
  const char* name = target.Name.c_str();
  if (WriterCalls().FaccessAt(folder, name, W_OK, AT_EACCESS) != 0) FailOn(errno, path);
  const bool replaceable = target.Status.st_nlink == 1 && target.Status.st_uid == ::geteuid() &&
                           WriterCalls().FaccessAt(folder, ".", W_OK | X_OK, AT_EACCESS) == 0 &&
                           !CarriesAttributesOfItsOwn(target);
  if (replaceable && Replace(target, pieces, path)) return;
  WriteInPlace(target, pieces, path);
}
