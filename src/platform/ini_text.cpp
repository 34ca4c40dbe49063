/*
 * Takes INI text apart into lines, keeps each line as it stood, and edits single values in place.
 * Parse notes the section, the decoded key and the range the value takes up in the line; Value
 * decodes that range when asked, Set overwrites it or adds a line, and Bytes joins the lines
 * again. The range has to match the line's text, as nobody searches for the value a second time.
 * EncodeKey and EncodeValue write what DecodeKey and DecodeValue read back, so each pair must be
 * changed together.
 */
#include "platform/ini_text.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace kw {

namespace {

// A carriage return counts as blank: lines are split at the line feed alone, and the `\r` left
// over from a CRLF end must not be taken for part of a value.
bool Blank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r';
}

// Gives -1 for a character that is no hex digit; callers use that to see where an escape ends or
// breaks.
int HexValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// A key or a section name as the settings library writes it: letters, digits, `_`, `-` and `.`
// as they are, `/` as a backslash, anything else as %XX or %UXXXX.
QString EncodeKey(const QString& key) {
  QString out;
  for (QChar c : key) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
        u == u'_' || u == u'-' || u == u'.')
      out += c;
    else if (u == u'/')
      out += u'\\';
    else if (u <= 0xFF)
      out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    else
      out += QStringLiteral("%U%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

// Undoes EncodeKey: `a%20b` becomes `a b`, and `%U3042` the one character U+3042. A `%` without
// enough hex digits after it stands for itself, and reading goes on with the next character.
QString DecodeKey(QStringView key) {
  QString out;
  for (qsizetype i = 0; i < key.size(); ++i) {
    const QChar c = key[i];
    if (c == u'\\') {
      out += u'/';
      continue;
    }
    const bool wide = c == u'%' && i + 1 < key.size() && key[i + 1] == u'U';
    const qsizetype digits = wide ? 4 : 2;
    const qsizetype from = i + (wide ? 2 : 1);
    char16_t code = 0;
    bool hex = c == u'%' && from + digits <= key.size();
    for (qsizetype d = 0; hex && d < digits; ++d) {
      const int v = HexValue(key[from + d]);
      hex = v >= 0;
      code = static_cast<char16_t>(code * 16 + v);
    }
    if (!hex) {
      out += c;
      continue;
    }
    out += QChar(code);
    // Stops on the last digit, as the loop's own step moves past it.
    i = from + digits - 1;
  }
  return out;
}

// Where the value after `from` ends: at the line's end or a `;` outside quotes, without the
// blanks before it. A backslash takes the next character with it.
qsizetype ValueEnd(QStringView line, qsizetype from) {
  bool quoted = false;
  qsizetype end = line.size();
  for (qsizetype i = from; i < line.size(); ++i) {
    // Skipping the escaped character keeps `\"` from opening or closing quotes and `\;` from
    // starting a comment.
    if (line[i] == u'\\') {
      ++i;
    } else if (line[i] == u'"') {
      quoted = !quoted;
    } else if (!quoted && line[i] == u';') {
      end = i;
      break;
    }
  }
  while (end > from && Blank(line[end - 1])) --end;
  return end;
}

// The text a value stands for. One the library would take for a list (a `,` outside quotes) or
// a typed value (`@...`) is the text as it stands.
QString DecodeValue(QStringView raw) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && c == u',') {
      return raw.toString();
    } else if (c != u'\\' || i + 1 == raw.size()) {
      out += c;
    } else {
      const QChar e = raw[++i];
      static constexpr char16_t kNamed[][2] = {{u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'},
                                               {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'},
                                               {u'v', u'\v'}};
      const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                      [&](const auto& n) { return n[0] == e; });
      const bool octal = e >= u'0' && e <= u'7';
      if (named != std::end(kNamed)) {
        out += QChar(named[0][1]);
      } else if (e == u'x' || octal) {
        const int base = octal ? 8 : 16;
        char32_t code = 0;
        // An octal escape has its first digit right after the backslash, a hex one after the `x`.
        // Digits are taken as long as they fit the base, and the mask keeps one UTF-16 unit. In
        // `\x41g` the scan stops at `g` with U+0041, and `i` is set back to the `1` so that the
        // loop goes on with `g`.
        qsizetype j = octal ? i : i + 1;
        for (; j < raw.size(); ++j) {
          const int v = HexValue(raw[j]);
          if (v < 0 || v >= base) break;
          code = (code * base + v) & 0xFFFF;
        }
        out += QChar(static_cast<char16_t>(code));
        i = j - 1;
      } else {
        out += e;
      }
    }
  }
  // EncodeValue doubles a leading `@`, so one is taken off again. This test has to come first,
  // since the next one matches `@@` as well.
  if (out.startsWith(QLatin1String("@@"))) return out.mid(1);
  if (out.startsWith(u'@')) return raw.toString();
  return out;
}

