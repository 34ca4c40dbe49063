/*
 * A handler writes the signal's number to a pipe, and a notifier on the other end calls Read from
 * the event loop, which empties the pipe and runs the callback. The pipe and the former handlers
 * are globals because a signal handler receives no object.
 */
#include "platform/end_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kw {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
struct sigaction g_former[3];

void Note(int signal) {
  // The write may change errno under the code that the signal interrupted.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // Async-signal-safe: one write; a full pipe already holds a note.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals(std::function<void()> end) : end_(std::move(end)) {
  // Without a pipe the signals keep their handlers, and the -1 left in g_pipe tells the destructor
  // to undo nothing.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
  struct sigaction action {};
  action.sa_handler = &Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &g_former[i]);
}

EndOnSignals::~EndOnSignals() {
  if (g_pipe[0] < 0) return;
  // Handlers go back before the pipe closes, or a late signal would write to a closed descriptor.
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_former[i], nullptr);
  delete notifier_;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

void EndOnSignals::Read() {
  unsigned char bytes[16];
  while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
  if (ending_) return;
  // Never cleared, so later signals are read and dropped.
  ending_ = true;
  end_();
}

void CloseEveryWindow() {
  // A modal window first, each in turn: what lies beneath waits for it.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (!modal->close()) return;
  }
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !window->close()) return;
}

}  // namespace kw
