// Checks run on a file before it is handed to the image library, which crashes or hangs on
// some damaged files. They look at the file's structure only; they decode nothing.
#pragma once

// True when the file may be handed to the image library. A name ending in .pbm, .pgm, .ppm or
// .pnm (any case) needs a valid anymap header and, for the binary formats, all the bytes of
// its pixel data; a name ending in .png needs a well-formed chunk sequence (signature, IHDR
// first, every chunk inside the file, an IEND chunk); a name ending in .pcx needs xmax >= xmin
// and ymax >= ymin in its header. A file of any other name is checked by its first bytes: P1
// to P6 as an anymap, the PNG signature as a PNG, a PCX header (0x0A, version 0 or 2 to 5,
// encoding 0 or 1) as a PCX; a JPEG (FF D8) needs every marker segment inside the file, and a
// GIF (GIF8) every image inside its logical screen. Any other file passes unchecked.
bool fileSafeForImageLoader(const char *path);
