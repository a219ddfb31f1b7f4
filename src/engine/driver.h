// The engine driver: one run of the recognition engine over one page image, driven by an
// argument vector as a command-line program would be.
#pragma once

#include "core/job.h"

#include <cstdint>
#include <functional>
#include <string>

enum class EngineStatus {
    Done,        // text holds the result lines, each followed by "\r\n"
    Help,        // "--help", "-h" or no arguments: nothing was recognised
    ReadFailed,  // the page image could not be read
    OutOfMemory, // an allocation failed
};

struct EngineRun {
    EngineStatus status = EngineStatus::Done;
    std::string text;
    std::string detail; // the cause, for the failures
};

// Called with the job after the pipeline, before the job is released (a view for people).
using JobInspector = std::function<void(const OcrJob &job)>;

// Entry 0 of the vector is not looked at; the last bare entry (or -i) names the image.
EngineRun runEngine(int count, const char *const *vector, const JobInspector &inspect = {});
