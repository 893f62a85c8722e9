#pragma once
// Hands the pages of freed heap blocks back to the system. After a large
// block is freed the C library serves blocks of up to its size from the heap
// instead of mapping each, and a heap does not shrink while a block above the
// freed ones lives: a program that frees many megabytes at once (a scene's
// pictures) keeps them resident until it asks.
namespace platform {

void giveFreedMemoryBack();

}  // namespace platform
