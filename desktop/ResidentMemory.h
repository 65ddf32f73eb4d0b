#pragma once
// ResidentMemory: how much memory the process holds, in kilobytes: in RAM
// now (VmRSS of /proc/self/status), and handed out by the C allocator and
// not yet given back (glibc's mallinfo2). 0 where the system does not say.
// The two apart tell a leak (both grow) from a fragmented heap (only the
// resident size grows).
#include <cstdint>

uint64_t residentKilobytes();
uint64_t heapInUseKilobytes();
