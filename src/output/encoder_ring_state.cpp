// Process-wide state of the character encoder: the ring of result buffers that built texts are
// written into. Unprotected; the encoder runs on the single engine thread.
#include "output/encoding.h"

namespace {
char ringBuffers[ENCODER_RING_SIZE][ENCODER_BUFFER_SIZE];
int32_t nextBuffer = 0;
} // namespace

char *nextEncoderBuffer()
{
    char *buffer = ringBuffers[nextBuffer];
    nextBuffer = (nextBuffer + 1) % ENCODER_RING_SIZE;
    buffer[0] = buffer[1] = buffer[2] = '\0';
    return buffer;
}
