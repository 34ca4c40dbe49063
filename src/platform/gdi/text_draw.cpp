#include "platform/gdi/text_draw.h"

#include "platform/text/sjis.h"

#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace kw {

namespace {

// A glyph's ink may stand a little outside its box (bearings, smoothing).
constexpr int kOverhang = 2;

// The layouts of the texts drawn last, for one font at a time.
const QStaticText& LaidOut(const QFont& font, const QString& text) {
  static QString font_key;
  static QHash<QString, QStaticText> texts;
  if (font.key() != font_key || texts.size() > 4096) {
    font_key = font.key();
    texts.clear();
  }
  auto it = texts.find(text);
  if (it == texts.end()) {
    QStaticText laid_out(text);
    laid_out.setTextFormat(Qt::PlainText);
    laid_out.prepare(QTransform(), font);
    it = texts.insert(text, laid_out);
  }
  return *it;
}

// Draws text without a mnemonic from its kept layout; answers the part it may have changed.
QRect DrawLaidOut(Surface& surface, const QString& shown, const QRect& rect) {
  surface.AddDrawnText({shown, rect, surface.font, surface.fore_color, false});
  QPainter painter(&surface.Image());
  painter.setClipRect(rect);
  painter.setFont(surface.font);
  painter.setPen(QColor::fromRgb(surface.fore_color));
  // The text is laid out once per font and drawn from that layout after; the typewriter draws
  // the same few hundred characters again and again.
  const QStaticText& laid_out = LaidOut(surface.font, shown);
  painter.drawStaticText(rect.topLeft(), laid_out);
  const QSize size = laid_out.size().toSize();
  return QRect(rect.topLeft(), size).adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) & rect;
}

}  // namespace

QRect DrawPlainText(Surface& surface, const QString& text, const QRect& rect) {
  if (!rect.isValid() || text.isEmpty()) return {};
  return DrawLaidOut(surface, text, rect);
}

QRect DrawTextA(Surface& surface, const QString& text, const QRect& rect) {
  if (!rect.isValid()) return {};
  // The text is a C string: it ends at its first NUL.
  QByteArray bytes = EncodeCp932(text);
  if (const qsizetype end = bytes.indexOf('\0'); end >= 0) bytes.truncate(end);
  if (bytes.isEmpty()) return {};
  const QString shown = DecodeCp932(bytes);
  // Without the no-prefix flag "&" marks the next character as a mnemonic and is not drawn
  // itself: an "&" of its own draws nothing, "&&" draws one.
  if (shown == QLatin1String("&")) return {};
  if (!shown.contains(QLatin1Char('&'))) return DrawLaidOut(surface, shown, rect);
  surface.AddDrawnText({shown, rect, surface.font, surface.fore_color, true});
  QPainter painter(&surface.Image());
  painter.setClipRect(rect);
  painter.setFont(surface.font);
  painter.setPen(QColor::fromRgb(surface.fore_color));
  QRect box;
  painter.drawText(QRect(rect.topLeft(), QSize(4096, 4096)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, shown, &box);
  return box.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) & rect;
}

}  // namespace kw
