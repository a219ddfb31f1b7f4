// Process-wide state of the library interface: the lock that serialises every recognition
// call (the engine's process-wide state and DevIL's are not safe to share between threads).
#pragma once

#include <mutex>

std::mutex &recognitionCallMutex();
