/*
 * Fills a table of function pointers from the gettext PO library at run time, so the PO reading
 * and writing code calls through the table instead of linking to the library. The loader gets the
 * file name and the function that fills the table, and its result goes back to the caller as a
 * pointer.
 */
#include "translation/gettext_library.h"

#include "platform/run_time_library.h"

namespace kw {

namespace {

// The library's file as Debian's libgettextpo0 installs it: its interface version 0.
constexpr const char* kLibraryFile = "libgettextpo.so.0";

// A function added to GettextLibrary needs its line here too; the symbol is a plain string, so the
// compiler cannot tell when it names a different function than the member beside it.
void Resolve(RunTimeLibrary& file, GettextLibrary& l) {
  // The header's names po_file_read and po_file_write stand for these versions of the calls.
  file.Resolve("po_file_create", l.file_create);
  // The member's type comes from the header's macro, so the version suffix here must match it: an
  // older po_file_read takes a different error handler struct.
  file.Resolve("po_file_read_v3", l.file_read);
  file.Resolve("po_file_write_v2", l.file_write);
  file.Resolve("po_file_free", l.file_free);
  file.Resolve("po_file_domain_header", l.file_domain_header);
  file.Resolve("po_header_field", l.header_field);
  file.Resolve("po_message_iterator", l.message_iterator);
  file.Resolve("po_message_iterator_free", l.message_iterator_free);
  file.Resolve("po_next_message", l.next_message);
  file.Resolve("po_message_insert", l.message_insert);
  file.Resolve("po_message_create", l.message_create);
  file.Resolve("po_message_msgctxt", l.message_msgctxt);
  file.Resolve("po_message_set_msgctxt", l.message_set_msgctxt);
  file.Resolve("po_message_msgid", l.message_msgid);
  file.Resolve("po_message_set_msgid", l.message_set_msgid);
  file.Resolve("po_message_msgstr", l.message_msgstr);
  file.Resolve("po_message_set_msgstr", l.message_set_msgstr);
  file.Resolve("po_message_set_extracted_comments", l.message_set_extracted_comments);
  file.Resolve("po_message_add_filepos", l.message_add_filepos);
  file.Resolve("po_message_is_fuzzy", l.message_is_fuzzy);
  file.Resolve("po_message_set_fuzzy", l.message_set_fuzzy);
  file.Resolve("po_message_is_obsolete", l.message_is_obsolete);
}

}  // namespace

// `why` may be null and is written only on failure; Lib() in po_file.cpp passes null and
// dereferences the result, so a checked call must have succeeded before it.
const GettextLibrary* LoadGettextLibrary(QString* why) {
  QString reason;
  const GettextLibrary* library = LoadOnce(kLibraryFile, &Resolve, &reason);
  if (!library && why) *why = QStringLiteral("the gettext library cannot be loaded: ") + reason;
  return library;
}

}  // namespace kw
