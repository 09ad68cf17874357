// Counts the program's heap allocations, for benchmarks that report them beside the time. Linking
// Allocations.cpp replaces the program's operator new with a counting one.
#pragma once

// How many times operator new has allocated since the program started.
long HeapAllocations();
