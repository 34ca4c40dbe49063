#pragma once

#include <QString>

#include <dlfcn.h>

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

}  // namespace kw
