#pragma once

// A fresh folder for one test's real files, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The path of name inside the folder (nothing is created).
  std::string PathOf(std::string_view name) const;
  // Writes bytes as the whole file name in the folder and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The names of the entries in the folder, sorted.
  std::string ListEntries() const;

  const std::filesystem::path& Path() const { return Root; }

 private:
  std::filesystem::path Root;
};

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string ReadWholeFile(const std::string& path);
