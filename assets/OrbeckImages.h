#pragma once

// Registers the program's pictures (":/images/<name>.svg"). They live in a
// static library, whose resource initialiser the linker may drop unless it
// is referenced: call this once at start-up, before the first picture is used.
void orbeckInitImages();
