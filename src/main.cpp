#include "game.h"
#include "menus/assets.h"
#include "menus/form0.h"
#include "platform/end_signals.h"
#include "platform/real_clock.h"
#include "platform/runtime_error.h"
#include "platform/sdl_sound.h"
#include "platform/tool_command_line.h"
#include "platform/user_files.h"
#include "platform/utf8_locale.h"
#include "platform/write_behind_store.h"
#include "port/comforts.h"
#include "port/display.h"
#include "port/screen_ratio.h"
#include "port/text_feed.h"
#include "window_look.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Qt aborts in the application's constructor when no window system can be reached. While the
// application starts, Qt's messages are held back: a failed start is told in one line and the
// program ends with status 1; after a good start the held messages go out as Qt would have
// written them.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

const char* g_program = "kw_pellimor";
std::vector<HeldMessage> g_held;

// Whether a platform plugin of Qt whose file name begins with libq<name> lies where Qt looks.
bool PlatformPluginInstalled(const QString& name) {
  QStringList folders;
  const QString given = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!given.isEmpty()) {
    folders << given;
  } else {
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
      folders << path + QStringLiteral("/platforms");
  }
  for (const QString& folder : folders)
    if (!QDir(folder)
             .entryList({QStringLiteral("libq") + name + QStringLiteral("*.so")}, QDir::Files)
             .isEmpty())
      return true;
  return false;
}

const char kWaylandPluginMissing[] =
    "Qt's Wayland platform plugin is not installed (the Debian package qt6-wayland)";

QByteArray NoWindowReason() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("wayland") && !PlatformPluginInstalled(QStringLiteral("wayland")))
    return kWaylandPluginMissing;
  if (!platform.isEmpty())
    return "the window system \"" + platform + "\" named by QT_QPA_PLATFORM cannot be started";
  const QByteArray x11 = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  if (x11.isEmpty() && wayland.isEmpty())
    return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  // A Wayland desktop where Qt cannot speak Wayland: the cause, whatever X11 then said.
  if (!wayland.isEmpty() && !PlatformPluginInstalled(QStringLiteral("wayland"))) {
    QByteArray reason = kWaylandPluginMissing;
    if (!x11.isEmpty()) reason += ", and the X display cannot be reached (DISPLAY=" + x11 + ")";
    return reason;
  }
  QByteArray names;
  if (!x11.isEmpty()) names += "DISPLAY=" + x11;
  if (!wayland.isEmpty()) names += (names.isEmpty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
  return "the display cannot be reached (" + names + ")";
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: cannot open the game window: %s\n", g_program,
                 NoWindowReason().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  g_held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0 && argv[0] && *argv[0]) {
    const char* slash = std::strrchr(argv[0], '/');
    g_program = slash ? slash + 1 : argv[0];
  }
  kw::RunAsUtf8InTheCLocale();
  const QString bad_factor = kw::DropUnusableScaleFactor(QString::fromLocal8Bit(g_program));
  if (!bad_factor.isEmpty()) kw::PrintLine(stderr, bad_factor);
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : g_held) {
    auto text_or_null = [](const QByteArray& b) { return b.isNull() ? nullptr : b.constData(); };
    const QMessageLogContext context(text_or_null(m.file), m.line, text_or_null(m.function),
                                     text_or_null(m.category));
    qt_message_output(m.type, context, m.text);
  }
  g_held.clear();
  kw::InstallWindowLook();

  kw::RealClock clock;
  kw::SdlSound sound;
  kw::IniSettingsStore store_file;
  // The file is written off the window's thread: a sync to a slow disk never holds up the game.
  kw::WriteBehindStore store(store_file);
  kw::SetFatalPresenter(kw::MessageBoxPresenter(clock, kw::kGameTitle));
  kw::Game game{{clock, sound, store, kw::DataFolder::OfProgram()}, {}, {}};
  kw::Comforts comforts(game);
  // The saved moments and the messages read, under the XDG data folder.
  comforts.SetUserFiles(std::make_unique<kw::DiskUserFiles>());
  game.port = &comforts;

  // Every window of the game reaches the screen at the player's zoom, or full screen.
  kw::Display display(store);
  comforts.SetDisplay(&display);
  comforts.UseGamepads();
  // Each message shown goes to the clipboard or the WebSocket's clients, if the player asked.
  kw::TextFeed text_feed(store);
  comforts.SetTextFeed(&text_feed);

  // The session ending, a shutdown or Ctrl+C in a terminal end the game as closing its windows
  // does: the place in the chapter is kept, and the program ends with status 0.
  kw::EndOnSignals end_on_signals([] {
    kw::CloseEveryWindow();
    QCoreApplication::exit(0);
  });

  // The title menu stays for the whole run; its end button ends the process by itself.
  kw::Form0 title(game);
  title.show();
  return app.exec();
}
