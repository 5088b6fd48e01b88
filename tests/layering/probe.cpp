// A source of a probe target: it includes the one header QELM_PROBE_HEADER
// names, and compiles only when the target may see that header.
#include QELM_PROBE_HEADER
