// Reproducible random numbers for the tools: the same seed gives the same sequence on every
// machine and with every library version, so a rerun makes the same files.

#pragma once

#include <cstdint>
#include <random>

namespace kw::tools {

// A linear congruential sequence of our own; the story art is drawn from it.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  // 24 bits.
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // In [0, 1).
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  // In [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

// The 32-bit Mersenne twister, seeded through std::seed_seq from one value and scaled to a bound
// by a multiplication, as QRandomGenerator does it; the windows' textures are drawn from it.
// Both the engine and the seeding are fixed by the C++ standard.
class TwisterRandom {
 public:
  explicit TwisterRandom(uint32_t seed) {
    std::seed_seq sequence{seed};
    engine_.seed(sequence);
  }
  // In [0, bound); bound > 0.
  int Below(int bound) {
    return static_cast<int>((uint64_t{engine_()} * static_cast<uint32_t>(bound)) >> 32);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace kw::tools
