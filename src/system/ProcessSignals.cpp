#include "system/ProcessSignals.h"

#include <csignal>

namespace gyr {

void PrepareProcessSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace gyr
