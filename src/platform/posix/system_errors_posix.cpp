/*
 * Sorts errno values into the program's own errors, keeping the path; only ENOENT needs another
 * look at the disk to choose.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"
#include "platform/path_parts.h"

namespace {

// stat follows symbolic links, so a link to a folder counts; a failed stat counts as no folder.
bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

EInOutError FileError(int systemError, const std::string& path) {
  // systemError is a copy, so the stat in IsFolder may overwrite errno harmlessly.
  switch (systemError) {
    case ENOENT:
      // The file is missing from a folder that exists, or a folder on the way is missing.
      return EInOutError::OfProgram(
          IsFolder(FolderOf(path)) ? ErrorFileNotFound : ErrorInvalidFilename, path);
    case ENOTDIR:
    case ENAMETOOLONG:
      return EInOutError::OfProgram(ErrorInvalidFilename, path);
    case EMFILE:
    case ENFILE:
      return EInOutError::OfProgram(ErrorTooManyOpenFiles, path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return EInOutError::OfProgram(ErrorFileAccessDenied, path);
    default:
      return EInOutError::OfSystem(systemError, path);
  }
}
