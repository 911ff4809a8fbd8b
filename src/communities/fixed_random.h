#pragma once

// A random generator of our own, so that the communities of a network are the same on every
// platform and every run: the standard library's distributions differ between its makers.

#include <cstdint>
#include <span>
#include <utility>

class TFixedRandom {
 public:
  explicit TFixedRandom(uint64_t seed) : State(seed) {}

  // splitmix64: one addition and three mixing steps a number, every bit well spread.
  uint64_t Next() {
    uint64_t z = (State += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A number below bound, which must not be 0. The remainder's bias is below 2^-32 for any
  // bound a network's nodes can reach, too small to matter for an order of visits.
  uint64_t Below(uint64_t bound) { return Next() % bound; }

  // The items in an order drawn from this generator (Fisher-Yates).
  template <typename T>
  void Shuffle(std::span<T> items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
  }

 private:
  uint64_t State;
};
