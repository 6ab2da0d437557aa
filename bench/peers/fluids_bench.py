#!/usr/bin/python3
"""Times python3-fluids' Colebrook (default analytical solution) on the same
inputs as bench_thermofluids; prints one JSON object of nanoseconds per call."""
import json
import timeit

from fluids.friction import Colebrook

timer = timeit.Timer(lambda: Colebrook(1e5, 2e-4))
number, _ = timer.autorange()
best = min(timer.repeat(repeat=5, number=number)) / number
print(json.dumps({"colebrook_friction_factor": best * 1e9}))
