#pragma once

// What the benchmarks' generators share: the same numbers on every build, and files written
// through a large buffer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A 64-bit linear congruential generator.
struct TNumbers {
  uint64_t State = 0x9E3779B97F4A7C15u;
  uint64_t Next(uint64_t below) {
    State = State * 6364136223846793005u + 1442695040888963407u;
    return (State >> 33) % below;
  }
};

// The file at path, created or emptied for writing; the program ends when it cannot be.
inline FILE* Create(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
  return file;
}
