// Checks run on a file before it is handed to the image library, which crashes or hangs on
// some damaged files. They look at the file's structure only; they decode nothing.
#pragma once

// True when the file may be handed to the image library. A name ending in .pbm, .pgm, .ppm or
// .pnm (any case) needs a valid anymap header and, for the binary formats, all the bytes of
// its pixel data; a name ending in .png needs a well-formed chunk sequence (signature, IHDR
// first, every chunk inside the file, an IEND chunk). Any other name passes unchecked.
bool fileSafeForImageLoader(const char *path);
