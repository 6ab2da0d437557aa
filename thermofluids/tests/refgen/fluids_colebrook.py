#!/usr/bin/python3
"""Writes tests/data/colebrook.txt: Darcy friction factors from the Colebrook
equation by python3-fluids (Debian package), called with tol=0, which solves
the equation with mpmath to the last bit of a float.

    /usr/bin/python3 fluids_colebrook.py > ../data/colebrook.txt
"""
import fluids
import mpmath
from fluids.friction import Colebrook

cases = [
    (4000.0, 0.0), (4000.0, 0.05), (4000.0, 1e-4),
    (1e4, 1e-3), (1e5, 2e-4), (1e5, 0.0), (2.5e5, 0.01), (1e6, 5e-5),
    (1e6, 0.05), (1e7, 1e-6), (1e7, 0.02), (1e8, 0.0), (1e8, 0.05), (1e8, 1e-5),
    (5e4, 0.003), (3e6, 0.0001),
]
print(f"# python3-fluids {fluids.__version__} Colebrook(Re, eD, tol=0) (mpmath {mpmath.__version__})")
for Re, eD in cases:
    print(f"colebrook {Re!r} {eD!r} {float(Colebrook(Re, eD, tol=0))!r}")
