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

bool IsOnProcessFileSystem(int folder) {
  struct statfs system {};
  return ::fstatfs(folder, &system) == 0 && system.f_type == ProcessFileSystem;
}

// True when the open folder (or the working folder, for AT_FDCWD) is one where anyone may
// create files and only owners remove them (as /tmp); owner gets the folder's owner.
bool IsSticky(int folder, uid_t& owner) {
  struct stat status {};
  if (::fstatat(folder, "", &status, AT_EMPTY_PATH) != 0) return false;
  owner = status.st_uid;
  return (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
}

// True when a file or link of owner's stands in a sticky world-writable folder, and neither
// this user nor the folder's owner is owner.
bool IsPlanted(int folder, uid_t owner) {
  uid_t folderOwner = 0;
  return IsSticky(folder, folderOwner) && owner != folderOwner && owner != ::geteuid();
}

// The text of the symbolic link name in folder.
std::string LinkText(int folder, const char* name, const std::string& path) {
  char link[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name, link, sizeof link);
  if (length < 0) FailOn(errno, path);
  if (static_cast<size_t>(length) == sizeof link) FailOn(ENAMETOOLONG, path);
  return std::string(link, static_cast<size_t>(length));
}

// Puts the parts of text between its slashes on top of parts, the first one last, so that it
// is taken next; empty parts and "." name no step.
void PushParts(const std::string& text, std::vector<std::string>& parts) {
  for (size_t end = text.size(); end > 0;) {
    const size_t slash = text.rfind('/', end - 1);
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (end > start && text.compare(start, end - start, ".") != 0) {
      parts.push_back(text.substr(start, end - start));
    }
    end = slash == std::string::npos ? 0 : slash;
  }
}

TDescriptor OpenAt(int from, const char* name, int flags, const std::string& path) {
  const int handle = ::openat(from, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
  if (handle < 0) {
    // A missing folder on the way makes the name invalid, as in the rest of the file layer.
    if (errno == ENOENT) throw EInOutError::OfProgram(ErrorInvalidFilename, path);
    FailOn(errno, path);
  }
  return TDescriptor(handle);
}

// Opens the folder that the path text folder names, relative to from, one part at a time, each
// relative to the one before: a symbolic link on the way is followed by the writer under the
// same rule as the name's own (and counted in hops), and a folder whose absolute path is longer
// than the system's limit opens as any other.
TDescriptor OpenFolder(int from, const std::string& folder, const std::string& path, int& hops) {
  std::vector<std::string> parts;  // those still to open, the next one last
  PushParts(folder, parts);
  TDescriptor opened;
  if (folder.starts_with('/')) opened = OpenAt(AT_FDCWD, "/", 0, path);
  while (!parts.empty()) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    const int base = opened.Get() >= 0 ? opened.Get() : from;
    struct stat status {};
    if (::fstatat(base, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode) && !IsOnProcessFileSystem(base)) {
      if (IsPlanted(base, status.st_uid)) FailOn(EACCES, path);
      if (++hops > MaxLinkHops) FailOn(ELOOP, path);
      const std::string text = LinkText(base, part.c_str(), path);
      PushParts(text, parts);
      if (text.starts_with('/')) opened = OpenAt(AT_FDCWD, "/", 0, path);
      continue;
    }
    // No link, so none is followed: one put in its place meanwhile fails to open. A link of
    // /proc is an open folder of a process, which only the system can follow.
    opened = OpenAt(base, part.c_str(), IsOnProcessFileSystem(base) ? 0 : O_NOFOLLOW, path);
  }
  if (opened.Get() < 0) opened = OpenAt(from, ".", 0, path);
  return opened;
}

}  // namespace

TDescriptor::~TDescriptor() {
  if (Handle >= 0) ::close(Handle);
}

void FailOn(int systemError, const std::string& path) { throw FileError(systemError, path); }

bool IsPlantedInStickyFolder(const TTarget& target) {
  return IsPlanted(target.Folder.Get(), target.Status.st_uid);
}

bool IsLinkedIntoStickyFolder(const TTarget& target) {
  uid_t folderOwner = 0;
  return target.Status.st_nlink > 1 && IsSticky(target.Folder.Get(), folderOwner);
}

TTarget Locate(const std::string& path) {
  int hops = 0;
  TTarget target{OpenFolder(AT_FDCWD, FolderOf(path), path, hops), NameOf(path)};
  for (;;) {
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
    if (++hops > MaxLinkHops) FailOn(ELOOP, path);
    const std::string text = LinkText(target.Folder.Get(), target.Name.c_str(), path);
    target.Folder = OpenFolder(target.Folder.Get(), FolderOf(text), path, hops);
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
