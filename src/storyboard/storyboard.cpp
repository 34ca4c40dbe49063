#include "storyboard/storyboard.h"

#include "menus/form0.h"
#include "platform/errors/caught_error.h"
#include "platform/errors/runtime_error.h"
#include "platform/files/file_listing.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/numbers.h"
#include "settings/story.h"
#include "storyboard/out_folder.h"
#include "storyboard/png_file.h"
#include "translation/translated_messages.h"

#include <QLabel>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <thread>

namespace kw::storyboard {

namespace {

// Hears each message the game window shows, with its translation when one played; a frame is
// taken while the last one heard waits.
class MessageWatch final : public Form1Listener {
 public:
  MessageWatch(const Game& game, const Translation* translation, const Form1& window)
      : translated_(game, translation, window.message.msg1_image.font) {}

  // The waiting message heard last, if it is the one at `line`.
  const ShownMessage* WaitingAt(int line) const {
    return heard_ && heard_->line == line ? &*heard_ : nullptr;
  }

  int ChapterOpened(int chapter) override {
    translated_.ChapterOpened(chapter);
    return 0;
  }
  std::optional<MessageInstead> ShownInstead(int line, const QStringList& written) override {
    return translated_.ShownInstead(line, written);
  }
  void MessageShown(const ShownMessage& message) override {
    if (message.waits) heard_ = message;
  }

