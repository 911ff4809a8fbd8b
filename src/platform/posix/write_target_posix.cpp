#include "platform/posix/write_target_posix.h"

#include <fcntl.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_parts.h"

namespace {

constexpr int MaxLinkHops = 40;             // as the system's own limit for resolving a path
constexpr long ProcessFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC

// The folder a name stands in, opened relative to from; a missing folder on the way makes the
// name invalid, as in the rest of the file layer.
TDescriptor OpenFolder(int from, const std::string& folder, const std::string& path) {
  const int handle = ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    if (errno == ENOENT) throw EInOutError::OfProgram(ErrorInvalidFilename, path);
    FailOn(errno, path);
  }
  return TDescriptor(handle);
}

bool IsOnProcessFileSystem(int folder) {
  struct statfs system {};
  return ::fstatfs(folder, &system) == 0 && system.f_type == ProcessFileSystem;
}

}  // namespace

TDescriptor::~TDescriptor() {
  if (Handle >= 0) ::close(Handle);
}

void FailOn(int systemError, const std::string& path) { throw FileError(systemError, path); }

bool IsPlantedInStickyFolder(const TTarget& target) {
  struct stat folder {};
  if (::fstat(target.Folder.Get(), &folder) != 0) return false;
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0 &&
         target.Status.st_uid != folder.st_uid && target.Status.st_uid != ::geteuid();
}

TTarget Locate(const std::string& path) {
  TTarget target{OpenFolder(AT_FDCWD, FolderOf(path), path), NameOf(path)};
  for (int hops = 0;; ++hops) {
    if (target.Name.empty()) FailOn(EISDIR, path);
    if (::fstatat(target.Folder.Get(), target.Name.c_str(), &target.Status, AT_SYMLINK_NOFOLLOW) !=
        0) {
      if (errno != ENOENT) FailOn(errno, path);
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
        FailOn(errno, path);
      }
      target.Kind =
          S_ISDIR(target.Status.st_mode) ? TTarget::TKind::Folder : TTarget::TKind::OpenDescriptor;
      return target;
    }
    // Another user's link in a sticky world-writable folder (as /tmp) may name any file, and
    // its owner may change it at will: followed only where the system's protected_symlinks
    // would follow it, whether or not this system applies it.
    if (IsPlantedInStickyFolder(target)) FailOn(EACCES, path);
    if (hops == MaxLinkHops) FailOn(ELOOP, path);
    char link[PATH_MAX];
    const ssize_t length =
        ::readlinkat(target.Folder.Get(), target.Name.c_str(), link, sizeof link);
    if (length < 0) FailOn(errno, path);
    if (static_cast<size_t>(length) == sizeof link) FailOn(ENAMETOOLONG, path);
    const std::string text(link, static_cast<size_t>(length));
    target.Folder = OpenFolder(target.Folder.Get(), FolderOf(text), path);
    target.Name = NameOf(text);
  }
}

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

namespace {

// The names of the extended attributes that list gives (listxattr's way: the size wanted for
// nothing, else the names, separated by NULs); none when the file system keeps none. False when
// they cannot be told.
template <typename TList>
bool ListAttributes(const TList& list, std::vector<char>& names) {
  for (int tries = 0; tries < 10; ++tries) {
    names.clear();
    const ssize_t size = list(nullptr, 0);
    if (size <= 0) return size == 0 || errno == ENOTSUP;
    names.resize(static_cast<size_t>(size));
    const ssize_t listed = list(names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<size_t>(listed));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: one was added meanwhile
  }
  return false;
}

// The attributes of the file open as handle (for a path, any kind of descriptor): through its
// name in /proc, else, where /proc is missing, through a descriptor open for reading.
bool ListAttributesOf(const TTarget& target, int handle, std::vector<char>& names) {
  const std::string own = "/proc/self/fd/" + std::to_string(handle);
  if (ListAttributes([&](char* list, size_t size) { return ::listxattr(own.c_str(), list, size); },
                     names)) {
    return true;
  }
  if (errno != ENOENT) return false;
  const TDescriptor file(::openat(target.Folder.Get(), target.Name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return file.Get() >= 0 &&
         ListAttributes(
             [&](char* list, size_t size) { return ::flistxattr(file.Get(), list, size); }, names);
}

}  // namespace

bool CarriesAttributesOfItsOwn(const TTarget& target) {
  // The file is named through this process's descriptor of it, so that the folder's path (which
  // may be longer than the system's limit) is not needed.
  const TDescriptor file(
      ::openat(target.Folder.Get(), target.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  std::vector<char> names;
  if (file.Get() < 0 || !ListAttributesOf(target, file.Get(), names)) return true;
  for (size_t start = 0; start < names.size();) {
    const std::string_view name(names.data() + start);
    // A security label is the folder's to give, and a new file gets it as the old one did.
    if (!name.starts_with("security.")) return true;
    start += name.size() + 1;
  }
  return false;
}
