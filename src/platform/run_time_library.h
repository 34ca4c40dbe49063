#pragma once

#include <QString>

#include <dlfcn.h>

#include <mutex>

namespace kw {

// A library loaded when it is first needed, by the file name its package installs, and its
// functions looked up by name. A library that cannot be loaded says why in `why`, as the system
// tells it; the first function it lacks says "<file> has no <name>" there.
class RunTimeLibrary {
 public:
  explicit RunTimeLibrary(const char* file)
      : file_(file), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) why = QString::fromLocal8Bit(dlerror());
  }
  // The library stays loaded for the rest of the run.
  RunTimeLibrary(const RunTimeLibrary&) = delete;
  RunTimeLibrary& operator=(const RunTimeLibrary&) = delete;

  bool Opened() const { return handle_ != nullptr; }

  template <typename F>
  void Resolve(const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle_, name));
    if (!into && why.isEmpty())
      why = QStringLiteral("%1 has no %2").arg(QLatin1String(file_), QLatin1String(name));
  }

  QString why;

 private:
  const char* file_;
  void* handle_;
};

// The functions of the library `file`, looked up by `resolve` once for the whole run, at the first
// call: null when the library cannot be loaded or lacks one of them, the reason then in `why`.
// One set of functions for each `Functions` type.
template <typename Functions>
const Functions* LoadOnce(const char* file, void (*resolve)(RunTimeLibrary&, Functions&),
                          QString* why) {
  struct Loaded {
    Functions functions{};
    QString why;
  };
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [&] {
    RunTimeLibrary library(file);
    if (library.Opened()) resolve(library, loaded.functions);
    loaded.why = library.why;
  });
  if (!loaded.why.isEmpty() && why) *why = loaded.why;
  return loaded.why.isEmpty() ? &loaded.functions : nullptr;
}

}  // namespace kw
