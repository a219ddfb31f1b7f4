// Checks run on a file before it is handed to the image library, which crashes or hangs on
// some damaged files. They look at the file's structure only; they decode nothing.
#pragma once

// True when the file may be handed to the image library. A name ending in .pbm, .pgm, .ppm or
// .pnm (any case) needs a valid anymap header and, for the binary formats, all the bytes of
// its pixel data; a name ending in .png needs a well-formed chunk sequence (signature, IHDR
// first, every chunk inside the file, an IEND chunk). A file of any other name is checked by
// its first bytes: P1 to P6 as an anymap, the PNG signature as a PNG, and the JPEG
// start-of-image marker (FF D8) needs every marker segment inside the file. Any other file
// passes unchecked.
bool fileSafeForImageLoader(const char *path);
