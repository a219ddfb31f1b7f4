// Process-wide state of the library interface: the call lock.
#include "interface/call_lock_state.h"

std::mutex &recognitionCallMutex()
{
    static std::mutex mutex;
    return mutex;
}
