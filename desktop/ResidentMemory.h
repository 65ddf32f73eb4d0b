#pragma once
// ResidentMemory: how much of the process's memory is in RAM now, in
// kilobytes (VmRSS of /proc/self/status); 0 where the system does not say.
#include <cstdint>

uint64_t residentKilobytes();
