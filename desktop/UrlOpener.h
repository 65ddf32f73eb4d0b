#pragma once
// The desktop's URL opener: hands an http(s) address to the system's
// browser through SDL (no shell is involved). Installed by main() with
// setOpenUrlHandler; other addresses (another scheme, spaces, control
// bytes) are refused with a log line.
#include <string>

void openUrlInBrowser(const std::string& address);
