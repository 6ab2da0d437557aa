#!/usr/bin/python3
"""Writes tests/data/formulas.txt: the published convection correlations,
effectiveness-NTU relations, log-mean temperature difference and pin-fin
efficiency evaluated with mpmath at 50 significant digits, on the exact
values of the float inputs, with exact fractional exponents.

    /usr/bin/python3 mpmath_formulas.py > ../data/formulas.txt
"""
import mpmath
from mpmath import mp

from reference_formulas import gnielinski, churchill_chu, churchill_bernstein, entu, lmtd, fin

mp.dps = 50


def out(*values):
    print(" ".join(v if isinstance(v, str) else repr(float(v)) for v in values))


print(f"# mpmath {mpmath.__version__} at 50 digits: published correlations and heat-exchanger and fin formulas")
for Re, Pr, f in [(50000.0, 5.0, 0.021), (3000.0, 0.5, 0.04), (5e6, 2000.0, 0.0085), (1e4, 0.7, 0.0309),
                  (2e5, 7.0, 0.0156), (3000.0, 2000.0, 0.1999), (1e6, 1.0, 0.0116)]:
    out("gnielinski", Re, Pr, f, gnielinski(Re, Pr, f))
for Ra, Pr in [(1e9, 0.71), (1e13, 0.71), (1e-3, 7.0), (1.0, 1000.0), (1e5, 0.02), (3.5e11, 5.0)]:
    out("churchill_chu", Ra, Pr, churchill_chu(Ra, Pr))
for Re, Pr in [(10000.0, 0.7), (1.0, 0.2), (0.5, 0.7), (282000.0, 0.7), (1e7, 7.0), (150.0, 100.0)]:
    out("churchill_bernstein", Re, Pr, churchill_bernstein(Re, Pr))
for case in [(2000.0, 4000.0, 3000.0, 423.15, 303.15, "counterflow"),
             (2000.0, 4000.0, 3000.0, 423.15, 303.15, "parallel"),
             (3000.0, 3000.0, 3000.0, 423.15, 303.15, "counterflow"),
             (3000.0, 3000.0, 3000.0, 423.15, 303.15, "parallel"),
             (5000.0, 1000.0, 800.0, 373.15, 288.15, "counterflow"),
             (5000.0, 1000.0, 20000.0, 373.15, 288.15, "parallel"),
             (1.0, 1e6, 0.5, 500.0, 300.0, "counterflow")]:
    out("entu", *case[:5], case[5], *entu(*case))
for case in [(423.15, 363.15, 303.15, 343.15, "counterflow"),
             (423.15, 363.15, 303.15, 343.15, "parallel"),
             (400.0, 350.0, 300.0, 350.0, "counterflow"),
             (373.15, 373.15, 293.15, 303.15, "counterflow"),
             (500.0, 320.0, 300.0, 310.0, "parallel"),
             (350.0, 310.0, 290.0, 345.0, "counterflow")]:
    out("lmtd", *case[:4], case[4], *lmtd(*case))
for case in [(50.0, 200.0, 0.005, 0.05), (10.0, 400.0, 0.01, 0.001), (500.0, 15.0, 0.002, 0.1),
             (25.0, 237.0, 0.003, 0.02), (1e4, 0.1, 1e-3, 1.0)]:
    out("fin", *case, *fin(*case))
