// The one way the engine gives up on a run. Readers, allocation and the option parser throw
// it; the engine driver catches it, so nothing inside the library ever ends the process.
#pragma once

#include <stdexcept>
#include <string>

enum class EngineFailure {
    HelpRequested, // "--help", "-h" or an empty argument vector: a successful stop
    ReadFailed,    // the page image could not be read
    OutOfMemory,   // an allocation failed
};

class EngineError : public std::runtime_error {
  public:
    EngineError(EngineFailure failure, const std::string &what) : std::runtime_error(what), failure_(failure)
    {}

    EngineFailure failure() const { return failure_; }

  private:
    EngineFailure failure_;
};

[[noreturn]] inline void failRead(const std::string &why)
{
    throw EngineError(EngineFailure::ReadFailed, why);
}

[[noreturn]] inline void failOutOfMemory() { throw EngineError(EngineFailure::OutOfMemory, "out of memory"); }
