#include "lookup/mecab_library.h"

#include "platform/run_time_library.h"

#include <mutex>

namespace kw {

namespace {

// The library's file as Debian's libmecab2 installs it.
constexpr const char* kLibraryFile = "libmecab.so.2";

struct Loaded {
  MecabLibrary library{};
  bool ok = false;
  QString why;
};

Loaded Load() {
  Loaded loaded;
  RunTimeLibrary file(kLibraryFile);
  if (!file.Opened()) {
    loaded.why = file.why;
    return loaded;
  }
  MecabLibrary& l = loaded.library;
  file.Resolve("mecab_new2", l.create);
  file.Resolve("mecab_destroy", l.destroy);
  file.Resolve("mecab_sparse_tonode2", l.parse_to_node);
  file.Resolve("mecab_strerror", l.error);
  loaded.why = file.why;
  loaded.ok = loaded.why.isEmpty();
  return loaded;
}

}  // namespace

const MecabLibrary* LoadMecabLibrary(QString* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace kw
