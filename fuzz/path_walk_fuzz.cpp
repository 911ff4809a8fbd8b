// Fuzz target: the page writer's path walker (Locate), against the system's own resolution of
// the same path (realpath), in a scratch tree of folders, files and symbolic links.
//
// Each input byte picks one part of a path (a folder, a file, a link, "..", ".", a name that is
// not there, an empty part); the path is taken relative to the tree, or absolute. Locate must
// then find the file the system finds, name for name: the folder it opens and the name in it
// are where realpath puts the whole path, and its kind is the file's. Where the folder is
// missing it fails with "Invalid filename", where the links go round with the system's ELOOP
// (as "I/O error 40"), and where the name is missing it says so and names the folder that
// holds it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/in_out_error.h"
#include "fuzz_input_file.h"
#include "platform/path_parts.h"
#include "platform/posix/write_target_posix.h"

namespace {

// The tree, made once per process under a fresh folder:
//   a/  a/b/  a/b/f  a/g  c/   (folders and regular files)
//   l1 -> a   l2 -> a/b/f   l3 -> l4   l4 -> l3   l5 -> missing/x   l6 -> ../tree/a/b
//   a/up -> ..   a/b/abs -> <tree>/c   c/dangling -> nothing
constexpr const char* Parts[] = {"a",  "b",  "f",  "g",   "c",        "l1", "l2", "l3",
                                 "l5", "l6", "up", "abs", "dangling", "..", ".",  "x"};

// Removes folder, with all in it, when the process ends normally.
void RemoveAtExit(const std::string& folder) {
  static std::string removed;
  removed = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removed, ignored);
  });
}

const std::string& Tree() {
  static const std::string tree = [] {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/quenvale-walk-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) FuzzFailure("no scratch folder", folder);
    RemoveAtExit(folder);
    const std::string root = folder + "/tree";
    bool made = ::mkdir(root.c_str(), 0755) == 0;
    for (const char* sub : {"a", "a/b", "c"}) {
      made = made && ::mkdir((root + "/" + sub).c_str(), 0755) == 0;
    }
    for (const char* file : {"a/b/f", "a/g"}) {
      const int handle = ::open((root + "/" + file).c_str(), O_WRONLY | O_CREAT, 0644);
      made = made && handle >= 0 && ::close(handle) == 0;
    }
    const std::pair<std::string, std::string> links[] = {
        {"l1", "a"},    {"l2", "a/b/f"},          {"l3", "l4"},
        {"l4", "l3"},   {"l5", "missing/x"},      {"l6", "../tree/a/b"},
        {"a/up", ".."}, {"a/b/abs", root + "/c"}, {"c/dangling", "nothing"}};
    for (const auto& [name, text] : links) {
      made = made && ::symlink(text.c_str(), (root + "/" + name).c_str()) == 0;
    }
    if (!made) FuzzFailure("the scratch tree could not be made", root);
    return root;
  }();
  return tree;
}

// The path the folder descriptor stands for.
std::string PathOfFolder(int folder) {
  char path[PATH_MAX];
  const std::string own = "/proc/self/fd/" + std::to_string(folder);
  const ssize_t length = ::readlink(own.c_str(), path, sizeof path);
  if (length <= 0) FuzzFailure("the located folder has no path");
  return std::string(path, static_cast<size_t>(length));
}

std::string Real(const std::string& path, int& error) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    error = errno;
    return {};
  }
  error = 0;
  return resolved;
}

void Check(const std::string& path) {
  int error = 0;
  const std::string real = Real(path, error);
  try {
    const TTarget target = Locate(path);
    const std::string folder = PathOfFolder(target.Folder.Get());
    const std::string found = (folder == "/" ? "" : folder) + "/" + target.Name;
    if (target.Kind == TTarget::TKind::Missing) {
      // Nothing at the end of the links: the folder that would hold it must exist, and the
      // system must find nothing there either.
      if (error != ENOENT) FuzzFailure("found nothing where the system finds", path);
      int folderError = 0;
      if (Real(folder, folderError) != folder) FuzzFailure("the missing name's folder", path);
      struct stat status {};
      if (::lstat(found.c_str(), &status) == 0) FuzzFailure("a name said missing exists", path);
      return;
    }
    if (error != 0) FuzzFailure("found a file the system does not find", path);
    // A folder is located as its own name in its parent, or as "." or ".." of a folder.
    if (target.Kind == TTarget::TKind::Folder) {
      int folderError = 0;
      if (Real(found, folderError) != real) FuzzFailure("located another folder", path);
      return;
    }
    if (found != real) FuzzFailure("located another file than the system", path + " -> " + found);
    struct stat status {};
    if (::stat(real.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        target.Kind != TTarget::TKind::RegularFile) {
      FuzzFailure("the file's kind is not the system's", path);
    }
  } catch (const EInOutError& e) {
    const std::string_view message = e.what();
    if (error == ELOOP) {
      if (message != "I/O error 40") FuzzFailure("links that go round", path + ": " + e.what());
    } else if (error == ENOENT || error == ENOTDIR) {
      // A folder on the way that is missing, or a file where a folder should be; or a name
      // that ends at a folder with a slash (the writer's "is a folder").
      if (message != "Invalid filename" && message != "File access denied" &&
          message != "File not found") {
        FuzzFailure("a missing folder", path + ": " + e.what());
      }
      if (error == ENOENT && message != "Invalid filename") {
        // realpath misses the last name too; only a missing folder on the way fails.
        int folderError = 0;
        Real(FolderOf(path), folderError);
        if (folderError == 0) FuzzFailure("failed where only the name is missing", path);
      }
    } else if (message != "File access denied") {
      // The only other failure: a path that ends at a folder ("." or "..", an empty name).
      FuzzFailure("failed where the system finds the file", path + ": " + e.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64) return 0;
  if (::chdir(Tree().c_str()) != 0) FuzzFailure("cannot enter the tree");
  std::string path = (data[0] & 1) != 0 ? Tree() + "/" : "./";
  for (size_t i = 1; i < size; ++i) {
    if (i > 1) path += '/';
    path += Parts[data[i] % (sizeof Parts / sizeof *Parts)];
  }
  if (path.back() == '/') return 0;  // refused before any walk
  Check(path);
  return 0;
}
