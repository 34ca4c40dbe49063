#include "platform/text_draw.h"

#include "platform/sjis.h"

#include <QPainter>

namespace kw {

void DrawTextA(Surface& surface, const QString& text, const QRect& rect) {
  if (!rect.isValid()) return;
  // The text is a C string: it ends at its first NUL.
  QByteArray bytes = EncodeCp932(text);
  if (const qsizetype end = bytes.indexOf('\0'); end >= 0) bytes.truncate(end);
  if (bytes.isEmpty()) return;
  const QString shown = DecodeCp932(bytes);
  // Without the no-prefix flag "&" marks the next character as a mnemonic and is not drawn
  // itself: an "&" of its own draws nothing, "&&" draws one.
  if (shown == QLatin1String("&")) return;
  QPainter painter(&surface.Image());
  painter.setClipRect(rect);
  painter.setFont(surface.font);
  painter.setPen(QColor::fromRgb(surface.fore_color));
  painter.drawText(QRect(rect.topLeft(), QSize(4096, 4096)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, shown);
}

}  // namespace kw
