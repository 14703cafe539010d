/*
 * Creates the windows at most once per process and turns each terminate request into a count.
 */
#include "tests/support/GuiFixture.h"

#include "app/Orbeck_Designer.h"
#include "data/widgets/Form.h"

#include <QApplication>

namespace testsupport {
namespace {
int g_terminates = 0;
}

void createWindowsOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setQuitOnLastWindowClosed(false);
    // Set before CreateInstances(), so a request made during creation is counted too.
    SetTerminateAction([] { ++g_terminates; });
    CreateInstances();
}

int terminateRequests() { return g_terminates; }
void resetTerminateRequests() { g_terminates = 0; }

} // namespace testsupport
