#include "scenario/runner_fixture.h"
#include "support/picture_file.h"

#include <QLoggingCategory>

namespace kw::test {
namespace {

QStringList* g_traced = nullptr;

void Collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
  if (g_traced && QByteArray(context.category) == "kw.scenario") g_traced->append(text);
}

// The trace is Qt's logging category kw.scenario: silent unless the rules turn it on.
class Trace : public RunnerTest {
 protected:
  Trace() {
    g_traced = &traced;
    previous_ = qInstallMessageHandler(Collect);
  }
  ~Trace() override {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
    g_traced = nullptr;
  }
  void Play() {
    WriteData("img/back01", PlainBmp({4, 2}, qRgb(255, 0, 0)));
    WriteChapter(0, {"3,1", "; a comment", "8,1,A,x"});
    Open();
    clock.Advance(200);
  }

  QStringList traced;

 private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(Trace, IsSilentByDefault) {
  Play();
  EXPECT_EQ(window->msg0->text(), "A");
  EXPECT_TRUE(traced.isEmpty()) << traced.join('\n').toStdString();
}

TEST_F(Trace, ListsTheChapterItsLinesAndTheFilesLookedUp) {
  QLoggingCategory::setFilterRules(QStringLiteral("kw.scenario.debug=true"));
  Play();
  ASSERT_GE(traced.size(), 5) << traced.join('\n').toStdString();
  EXPECT_TRUE(traced[0].startsWith("look up dat\\00 -> ")) << traced[0].toStdString();
  EXPECT_EQ(traced[1], "chapter 0 opened: dat\\00");
  EXPECT_EQ(traced[2], "dat\\00:1: 3,1");
  EXPECT_TRUE(traced[3].startsWith("look up img\\back01 -> ") && traced[3].endsWith("/img/back01"))
      << traced[3].toStdString();
  EXPECT_EQ(traced[4], "dat\\00:2: ; a comment");
  // The size check above covers indexes 0 to 4 only; value gives an empty string if the sixth is
  // missing.
  EXPECT_EQ(traced.value(5), "dat\\00:3: 8,1,A,x");
}

// A name or a line of the data may hold control characters: the trace writes them out, so each
// entry stays one line and nothing reaches the terminal as a command.
TEST_F(Trace, WritesOutControlCharactersOfNamesAndLines) {
  QLoggingCategory::setFilterRules(QStringLiteral("kw.scenario.debug=true"));
  game.settings.snd_Use = 1;
  WriteChapter(0, {"1,\x1b]0;t\x07.wav", "8,1,A,\x1b[31mx"});
  Open();
  clock.Advance(200);
  const QString all = traced.join('\n');
  EXPECT_FALSE(all.contains(QChar(0x1b)) || all.contains(QChar(0x07))) << all.toStdString();
  EXPECT_TRUE(traced.contains("look up snd\\\\x1B]0;t\\x07.wav -> not found")) << all.toStdString();
  EXPECT_TRUE(traced.contains("dat\\00:2: 8,1,A,\\x1B[31mx")) << all.toStdString();
}

}  // namespace
}  // namespace kw::test
