#pragma once

#include <cstddef>

namespace kw::test {

// Whether the address space can be limited meaningfully: not under AddressSanitizer, which
// reserves terabytes of it for itself.
bool AddressSpaceCanBeLimited();

// Limits this process (the child of a death test) to the address space it uses now plus
// `headroom` bytes, so an allocation past that fails as on a machine that has no more memory.
void LimitAddressSpace(size_t headroom);

// The most address space this process has held at once (VmPeak); a child of a death test starts
// from what it holds when it is forked.
size_t PeakAddressSpace();

inline constexpr size_t kMiB = size_t{1} << 20;

}  // namespace kw::test
