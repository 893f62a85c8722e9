#pragma once
// The XML library's process-wide set-up. Its lazy first-use set-up is not
// safe when two threads meet it at once (a stand-in's thread and the main
// thread, the cloud's workers and the main thread), so each program does it
// once before any thread parses.

namespace platform {

// Safe to call from any thread, any number of times; the first call does it.
void prepareXmlLibrary();

}  // namespace platform
