#include "port/feed/websocket_hub.h"

#include "platform/files/data_paths.h"

#include <QFile>

#include <dlfcn.h>

namespace kw {

namespace {

struct Module {
  MakeWebSocketHub make = nullptr;
  QString error;
};

// The module's folder is the program's, read as bytes like the data folder beside it, so a
// folder name that is not UTF-8 still finds it.
Module Load() {
  Module module;
  const NativePath path = DataFolder::OfProgram().Root() + "/" KW_WEBSOCKET_MODULE;
  // Never closed: the hubs it makes run its code until the feed ends with the run.
  void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    module.error = QStringLiteral("the WebSocket module cannot be loaded: %1")
                       .arg(QString::fromLocal8Bit(dlerror()));
    return module;
  }
  module.make = reinterpret_cast<MakeWebSocketHub>(dlsym(handle, KW_WEBSOCKET_HUB_FACTORY));
  if (!module.make) {
    module.error = QStringLiteral("the WebSocket module %1 is not of this program's build")
                       .arg(QFile::decodeName(path));
  }
  return module;
}

}  // namespace

std::unique_ptr<WebSocketHub> LoadWebSocketHub(QString* error) {
  static const Module module = Load();
  if (!module.make) {
    if (error) *error = module.error;
    return nullptr;
  }
  return std::unique_ptr<WebSocketHub>(module.make());
}

}  // namespace kw
