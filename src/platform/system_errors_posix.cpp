#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"

namespace {

// The folder a path names its file in: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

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
