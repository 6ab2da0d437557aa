#!/usr/bin/python3
"""Writes tests/data/colebrook.txt: Darcy friction factors from the Colebrook
equation by python3-fluids (Debian package) with its default analytical
solution (Lambert W). Its tol=0 mode (an mpmath solve) drifts by up to 2.5e-11
relative in the fully rough range (Re 1e8, eD 0.05), so it is not used; the
default agrees with a 40-digit mpmath root of the equation to a few 1e-15.

    /usr/bin/python3 fluids_colebrook.py > ../data/colebrook.txt
"""
import fluids
from fluids.friction import Colebrook

cases = [
    (4000.0, 0.0), (4000.0, 0.05), (4000.0, 1e-4),
    (1e4, 1e-3), (1e5, 2e-4), (1e5, 0.0), (2.5e5, 0.01), (1e6, 5e-5),
    (1e6, 0.05), (1e7, 1e-6), (1e7, 0.02), (1e8, 0.0), (1e8, 0.05), (1e8, 1e-5),
    (5e4, 0.003), (3e6, 0.0001),
]
print(f"# python3-fluids {fluids.__version__} Colebrook(Re, eD), analytical solution")
for Re, eD in cases:
    print(f"colebrook {Re!r} {eD!r} {float(Colebrook(Re, eD))!r}")
