/*
 * Holds a look-up back until the shared dictionaries are loaded. Ready() either hands over the
 * splitter or stores the caller's retry and starts the poll. Once loading has ended, Polled() runs
 * that retry, which is expected to call Ready() again and so gets the splitter or the missing
 * report.
 */
#include "port/look_up/dictionary_wait.h"

#include "lookup/dictionaries.h"
#include "lookup/look_up_panel.h"
#include "platform/tool_command_line.h"

namespace kw {

DictionaryWait::DictionaryWait(Clock& clock) : poll_(clock, [this] { Polled(); }) {
  poll_.SetInterval(kPollMs);
}

const WordSplitter* DictionaryWait::Ready(LookUpPanel& panel, const QRect& near,
                                          std::function<void()> then) {
  Dictionaries& dictionaries = Dictionaries::Shared();
  dictionaries.Load();
  if (!dictionaries.Loaded()) {
    then_ = std::move(then);
    panel.ShowBeside(near, {QStringLiteral("辞書を読み込んでいます…")});
    poll_.SetEnabled(true);
    return nullptr;
  }
  if (const WordSplitter* splitter = dictionaries.Splitter()) return splitter;
  QString missing;
  if (dictionaries.TakeMissingReport(&missing)) {
    PrintLine(stderr, missing);
    panel.ShowBeside(near, {missing});
  } else {
    panel.Close();
  }
  return nullptr;
}

void DictionaryWait::Cancel() {
  poll_.SetEnabled(false);
  then_ = {};
}

void DictionaryWait::Polled() {
  if (!Dictionaries::Shared().Loaded()) return;
  poll_.SetEnabled(false);
  // Moved out and cleared before the call, because the retry may itself reach Ready() or Cancel(),
  // and both assign then_.
  const std::function<void()> then = std::move(then_);
  then_ = {};
  if (then) then();
}

}  // namespace kw
