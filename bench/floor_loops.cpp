// Written in the assembler so that what runs is exactly the step named, with
// no help or hindrance from the compiler. Each loop is aligned to 64 bytes as
// the kernel's is.
#include "bench/floor_loops.h"

void RunIndexSteps(uint64_t steps)
{
    if (steps == 0) {
        return;
    }
    uint64_t index = 0;
    __asm__ volatile(
        ".p2align 6\n\t"
        "1:\n\t"
        "add $1, %[index]\n\t"
        "cmp %[index], %[steps]\n\t"
        "jne 1b\n\t"
        : [index] "+r"(index)
        : [steps] "r"(steps)
        : "cc");
}

void RunByteStores(uint8_t* dst, size_t byteCount)
{
    if (byteCount == 0) {
        return;
    }
    size_t index = 0;
    __asm__ volatile(
        ".p2align 6\n\t"
        "1:\n\t"
        ".irp offset, 0, 1, 2, 3, 4, 5, 6, 7\n\t"
        "movb %b[value], \\offset(%[dst], %[index])\n\t"
        ".endr\n\t"
        "add $8, %[index]\n\t"
        "cmp %[index], %[count]\n\t"
        "jne 1b\n\t"
        : [index] "+r"(index)
        : [dst] "r"(dst), [count] "r"(byteCount), [value] "q"(0x5a)
        : "cc", "memory");
}

void RunByteLoads(const uint8_t* srcA, const uint8_t* srcB, size_t byteCount)
{
    if (byteCount == 0) {
        return;
    }
    size_t index = 0;
    uint32_t scratch;
    __asm__ volatile(
        ".p2align 6\n\t"
        "1:\n\t"
        ".irp offset, 0, 1, 2, 3, 4, 5, 6, 7\n\t"
        "movzbl \\offset(%[srcA], %[index]), %[scratch]\n\t"
        "movzbl \\offset(%[srcB], %[index]), %[scratch]\n\t"
        ".endr\n\t"
        "add $8, %[index]\n\t"
        "cmp %[index], %[count]\n\t"
        "jne 1b\n\t"
        : [index] "+r"(index), [scratch] "=&r"(scratch)
        : [srcA] "r"(srcA), [srcB] "r"(srcB), [count] "r"(byteCount)
        : "cc", "memory");
}

void RunTakenBranches(uint64_t branches)
{
    uint64_t turns = branches / kTakenBranchesPerTurn;
    if (turns == 0) {
        return;
    }
    // Each jump lands on the next 16-byte boundary, as the kernel's back-edge
    // has a fetch block to itself: jumps packed closer than the predictor
    // tracks them cost more than the kernel's one. The back-edge is the
    // turn's sixteenth taken branch.
    __asm__ volatile(
        ".p2align 6\n\t"
        "1:\n\t"
        ".rept %c[perTurn] - 1\n\t"
        "jmp 2f\n\t"
        ".p2align 4\n\t"
        "2:\n\t"
        ".endr\n\t"
        "dec %[turns]\n\t"
        "jnz 1b\n\t"
        : [turns] "+r"(turns)
        : [perTurn] "i"(kTakenBranchesPerTurn)
        : "cc");
}
