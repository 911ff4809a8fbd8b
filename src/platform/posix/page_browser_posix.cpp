#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/page_browser.h"
#include "platform/program_location.h"

extern char** environ;

void OpenInBrowser(const std::string& path) {
  const char* disabled = std::getenv(NoBrowserVariable);
  if ((disabled != nullptr && *disabled != '\0') || !IsPageFileName(path)) return;

  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return;
  std::string url = FileUrlOf(absolute.string());

  // xdg-open in a session of its own, reading and writing nothing of ours: it outlives the
  // program, and what it says when no browser can be found goes nowhere.
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&files) != 0) return;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&files);
    return;
  }
  for (const int descriptor : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null",
                                     descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  char program[] = "xdg-open";
  char* arguments[] = {program, url.data(), nullptr};
  pid_t child = 0;
  // A failure to start leaves nothing to undo.
  (void)posix_spawnp(&child, program, &files, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
}
