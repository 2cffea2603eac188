#!/usr/bin/env python3
"""Checks the machine code of the built kernel: it must stay a byte loop.

    check_kernel_code.py OBJDUMP FILE [FUNCTION]

Disassembles FUNCTION (default XorImages) in FILE, an object or a linked
program, and fails when it uses vector registers, when its innermost loop
stores anything but exactly one byte a step, or when that loop straddles a
64-byte boundary (a loop that does runs markedly slower, and where it lands
would then move the count). In a linked program the addresses are the final
ones; in an object they are offsets in a section aligned at least as strictly
as the loop, so the check holds for the program the object goes into.
"""
import re
import subprocess
import sys

INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")
BACKWARD_JUMP_TARGET = re.compile(r"^([0-9a-f]+)\b")
BYTE_REGISTER = r"%(?:[abcd]l|[abcd]h|sil|dil|bpl|spl|r\d+b)"
VECTOR_REGISTER = re.compile(r"%[xyz]mm\d+")


def disassemble(objdump, path, function):
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", "-C", path],
                             check=True, capture_output=True, text=True).stdout
    body, inside = [], False
    for line in listing.splitlines():
        if re.match(r"^[0-9a-f]+ <", line):
            inside = re.match(r"^[0-9a-f]+ <_?%s\b" % re.escape(function), line) is not None
            continue
        match = INSTRUCTION.match(line) if inside else None
        if match:
            body.append((int(match.group(1), 16), match.group(2), match.group(3)))
    return body


def innermost_loop(body):
    """The backward conditional jump that spans the fewest instructions."""
    best = None
    for index, (address, mnemonic, operands) in enumerate(body):
        target = BACKWARD_JUMP_TARGET.match(operands)
        if not mnemonic.startswith("j") or mnemonic == "jmp" or not target:
            continue
        start = int(target.group(1), 16)
        if start <= address:
            first = next(i for i, (a, _, _) in enumerate(body) if a >= start)
            if best is None or index - first < best[1] - best[0]:
                best = (first, index)
    return best


def split_operands(operands):
    """Operands at top-level commas: "%cl,(%r9,%rax,1)" is two, not four."""
    parts, depth, current = [], 0, ""
    for ch in operands.split("#")[0].split("<")[0].strip():
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    return parts + [current] if current else parts


def stores(instructions):
    """The instructions that write memory (AT&T syntax: the last operand)."""
    found = []
    for _, mnemonic, operands in instructions:
        parts = split_operands(operands)
        if mnemonic.startswith("stos") or (len(parts) > 1 and "(" in parts[-1]
                                           and not mnemonic.startswith(("cmp", "test"))):
            found.append((mnemonic, parts))
    return found


def main():
    objdump, path = sys.argv[1], sys.argv[2]
    function = sys.argv[3] if len(sys.argv) > 3 else "XorImages"
    body = disassemble(objdump, path, function)
    failures = []
    if not body:
        failures.append(f"no function {function} in {path}")
    vector = [f"{a:x}: {m} {o}" for a, m, o in body if VECTOR_REGISTER.search(o)]
    if vector:
        failures.append("vector registers used: " + "; ".join(vector))
    loop = innermost_loop(body) if body else None
    if body and loop is None:
        failures.append("no loop found")
    if loop:
        first, last = loop
        instructions = body[first:last + 1]
        written = stores(instructions)
        byte_stores = [s for s in written
                       if s[0] == "movb" or (s[0] == "mov" and re.fullmatch(BYTE_REGISTER, s[1][0]))]
        if len(written) != 1 or len(byte_stores) != 1:
            failures.append(f"the loop must store exactly one byte a step, it stores: {written}")
        start = body[first][0]
        end = body[last + 1][0] if last + 1 < len(body) else body[last][0] + 2
        if start // 64 != (end - 1) // 64:
            failures.append(f"the loop {start:#x}..{end:#x} straddles a 64-byte boundary")
        print(f"{function}: loop at {start:#x}..{end:#x}, {len(instructions)} instructions")
        for address, mnemonic, operands in instructions:
            print(f"  {address:x}: {mnemonic} {operands}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
