#pragma once

/// Creates the data module and the twelve windows once, in their fixed order.
/// main() and the tests call it.
void CreateInstances();
