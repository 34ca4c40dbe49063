/*
 * Reads the process's own memory figures from /proc and caps its address space with setrlimit; a
 * figure that cannot be read or a limit that is refused aborts the process.
 */
#include "support/address_space.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kw::test {

bool AddressSpaceCanBeLimited() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

void LimitAddressSpace(size_t headroom) {
  size_t pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  if (pages == 0) std::abort();
  // statm counts pages: 1000 pages of 4096 bytes and 1 MiB of headroom give 5144576 bytes.
  const size_t limit = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
  // The hard limit drops too, so an unprivileged process cannot raise it again.
  const rlimit bound{limit, limit};
  if (::setrlimit(RLIMIT_AS, &bound) != 0) std::abort();
}

size_t PeakAddressSpace() {
  size_t kib = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmPeak: %zu kB", &kib) == 1) break;
    std::fclose(status);
  }
  if (kib == 0) std::abort();
  return kib * 1024;
}

}  // namespace kw::test
