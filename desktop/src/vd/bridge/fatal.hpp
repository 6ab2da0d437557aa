// Ending the program on a defect of the data compiled into it (the model
// index, the capability pack): such a defect is fixed only by a new build,
// so the program says what failed and stops with status 1, without a core
// dump. And ending it after its window has closed. Either way the process
// ends without running exit handlers: detached workers may still be using
// the shared data (the pack, the search cache) that those handlers would
// destroy.
#pragma once

#include <string_view>

namespace vd {

// Writes `message` and a line break to standard error and ends the process
// at once with exit status 1 (callable from any thread).
[[noreturn]] void stop_program(std::string_view message);

// Flushes standard output and standard error and ends the process at once
// with `status` (callable from any thread).
[[noreturn]] void leave_program(int status);

}  // namespace vd
