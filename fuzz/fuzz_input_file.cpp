/*
 * Turns fuzz input into real files that path-based readers can open. LayoutOf splits the input
 * into bytes and a padding size, the caller picks the padding, and WriteFuzzFile puts the pieces
 * into one of two reused files. The folder is made on the first write, and a failure at any step
 * goes through FuzzFailure, which cleans up and aborts.
 */
#include "fuzz_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The per-process folder and its two files, made on first use.
struct TFuzzFolder {
  std::string Folder;
  std::string Paths[2];
};

const TFuzzFolder* MadeFolder = nullptr;  // set once the folder exists

// Removes the folder and its files, if they were made; at exit, and before a failed check aborts.
// A crash that a sanitizer reports ends the process without it, and leaves them.
void RemoveFuzzFolder() {
  if (MadeFolder == nullptr) return;
  for (const std::string& path : MadeFolder->Paths) ::unlink(path.c_str());
  ::rmdir(MadeFolder->Folder.c_str());
}

const TFuzzFolder& FuzzFolder() {
  static const TFuzzFolder folder = [] {
    struct stat status {};
    const char* base = ::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode)
                           ? "/dev/shm"
                           : (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
    std::string pattern = std::string(base) + "/quenvale-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards. On failure
    // MadeFolder is still null and the cleanup does nothing.
    if (::mkdtemp(pattern.data()) == nullptr) FuzzFailure("cannot make a folder in", base);
    return TFuzzFolder{pattern, {pattern + "/input-0.txt", pattern + "/input-1.txt"}};
  }();
  // Registering after the static is built makes the exit handler run before its destructor, while
  // the paths still exist.
  if (MadeFolder == nullptr) {
    MadeFolder = &folder;
    std::atexit(RemoveFuzzFolder);
  }
  return folder;
}

}  // namespace

TFuzzLayout LayoutOf(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size == 0 || data[0] < 128) return {input};
  // Byte 197 is 128 + 64 + 5: padding is 65536 - 5 = 65531, so five input bytes fall before the
  // block edge, and OtherPadding is true.
  return {input.substr(1), ReaderBlockSize - (data[0] & 63u), (data[0] & 64u) != 0};
}

std::string_view BlankPadding(size_t size, bool lineEnds) {
  static const std::string spaces(ReaderBlockSize, ' ');
  static const std::string lines(ReaderBlockSize, '\n');
  return std::string_view(lineEnds ? lines : spaces).substr(0, size);
}

const std::string& WriteFuzzFile(int slot, std::initializer_list<std::string_view> pieces) {
  const std::string& path = FuzzFolder().Paths[slot];
  const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (handle < 0) FuzzFailure("cannot create", path);
  for (std::string_view piece : pieces) {
    // write may take only part of a piece, so the loop goes on from the first unwritten byte.
    while (!piece.empty()) {
      const ssize_t count = ::write(handle, piece.data(), piece.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) FuzzFailure("cannot write", path);
      piece.remove_prefix(static_cast<size_t>(count));
    }
  }
  if (::close(handle) != 0) FuzzFailure("cannot close", path);
  return path;
}

void FuzzFailure(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  // abort runs no atexit handlers, so the folder has to go first.
  RemoveFuzzFolder();
  std::abort();
}
