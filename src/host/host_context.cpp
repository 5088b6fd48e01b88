/*
 * Builds the context on first use and reads the log switch; only QELM_LOG exactly "1" turns it on.
 */
#include "host/host_context.h"

namespace qelm {

bool LogRequestedByEnvironment() { return qEnvironmentVariable("QELM_LOG") == QLatin1String("1"); }

HostContext& Ctx() {
  static HostContext context = [] {
    HostContext c;
    c.LogEnabled = LogRequestedByEnvironment();
    return c;
  }();
  return context;
}

}  // namespace qelm
