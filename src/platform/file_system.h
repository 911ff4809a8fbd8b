#pragma once

// The one seam between the conversion and the operating system's files. Everything
// above it sees these operations and EInOutError; only the sources behind it speak to
// the system, and they turn the system's error numbers into the program's.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/in_out_error.h"

// A file open for reading, from its first byte on. Other programs may read it meanwhile.
class TInputFile {
 public:
  // Opens path (UTF-8). Throws EInOutError when it cannot: "File not found" when its folder
  // exists, "Invalid filename" when a folder on the path is missing, "File access denied" for a
  // folder or a file without read permission, "Too many open files", or the system's error
  // number (on Windows, 32 for a file that another program holds open for writing).
  explicit TInputFile(const std::string& path);
  // Closes the file if Close has not; a failure to close is ignored here.
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // Reads up to size bytes into buffer and returns how many; 0 only at the end of the file.
  // Throws EInOutError on a read error of the system.
  size_t Read(char* buffer, size_t size);

  // Closes the file. Throws EInOutError when the system reports a failure to close.
  void Close();

  // The file's size in bytes when it was opened, or 0 when the system does not tell (a pipe).
  uint64_t Size() const { return OpenedSize; }

  const std::string& Path() const { return FilePath; }

 private:
  std::string FilePath;
  // The system's handle: a descriptor on POSIX, a HANDLE on Windows; -1 when closed.
  intptr_t Handle;
  uint64_t OpenedSize = 0;
};

// True when path names a device (through any symbolic links; on POSIX also a socket): not a
// file nor a pipe, and possibly without end, as /dev/zero or NUL. False for anything else,
// including what does not exist.
bool IsDevice(const std::string& path);

// Writes the pieces, one after the other, as the whole content of the file at path (UTF-8).
//
// The rule: a file is replaced where that gives the same result as writing it in place, and
// written in place everywhere else. A replacement goes to a new file beside the earlier one,
// which takes its place once complete and on disk: on any failure the earlier file is left as it
// was and no temporary file remains. In place, the file is emptied and written, so a failure can
// leave it partly written.
//
// Replaced: nothing there yet; or, through any symbolic links, a regular file with one link,
// owned by this user, in a folder this user may create files in, carrying no access control
// list or extended attributes of its own.
// Written in place: a device or a pipe; a file with a second hard link (which stays one file
// under both names); another user's file; a file in a folder this user may not create in; a
// file with an access control list or extended attributes (which a new file would not carry);
// a file whose group this user cannot give a new one; a path through /proc that names an open
// file (/dev/stdout), for this program's own descriptor through that descriptor as it stands
// (appending where it appends).
// Refused with "File access denied", nothing touched: a target without any write bit or with
// the read-only attribute (also for a privileged user the system would let write it); a folder
// this user may not create in, for a new file; a name that became a link or another file while
// it was looked at; on POSIX, in a world-writable folder with the sticky bit (as /tmp), a file,
// pipe, device or symbolic link (the page's own or a folder's on the way) that another user put
// there (the system's protected_regular, protected_fifos and protected_symlinks rules, applied
// whatever the system's settings), and any file there with a second hard link, whoever owns it
// (a link to anything its maker could name, which protected_hardlinks alone would stop); on
// Windows, a symbolic link or junction at the page's name that another user made.
//
// On POSIX: the new file is readable by its owner alone until it takes the earlier file's group
// and permission bits (a new file's: 0666 less the umask, and the group the folder gives) just
// before it takes the page's name. It has no name until then where the file system allows, and
// a new page is linked under its own name at once, so even SIGKILL leaves nothing; replacing an
// earlier page it has a hidden temporary name for the instant before the rename, which only a
// SIGKILL in that instant leaves behind. Every signal whose default action ends the program,
// whichever thread it comes to, leaves the earlier file and no temporary file. While writing,
// SIGXFSZ and SIGPIPE are ignored, so a file size limit or a pipe whose reader quit fails the
// write. Works however long the folder's absolute path is.
// On Windows, the new file takes the earlier one's access list and attributes (where the
// access list cannot be given, the file is written in place) and is renamed over it, which
// replaces the name whatever it has become meanwhile (a link swapped in is replaced, not what it
// names); a file that another program holds open is left as it was, and nothing else is left
// beside it. A path the system resolves to another file (a link, as wine shows a Unix symbolic
// link) is written in place, so the link stays a link.
//
// Throws EInOutError: "Invalid filename" when the folder is missing, "File access denied" as
// above, or the system's error number (e.g. 28 for a full disk, 27 past the file size limit, 32
// for a pipe that has no reader any more on POSIX; 112 for a full disk, 32 for a file held open
// elsewhere on Windows).
void WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces);

// The failure for a system error number met while working on path: "File not found",
// "Invalid filename" (a folder on the path is missing, or the name is too long for the
// system), "Too many open files", "File access denied" (no permission, a read-only file or
// medium, a folder in place of a file), or "I/O error n" with the system's number n for any
// other. Which system numbers are which is the platform's own matter.
EInOutError FileError(int systemError, const std::string& path);
