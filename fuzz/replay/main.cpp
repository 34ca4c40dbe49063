// Runs a fuzz target's entry point, outside libFuzzer, on every file of the folders given:
//
//   fuzzreplay_<target> FOLDER...
//
// Each file is one input, handed over whole, in the order of the names; files whose names begin
// with a dot are skipped. A folder that does not exist holds no inputs. A finding that is not
// fixed ends the process as it ended the fuzzer (an abort or a sanitizer report); otherwise the
// program says how many inputs it ran and exits with 0.
//
// An input whose resident memory grows past kGrowthLimitMiB while it runs fails as libFuzzer's
// out-of-memory finding did: a file of a few hundred bytes that makes the program take
// gigabytes is a finding even on a machine that has them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr long long kGrowthLimitMiB = 1024;

// The peak resident memory in KiB (VmHWM), after ResetPeak() the peak since then.
long long PeakResidentKiB() {
  long long kib = -1;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1) break;
    std::fclose(status);
  }
  return kib;
}

void ResetPeak() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> inputs;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error))
      if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
        inputs.push_back(entry.path());
    if (error && error != std::errc::no_such_file_or_directory) {
      std::fprintf(stderr, "fuzzreplay: cannot list %s: %s\n", argv[i], error.message().c_str());
      return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
      std::ifstream file(input, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "fuzzreplay: cannot read %s\n", input.c_str());
        return 1;
      }
      const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
      std::printf("fuzzreplay: %s\n", input.c_str());
      std::fflush(stdout);
      // An empty input still reaches the target, as libFuzzer hands it one.
      ResetPeak();
      const long long before = PeakResidentKiB();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      const long long grown = (PeakResidentKiB() - before) / 1024;
      if (before >= 0 && grown > kGrowthLimitMiB) {
        std::fprintf(stderr, "fuzzreplay: out-of-memory: %s took %lld MiB more (limit %lld)\n",
                     input.c_str(), grown, kGrowthLimitMiB);
        return 1;
      }
      ++replayed;
    }
  }
  std::printf("fuzzreplay: %d inputs replayed\n", replayed);
  return 0;
}
