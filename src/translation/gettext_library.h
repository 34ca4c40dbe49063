#pragma once

#include <gettext-po.h>

#include <QString>

namespace kw {

// The functions of the gettext library's PO part (libgettextpo) that translations use. The
// library is loaded the first time a catalog is read or written, so a game that plays no
// translation never maps it.
struct GettextLibrary {
  decltype(&::po_file_create) file_create;
  decltype(&::po_file_read) file_read;
  decltype(&::po_file_write) file_write;
  decltype(&::po_file_free) file_free;
  decltype(&::po_file_domain_header) file_domain_header;
  decltype(&::po_header_field) header_field;
  decltype(&::po_message_iterator) message_iterator;
  decltype(&::po_message_iterator_free) message_iterator_free;
  decltype(&::po_next_message) next_message;
  decltype(&::po_message_insert) message_insert;
  decltype(&::po_message_create) message_create;
  decltype(&::po_message_msgctxt) message_msgctxt;
  decltype(&::po_message_set_msgctxt) message_set_msgctxt;
  decltype(&::po_message_msgid) message_msgid;
  decltype(&::po_message_set_msgid) message_set_msgid;
  decltype(&::po_message_msgstr) message_msgstr;
  decltype(&::po_message_set_msgstr) message_set_msgstr;
  decltype(&::po_message_set_extracted_comments) message_set_extracted_comments;
  decltype(&::po_message_add_filepos) message_add_filepos;
  decltype(&::po_message_is_fuzzy) message_is_fuzzy;
  decltype(&::po_message_set_fuzzy) message_set_fuzzy;
  decltype(&::po_message_is_obsolete) message_is_obsolete;
};

// The library, loaded once; null, with the reason in `why`, when it cannot be.
const GettextLibrary* LoadGettextLibrary(QString* why);

}  // namespace kw
