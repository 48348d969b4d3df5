#pragma once
// Gives the windowed program a console: its parent's when started from one, a new one under a debugger.

// Started from Explorer without a debugger the program stays without a console. Streams the parent redirected
// (a pipe, a file) are left as they are.
void attachConsole();
