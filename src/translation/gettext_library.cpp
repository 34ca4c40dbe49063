/*
 * Loads libgettextpo at run time and fills a table of function pointers from it.
 * LoadGettextLibrary runs Load once for the process; Load opens the library and has Resolve look
 * up a symbol for each field. The outcome, a full table or a reason, stays in a static, so a later
 * call gets the same answer without another try.
 */
#include "translation/gettext_library.h"

#include <dlfcn.h>

#include <mutex>

namespace kw {

namespace {

// The library's file as Debian's libgettextpo0 installs it: its interface version 0.
constexpr const char* kLibraryFile = "libgettextpo.so.0";

struct Loaded {
  GettextLibrary library{};
  bool ok = false;
  QString why;
};

// Finds `name` in the library; tells the first that is missing in `why`.
template <typename F>
void Resolve(void* handle, const char* name, F& into, QString& why) {
  // The cast takes its type from the field and checks nothing, so the name passed in must be the
  // symbol whose signature the field has.
  into = reinterpret_cast<F>(dlsym(handle, name));
  if (!into && why.isEmpty())
    why = QStringLiteral("%1 has no %2").arg(QLatin1String(kLibraryFile), QLatin1String(name));
}

Loaded Load() {
  Loaded loaded;
  // RTLD_NOW makes unresolved functions fail here instead of at a later call. On success the
  // handle stays open, because closing it could unmap the functions the table points to.
  void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.why = QString::fromLocal8Bit(dlerror());
    return loaded;
  }
  GettextLibrary& l = loaded.library;
  QString& why = loaded.why;
  // The header's names po_file_read and po_file_write stand for these versions of the calls.
  Resolve(handle, "po_file_create", l.file_create, why);
  Resolve(handle, "po_file_read_v3", l.file_read, why);
  Resolve(handle, "po_file_write_v2", l.file_write, why);
  Resolve(handle, "po_file_free", l.file_free, why);
  Resolve(handle, "po_file_domain_header", l.file_domain_header, why);
  Resolve(handle, "po_header_field", l.header_field, why);
  Resolve(handle, "po_message_iterator", l.message_iterator, why);
  Resolve(handle, "po_message_iterator_free", l.message_iterator_free, why);
  Resolve(handle, "po_next_message", l.next_message, why);
  Resolve(handle, "po_message_insert", l.message_insert, why);
  Resolve(handle, "po_message_create", l.message_create, why);
  Resolve(handle, "po_message_msgctxt", l.message_msgctxt, why);
  Resolve(handle, "po_message_set_msgctxt", l.message_set_msgctxt, why);
  Resolve(handle, "po_message_msgid", l.message_msgid, why);
  Resolve(handle, "po_message_set_msgid", l.message_set_msgid, why);
  Resolve(handle, "po_message_msgstr", l.message_msgstr, why);
  Resolve(handle, "po_message_set_msgstr", l.message_set_msgstr, why);
  Resolve(handle, "po_message_set_extracted_comments", l.message_set_extracted_comments, why);
  Resolve(handle, "po_message_add_filepos", l.message_add_filepos, why);
  Resolve(handle, "po_message_is_fuzzy", l.message_is_fuzzy, why);
  Resolve(handle, "po_message_set_fuzzy", l.message_set_fuzzy, why);
  Resolve(handle, "po_message_is_obsolete", l.message_is_obsolete, why);
  // One missing symbol refuses the whole library, so callers need not test single pointers.
  loaded.ok = why.isEmpty();
  return loaded;
}

}  // namespace

const GettextLibrary* LoadGettextLibrary(QString* why) {
  static std::once_flag once;
  static Loaded loaded;
  // Threads that arrive during the first load wait here until it has finished.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && why)
    *why = QStringLiteral("the gettext library cannot be loaded: ") + loaded.why;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace kw
