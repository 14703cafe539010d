#pragma once

#include "tests/support/TestSupport.h"

namespace testsupport {

/// Creates the data module and every window once per test program (as main()
/// does, without the event loop), and records program termination instead of
/// quitting. Call from initTestCase().
void createWindowsOnce();
/// How often the program asked to terminate since the last reset.
int terminateRequests();
void resetTerminateRequests();

} // namespace testsupport
