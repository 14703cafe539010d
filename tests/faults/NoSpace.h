#pragma once

extern "C" {
/// From now on, writes to files below `folder` (an absolute path, no link)
/// take `bytesLeft` bytes in all, then fail with ENOSPC.
void orbeck_nospace_arm(const char *folder, long long bytesLeft);
/// Writes go through untouched again.
void orbeck_nospace_disarm();
}