 private:
  std::optional<ShownMessage> heard_;
  TranslatedMessages translated_;
};

// The game waits, and nothing it waits for can ever come.
struct Stalled {};

QString Describe(const FatalReport& report) {
  QString what = QStringLiteral("run-time error %1: %2")
                     .arg(ErrorKindNumber(report.kind))
                     .arg(ErrorKindName(report.kind));
  if (!report.detail.isEmpty()) what += QStringLiteral(" (%1)").arg(report.detail);
  return what;
}

QString ChapterTitle(int chapter) {
  if (chapter == 0) return QStringLiteral("prologue");
  if (chapter == kEpilogue) return QStringLiteral("epilogue");
  return QStringLiteral("chapter %1").arg(chapter);
}

QString PictureName(const Frame& frame) {
  return QStringLiteral("%1-%2.png")
      .arg(TwoDigit(frame.chapter))
      .arg(frame.line, 4, 10, QLatin1Char('0'));
}

QString StopPictureName(int chapter) {
  return TwoDigit(chapter) + QStringLiteral("-stop.png");
}

}  // namespace

std::vector<ChapterBoard> PlayStory(const DataFolder& data, const Options& options,
                                    const PictureSink& pictures) {
  const QString name = NameOrDefault(options.hero_name);
  std::vector<ChapterBoard> boards;
  for (int chapter = 0; chapter < kChapterCount; ++chapter)
    boards.push_back(
        {chapter, kChapterFolder + QLatin1Char('/') + ChapterFileName(chapter), {}, {}});

  PlaySettings settings;
  StageGlobals stage;
  {
    // The title menu's load sets up what the whole run shares, such as the key colour of the
    // stage's drawing; a new game then starts from the new-game values.
    HeadlessGame start(data);
    Form0 title(start.game);
    ResetSettings(start.game.settings);
    settings = start.game.settings;
    stage = start.game.stage;
  }
  int chapter = 0;
  while (chapter < kChapterCount) {
    HeadlessGame session(data);
    session.game.settings = settings;
    session.game.settings.play_Chapter = static_cast<int16_t>(chapter);
    session.game.stage = stage;
    // The watch outlives the window, which tells it of its closing as it goes.
    std::optional<MessageWatch> watch;
    Form1 window(session.game);
    watch.emplace(session.game, options.translation, window);
    window.SetListener(&*watch);

    const auto take_frame = [&] {
      const int at = session.game.settings.play_Chapter;
      Frame frame;
      frame.chapter = at;
      frame.file = boards[at].file;
      frame.line = window.Runner().LineNumber();
      if (const ShownMessage* message = watch->WaitingAt(frame.line)) {
        frame.speaker = message->speaker;
        // A line of commas is a message of as many lines; past the area's rows they show
        // nowhere, and the page would grow with them.
        frame.lines = message->lines.mid(0, MessageGrid::kWholeRows);
        frame.lines_not_shown = message->lines.size() - frame.lines.size();
        if (message->translation) {
          frame.translated_speaker = message->translation->speaker;
          frame.translated_text = message->translation->lines.join(QLatin1Char('\n'));
        }
      }
      frame.picture = PictureName(frame);
      if (pictures) pictures(frame.picture, window.grab().toImage());
      boards[at].frames.push_back(std::move(frame));
    };

    // The player answers through the handlers, never by sending input events, so an error that
    // a step runs into never passes through Qt's event dispatch.
    session.clock.SetIdleHook([&]() -> bool {
      if (AnswerShownDialog(name)) return true;
      if (window.pic_end->isVisible()) {
        window.close();
        return true;
      }
      if (window.lbl_Next->isVisible()) {
        take_frame();
        window.Form_KeyDown(13, 0);
        return true;
      }
      return false;  // a pause or the way to the next chapter: time runs on
    });
    session.clock.SetStallHandler([] { throw Stalled{}; });

    std::optional<Stop> stop;
    try {
      session.clock.ShowModal(window);
    } catch (const CaughtError& e) {
      stop = Stop{Describe(e.report), e.report.where, {}};
    } catch (const Stalled&) {
      stop = Stop{QStringLiteral("the game waits for something that never comes"), {}, {}};
    }
    session.clock.SetIdleHook({});
    session.clock.SetStallHandler({});
    if (!stop) break;  // the end panel was reached and closed

    const int at = session.game.settings.play_Chapter;
    if (at < 0 || at >= kChapterCount) break;
    stop->picture = StopPictureName(at);
    if (pictures) pictures(stop->picture, window.grab().toImage());
    boards[at].stop = std::move(stop);
    // The next chapter starts as the error left the play: the hero's name and the sprite lists.
    settings = session.game.settings;
    stage = session.game.stage;
    chapter = at + 1;
  }
  return boards;
}

QString IndexHtml(const std::vector<ChapterBoard>& boards, const QString& folder,
                  const QString& hero_name) {
  int frames = 0, stops = 0;
  for (const ChapterBoard& board : boards) {
    frames += static_cast<int>(board.frames.size());
    stops += board.stop ? 1 : 0;
  }
  const auto escaped = [](const QString& text) {
    return WithControlsWrittenOut(text).toHtmlEscaped();
  };
  QString html;
  html += QStringLiteral(
              "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
              "<title>Storyboard: %1</title>\n<style>\n"
              "body { font-family: sans-serif; margin: 1.5em; background: #f4f2ee; color: #222; }\n"
              "nav a { margin-right: 1em; }\n"
              "figure { display: flex; gap: 1.2em; align-items: flex-start; margin: 0 0 1.5em; }\n"
              "figure img { border: 1px solid #999; flex: none; }\n"
              "figcaption { max-width: 40em; }\n"
              ".where { font-family: monospace; color: #666; margin: 0 0 .4em; }\n"
              ".speaker { font-weight: bold; margin: 0 0 .3em; }\n"
              ".translation { border-bottom: 1px solid #ccc; margin: 0 0 .6em; }\n"
              ".text { margin: 0; line-height: 1.5; }\n"
              ".stop { border: 2px solid #b22; background: #fff0f0; padding: .8em; margin: 0 0 "
              "1.5em; }\n"
              ".stop p { margin: 0 0 .4em; }\n"
              "</style>\n</head>\n<body>\n")
              .arg(escaped(folder));
  html += QStringLiteral("<h1>Storyboard of %1</h1>\n").arg(escaped(folder));
  html += QStringLiteral(
              "<p>%1 waiting messages, played as a new game with the hero's name %2 "
              "and the new-game settings%3.</p>\n")
              .arg(frames)
              .arg(escaped(hero_name),
                   stops == 0 ? QString()
                              : QStringLiteral("; %1 chapter%2 stopped with a run-time error")
                                    .arg(stops)
                                    .arg(stops == 1 ? QString() : QStringLiteral("s")));
  html += QStringLiteral("<nav>");
  for (const ChapterBoard& board : boards)
    html += QStringLiteral("<a href=\"#chapter-%1\">%2</a>")
                .arg(board.chapter)
                .arg(escaped(board.file));
  html += QStringLiteral("</nav>\n");
  for (const ChapterBoard& board : boards) {
    html += QStringLiteral("<section id=\"chapter-%1\">\n<h2>%2 · %3</h2>\n")
                .arg(board.chapter)
                .arg(escaped(board.file), ChapterTitle(board.chapter));
    // Every picture loads with the page: a deferred one would stay a blank frame when the page
    // opens at a chapter's anchor, is printed or is shot by a headless browser. The pictures are
    // small files beside the page, and the fixed size keeps the layout still while they come.
    for (const Frame& frame : board.frames) {
      QStringList lines;
      for (const QString& line : frame.lines) lines << escaped(line);
      if (frame.lines_not_shown > 0)
        lines << QStringLiteral(
                     "<span class=\"not-shown\">(%1 more line%2, which the message "
                     "area does not show)</span>")
                     .arg(frame.lines_not_shown)
                     .arg(frame.lines_not_shown == 1 ? QString() : QStringLiteral("s"));
      QString translation;
      if (frame.translated_speaker) {
        QStringList translated;
        for (const QString& line : frame.translated_text.split(QLatin1Char('\n')))
          translated << escaped(line);
        translation =
            QStringLiteral(
                "<div class=\"translation\"><p class=\"speaker\">%1</p>"
                "<p class=\"text\">%2</p></div>")
                .arg(escaped(*frame.translated_speaker), translated.join(QStringLiteral("<br>")));
      }
      html += QStringLiteral(
                  "<figure><img src=\"%1\" width=\"605\" height=\"521\" "
                  "alt=\"%2:%3\"><figcaption><p class=\"where\">%2:%3</p>%6"
                  "<p class=\"speaker\">%4</p><p class=\"text\">%5</p></figcaption></figure>\n")
                  .arg(frame.picture, escaped(frame.file))
                  .arg(frame.line)
                  .arg(escaped(frame.speaker), lines.join(QStringLiteral("<br>")), translation);
    }
    if (board.stop) {
      html += QStringLiteral(
                  "<div class=\"stop\"><p><strong>The chapter stops here: %1</strong>"
                  "</p>")
                  .arg(escaped(board.stop->what));
      if (!board.stop->where.isEmpty())
        html += QStringLiteral("<p class=\"where\">at %1</p>").arg(escaped(board.stop->where));
      html += QStringLiteral(
                  "<img src=\"%1\" width=\"605\" height=\"521\" alt=\"the game window "
                  "at the error\"></div>\n")
                  .arg(board.stop->picture);
    } else if (board.frames.empty()) {
      html += QStringLiteral("<p>No message of this chapter waits for the player.</p>\n");
    }
    html += QStringLiteral("</section>\n");
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html;
}

bool WriteStoryboard(const DataFolder& data, const QString& out, const Options& options,
                     std::vector<ChapterBoard>& boards, QString& failure) {
  if (!MakeFolder(out)) {
    failure = QStringLiteral("%1: the folder cannot be made").arg(out);
    return false;
  }
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QString error;
    if (WriteFileIn(out, name, bytes, error)) return;
    if (failure.isEmpty()) failure = QStringLiteral("%1/%2: %3").arg(out, name, error);
  };
  // Compressing the pictures takes about as long as playing the story, so it runs beside the play,
  // a few pictures at a time; the game itself stays on this thread.
  struct Pending {
    QString name;
    std::future<QByteArray> png;
  };
  std::deque<Pending> pending;
  const size_t workers = std::max(2u, std::thread::hardware_concurrency());
  const auto finish_one = [&] {
    write(pending.front().name, pending.front().png.get());
    pending.pop_front();
  };
  boards = PlayStory(data, options, [&](const QString& name, const QImage& picture) {
    if (pending.size() >= workers) finish_one();
    pending.push_back(
        {name, std::async(std::launch::async, [picture] { return EncodePng(picture); })});
  });
  while (!pending.empty()) finish_one();
  const QString name = NameOrDefault(options.hero_name);
  write(QStringLiteral("index.html"), IndexHtml(boards, ReadableName(data.Root()), name).toUtf8());
  return failure.isEmpty();
}

}  // namespace kw::storyboard
