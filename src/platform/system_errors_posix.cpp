#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"
#include "platform/path_parts.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

EInOutError FileError(int systemError, const std::string& path) {
  switch (systemError) {
    case ENOENT:
      // The file is missing from a folder that exists, or a folder on the way is missing.
      return EInOutError(IsFolder(FolderOf(path)) ? ErrorFileNotFound : ErrorInvalidFilename, path);
    case ENOTDIR:
    case ENAMETOOLONG:
      return EInOutError(ErrorInvalidFilename, path);
    case EMFILE:
    case ENFILE:
      return EInOutError(ErrorTooManyOpenFiles, path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return EInOutError(ErrorFileAccessDenied, path);
    default:
      return EInOutError(systemError, "I/O error " + std::to_string(systemError), path);
  }
}
