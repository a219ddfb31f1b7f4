// Progress reporting on the stream chosen with -x. Lines to the standard streams end in a
// carriage return (they overwrite each other on a terminal), lines to a file in a line feed.
#include "engine/progress.h"

#include "engine/progress_state.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A stream on one of the three standard descriptors (below 3); a file that was opened on a
// standard descriptor the host had closed counts as one too.
bool isStandardStream(std::FILE *stream) { return fileno(stream) < 3; }

} // namespace

int openProgressStream(const char *name)
{
    ProgressState &state = progressState();
    if (state.stream) {
        // A standard stream is only forgotten: closing it would take it from the host.
        if (!isStandardStream(state.stream)) std::fclose(state.stream);
        state.stream = nullptr;
    }
    if (!name || name[0] == '\0') return 0;
    if (std::strcmp(name, "-") == 0) {
        state.stream = stdout;
        return 0;
    }
    std::FILE *file = std::fopen(name, "w");
    if (!file) file = std::fopen(name, "a");
    if (!file) return -1;
    state.stream = file;
    return 0;
}

int reportProgress(int32_t stage, int32_t pass)
{
    ProgressState &state = progressState();
    if (state.observer) state.observer(stage, pass);
    if (stage < 0) stage = state.lastStage;
    if (pass < 0) pass = state.lastPass;
    if (!state.stream || (stage == state.lastStage && pass == state.lastPass)) return 0;
    std::fprintf(state.stream, isStandardStream(state.stream) ? " %3d %3d\r" : " %3d %3d\n", stage, pass);
    std::fflush(state.stream);
    state.lastStage = stage;
    state.lastPass = pass;
    return 0;
}

void setProgressObserver(ProgressObserver observer) { progressState().observer = observer; }
