#pragma once
// <regex>, for every file of ours that uses it. GCC 12 cannot see that the regex automaton's
// states only copy their matcher when they hold one, and in the sanitizer build (whose
// instrumentation changes what it inlines) it reports that copy as maybe uninitialized. The
// report is silenced for this header's code only; our own code keeps the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
