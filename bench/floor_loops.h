// Small loops that each do one of the things a byte of XorImages needs, as
// fast as the core allows, so that the kernel's cycles per byte can be set
// against what bounds a one-byte step on this machine.
#pragma once

#include <stddef.h>
#include <stdint.h>

// `steps` turns of a loop of nothing but the kernel's loop control: the index
// add that each turn waits for, the compare and the taken back-edge.
void RunIndexSteps(uint64_t steps);

// One byte stored at each of `byteCount` consecutive bytes of dst, eight
// stores to a turn so that the loop control stays off the critical path
// (byteCount a multiple of 8).
void RunByteStores(uint8_t* dst, size_t byteCount);

// Two one-byte loads at each of `byteCount` bytes (one from each source, as
// the kernel does), eight bytes to a turn (byteCount a multiple of 8).
void RunByteLoads(const uint8_t* srcA, const uint8_t* srcB, size_t byteCount);

// `branches` taken branches, one to each 16-byte block, as the kernel's
// back-edge has a block to itself (a multiple of kTakenBranchesPerTurn).
constexpr uint64_t kTakenBranchesPerTurn = 16;
void RunTakenBranches(uint64_t branches);
