#pragma once

// What a path given to the page writer names: the folder it stands in, open, the name in that
// folder, and what kind of file is there once the name's symbolic links are followed. Every call
// is relative to the open folder, so that a folder whose absolute path is longer than the
// system's limit works as any other. When the writer replaces a file and when it writes it in
// place is WriteWholeFile's rule, in platform/file_system.h.

#include <sys/stat.h>

#include <string>
#include <utility>

// A descriptor closed when it goes; for the folders, which are only looked through.
class TDescriptor {
 public:
  explicit TDescriptor(int handle = -1) : Handle(handle) {}
  ~TDescriptor();
  TDescriptor(TDescriptor&& other) noexcept : Handle(other.Handle) { other.Handle = -1; }
  TDescriptor& operator=(TDescriptor&& other) noexcept {
    std::swap(Handle, other.Handle);
    return *this;
  }
  int Get() const { return Handle; }

 private:
  int Handle;
};

// What the path names once its symbolic links are followed: a name in an open folder.
struct TTarget {
  enum class TKind { Missing, RegularFile, Folder, OpenDescriptor, Other };
  TDescriptor Folder;
  std::string Name;
  TKind Kind = TKind::Missing;
  struct stat Status {};  // of the file, when there is one
};

// Raises the file layer's failure for the system's error number met on path.
[[noreturn]] void FailOn(int systemError, const std::string& path);

// Follows the symbolic links of the path's last part one by one, each relative to its own
// folder. A link inside /proc (such as /proc/self/fd/1, where /dev/stdout leads) is no text to
// follow but an open file of a process: it is the target as it is.
// Throws EInOutError when a folder on the way is missing or cannot be opened, or the links go
// round; "File access denied" for a link planted in a sticky folder (IsPlantedInStickyFolder).
TTarget Locate(const std::string& path);

// The descriptor number that a link of /proc/self/fd (or /proc/<this process>/fd) stands for,
// or -1 when the link is another process's or no descriptor's.
int OwnDescriptor(const TTarget& target);

// True when handle is open for writing (alone or with reading).
bool IsOpenForWriting(int handle);

// A file or link that another user put into a folder where anyone may create files but only
// owners may remove them (as /tmp), and whose owner is not the folder's: its owner may change it
// between a look and an open.
bool IsPlantedInStickyFolder(const TTarget& target);

// A file with more than one link in such a folder. Anyone may add a hard link there to any file
// they can name, the victim's own included, so its owner says nothing about who put it there;
// only the system's protected_hardlinks stops that, and it may be off.
bool IsLinkedIntoStickyFolder(const TTarget& target);

// True when the regular file carries extended attributes beyond a security label: a POSIX
// access control list, or attributes of a user. A file put in its place would lose them. Also
// true when they cannot be told.
bool CarriesAttributesOfItsOwn(const TTarget& target);
