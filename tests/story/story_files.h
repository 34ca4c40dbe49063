#pragma once

#include <QCoreApplication>
#include <QString>

#include <ostream>

// Lets test messages and failed comparisons show file names and scenario lines.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << text.toStdString();
}

namespace kw::test {

// The bundled story's folder (with dat, img and snd) in the source tree.
inline QString StoryDir() {
#ifdef KW_STORY_DIR
  return QStringLiteral(KW_STORY_DIR);
#else
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../game");
#endif
}

}  // namespace kw::test
