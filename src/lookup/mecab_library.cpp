#include "lookup/mecab_library.h"

#include "platform/run_time_library.h"

namespace kw {

namespace {

// The library's file as Debian's libmecab2 installs it.
constexpr const char* kLibraryFile = "libmecab.so.2";

void Resolve(RunTimeLibrary& file, MecabLibrary& l) {
  file.Resolve("mecab_new2", l.create);
  file.Resolve("mecab_destroy", l.destroy);
  file.Resolve("mecab_sparse_tonode2", l.parse_to_node);
  file.Resolve("mecab_strerror", l.error);
}

}  // namespace

const MecabLibrary* LoadMecabLibrary(QString* why) {
  return LoadOnce(kLibraryFile, &Resolve, why);
}

}  // namespace kw
