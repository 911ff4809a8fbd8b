/*
 * Makes a randomly named folder under the system's temporary directory, owned by one TTempFolder
 * object from constructor to destructor. Paths, writes and listings all start from Root, which is
 * set once a folder has really been created. ReadWholeFile stands apart and takes any path.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

TTempFolder::TTempFolder() {
  namespace fs = std::filesystem;
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = "quenvale-test-";
    // The -1 leaves out the terminating null: 37 bytes, 36 characters to choose from.
    for (int i = 0; i < 10; ++i) name += Letters[random() % (sizeof Letters - 1)];
    const fs::path candidate = fs::temp_directory_path() / name;
    // False means that the name is already taken, so another is tried and an existing folder is
    // never adopted. Other errors throw.
    if (fs::create_directory(candidate)) {
      Root = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TTempFolder::~TTempFolder() {
  namespace fs = std::filesystem;
  // A destructor must not throw, so the calls below report into this and cleaning up is best
  // effort.
  std::error_code ignored;
  // Give back write permission that a test took away (a mode, a read-only attribute), so the
  // folder and its files can be removed.
  fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto entry = fs::recursive_directory_iterator(Root, ignored);
       entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
    // Changing permissions follows a symbolic link, which could alter a file outside the folder. A
    // subfolder gets its permissions here before increment enters it.
    if (!entry->is_symlink(ignored)) {
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(Root, ignored);
}

std::string TTempFolder::PathOf(std::string_view name) const { return (Root / name).string(); }

std::string TTempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TTempFolder::ListEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Root)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting lets tests compare the list with a plain
  // string.
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  // For an empty file this inserts nothing and sets a fail bit on bytes alone; the result is then
  // an empty string, not an error.
  bytes << file.rdbuf();
  return bytes.str();
}
