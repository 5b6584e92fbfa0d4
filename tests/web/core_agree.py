#!/usr/bin/env python3
"""The core built natively and as WebAssembly (under node) must give the same results, bit for
bit, on a seeded set of inputs: the result texts, the pin colours, the wiring's drawing and the
doubles of the frequency and the transmit and receive values.
   core_agree.py NATIVE WASM_JS COUNT [SEED]"""
import subprocess
import sys


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()


def main():
    native, wasm, count = sys.argv[1], sys.argv[2], sys.argv[3]
    seed = sys.argv[4] if len(sys.argv) > 4 else "20261216"
    a = run([native, seed, count])
    b = run(["node", wasm, seed, count])
    if not a or a != b:
        block = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        first = block * 1000
        full_a = run([native, seed, str(first + 1000), "full"])
        full_b = run(["node", wasm, seed, str(first + 1000), "full"])
        diff = [(x, y) for x, y in zip(full_a, full_b) if x != y][:3]
        print(f"core_agree: native and WebAssembly differ in block {block} (inputs {first}..):")
        for x, y in diff:
            print(f"  native: {x}\n  wasm:   {y}")
        return 1
    print(f"core_agree: {count} inputs (seed {seed}), native and WebAssembly identical")
    return 0


if __name__ == "__main__":
    sys.exit(main())
