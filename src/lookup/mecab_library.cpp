#include "lookup/mecab_library.h"

#include <dlfcn.h>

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

template <typename F>
void Resolve(void* handle, const char* name, F& into, QString& why) {
  into = reinterpret_cast<F>(dlsym(handle, name));
  if (!into && why.isEmpty())
    why = QStringLiteral("%1 has no %2").arg(QLatin1String(kLibraryFile), QLatin1String(name));
}

Loaded Load() {
  Loaded loaded;
  void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.why = QString::fromLocal8Bit(dlerror());
    return loaded;
  }
  MecabLibrary& l = loaded.library;
  Resolve(handle, "mecab_new2", l.create, loaded.why);
  Resolve(handle, "mecab_destroy", l.destroy, loaded.why);
  Resolve(handle, "mecab_sparse_tonode2", l.parse_to_node, loaded.why);
  Resolve(handle, "mecab_strerror", l.error, loaded.why);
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
