#pragma once
// IF_START_UP_PATH marks a routine that runs once at start-up on data the game cannot do
// without, such as the first read of the design tables. At that point none of the program's
// code is in the caches: every 64-byte line the routine runs is fetched for the first time, and
// lines spread over many pages cost a page walk each. GCC keeps the routines so marked together
// at the front of the program's text (the hot subsection), so the whole path is a few
// contiguous pages the processor streams in. Elsewhere (clang, emscripten) it marks nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define IF_START_UP_PATH [[gnu::hot]]
#else
#define IF_START_UP_PATH
#endif