// A text written the way the settings library writes it, so the library reads it back the same.
QString EncodeValue(const QString& value) {
  const QString text = value.startsWith(u'@') ? u'@' + value : value;
  QString out;
  bool needs_quotes = false;
  bool escape_hex_digit = false;  // after \x or \0 a hex digit would be read as part of it
  const auto hex = [&](char16_t u) {
    out += QStringLiteral("\\x%1").arg(u, 0, 16);
    escape_hex_digit = true;
  };
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u';' || u == u',' || u == u'=') needs_quotes = true;
    // U+0001 followed by `a` is written `\x1\x61`; a plain `a` would be read back as part of
    // `\x1a`. The flag stays set after such a character, so a whole run of hex digits is escaped.
    if (escape_hex_digit && HexValue(c) >= 0) {
      hex(u);
      continue;
    }
    escape_hex_digit = false;
    switch (u) {
      case u'\0':
        out += QLatin1String("\\0");
        escape_hex_digit = true;
        break;
      case u'\a':
        out += QLatin1String("\\a");
        break;
      case u'\b':
        out += QLatin1String("\\b");
        break;
      case u'\f':
        out += QLatin1String("\\f");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      case u'\r':
        out += QLatin1String("\\r");
        break;
      case u'\t':
        out += QLatin1String("\\t");
        break;
      case u'\v':
        out += QLatin1String("\\v");
        break;
      case u'"':
      case u'\\':
        out += u'\\';
        out += c;
        break;
      default:
        if (u < 0x20 || u == 0x7F)
          hex(u);
        else
          out += c;
    }
  }
  // Without quotes DecodeValue would see a list at a `,`, ValueEnd would stop at a `;`, and spaces
  // at either end would be lost in parsing. Tabs and line breaks are escapes by now, so looking
  // for spaces is enough.
  if (needs_quotes || out.startsWith(u' ') || out.endsWith(u' ')) out = u'"' + out + u'"';
  return out;
}

}  // namespace

// Carries the current section from line to line and stops at the first line it cannot place. Check
// `problem` before using the text: after a stop it holds just the lines before that one, and Bytes
// would give a shortened file.
IniText::Parsed IniText::Parse(const QByteArray& bytes) {
  Parsed parsed;
  IniText& ini = parsed.text;
  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) {
    // Set aside so that it cannot become part of the first line; Bytes puts it back in front.
    ini.bom_ = bytes.left(3);
    view = view.sliced(3);
  }
  const QString text = QString::fromUtf8(view);
  QStringList lines = text.split(u'\n');
  // The split leaves an empty piece after a final line feed, and one for empty input; neither is a
  // line. A last line without a line feed stays and gains one in Bytes.
  if (text.isEmpty() || text.endsWith(u'\n')) lines.removeLast();
  QString section = QStringLiteral("General");
  for (qsizetype n = 0; n < lines.size(); ++n) {
    Line line{lines[n], section, {}, 0, 0};
    const QStringView t = QStringView(line.text).trimmed();
    if (t.isEmpty() || t.front() == u';' || t.front() == u'#') {
      ini.lines_.push_back(std::move(line));
      continue;
    }
    if (t.front() == u'[') {
      const qsizetype close = t.indexOf(u']');
      const QStringView rest = close < 0 ? QStringView() : t.mid(close + 1).trimmed();
      // `[]`, or a header followed by something other than a `;` comment, falls through to the
      // problem below, even if the line holds an `=`.
      if (close > 1 && (rest.isEmpty() || rest.front() == u';')) {
        section = DecodeKey(t.mid(1, close - 1).trimmed());
        line.section = section;
        ini.lines_.push_back(std::move(line));
        continue;
      }
    } else if (const qsizetype equals = line.text.indexOf(u'=');
               equals > 0 && !QStringView(line.text).left(equals).trimmed().isEmpty()) {
      // The first `=` parts key and value. EncodeKey writes an `=` inside a key as `%3D`, so the
      // two cannot be confused.
      line.key = DecodeKey(QStringView(line.text).left(equals).trimmed());
      qsizetype start = equals + 1;
      while (start < line.text.size() && Blank(line.text[start])) ++start;
      line.value_start = start;
      // In `a = 1 ; x` the value runs from 4 to 5, so Set can replace the `1` and leave the
      // comment alone.
      line.value_end = std::max(start, ValueEnd(line.text, start));
      ini.lines_.push_back(std::move(line));
      continue;
    }
    parsed.problem =
        QStringLiteral("line %1 is neither a section, a setting nor a comment").arg(n + 1);
    parsed.problem_line = static_cast<int>(n + 1);
    return parsed;
  }
  return parsed;
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const {
  // Searched from the end, so the last of several lines with the same key counts; Set picks its
  // line the same way.
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->section == section && it->key == key)
      return DecodeValue(
          QStringView(it->text).mid(it->value_start, it->value_end - it->value_start));
  }
  return std::nullopt;
}

void IniText::Set(const QString& section, const QString& key, const QString& value) {
  const QString encoded = EncodeValue(value);
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->section == section && it->key == key) {
      it->text.replace(it->value_start, it->value_end - it->value_start, encoded);
      // The next Value or Set cuts the text by this range, so it must follow the new length.
      it->value_end = it->value_start + encoded.size();
      return;
    }
  }
  const QString text = EncodeKey(key) + u'=' + encoded;
  const qsizetype start = text.size() - encoded.size();
  // After the last setting of the section, or its header; else in a new section at the end.
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    // Comments and blank lines are passed over, so the new setting goes above those that trail the
    // section. The `base()` of a reverse iterator points just behind the line found, which is
    // where the insert belongs.
    if (it->section == section &&
        (!it->key.isEmpty() || QStringView(it->text).trimmed().startsWith(u'['))) {
      lines_.insert(it.base(), Line{text, section, key, start, text.size()});
      return;
    }
  }
  // An empty line parts the new section from what stands before it, unless the file is empty or
  // already ends in a blank line.
  if (!lines_.empty() && !QStringView(lines_.back().text).trimmed().isEmpty())
    lines_.push_back(Line{QString(), lines_.back().section, {}, 0, 0});
  lines_.push_back(Line{u'[' + EncodeKey(section) + u']', section, {}, 0, 0});
  lines_.push_back(Line{text, section, key, start, text.size()});
}

QByteArray IniText::Bytes() const {
  QString text;
  for (const Line& line : lines_) text += line.text + u'\n';
  return bom_ + text.toUtf8();
}

}  // namespace kw
