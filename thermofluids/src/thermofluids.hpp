// The thermofluids model as the rest of the program includes it: its
// registration record, the installed-model list and the pack accessor. (The
// engine has a lib.hpp of its own; this name is unambiguous on any include
// path.)
#pragma once

#include "lib.hpp"
