/*
 * Defines the scenario logging category, initially enabled from warnings upwards.
 */
#include "platform/trace.h"

namespace kw {

Q_LOGGING_CATEGORY(lcScenario, "kw.scenario", QtWarningMsg)

}  // namespace kw
