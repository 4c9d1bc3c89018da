// CPU time consumed so far, of the calling thread or of the whole process (every thread).
// For benchmarks and cost counters; game time never comes from here (see Clock.h).
#pragma once

namespace eng {

/// CPU seconds the calling thread has used since it started.
double threadCpuSeconds();
/// CPU seconds every thread of the process has used since the process started.
double processCpuSeconds();

} // namespace eng
