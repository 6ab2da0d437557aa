#!/usr/bin/python3
"""Writes tests/data/extremes.txt: procedure inputs far from the worked
examples (dry bulbs above the boiling point, very dry air, vanishing heat
transfer coefficients and friction factors, air-fuel ratios far from the
stoichiometric one, one stream's rate 75,000 times the other's), evaluated
with mpmath at 50 significant digits on the exact values of the float inputs.
The psychrometric rows solve the same equations (the Hyland-Wexler
saturation pressure, the psychrometric equation) by bisection in mpmath; the
other rows take their formulas from reference_formulas.py.

    /usr/bin/python3 mpmath_extremes.py > ../data/extremes.txt
"""
import mpmath
from mpmath import mp, mpf, log, exp

from reference_formulas import gnielinski, fin, entu, stoichiometric_afr

mp.dps = 50
R = lambda text: mpf(text)  # decimal constants of the correlations, exact


def out(*values):
    print(" ".join(v if isinstance(v, str) else repr(float(v)) for v in values))


def p_ws(T):
    T = mpf(T)
    if T - R("273.15") <= R("0.01"):
        s = (-R("5674.5359") / T + R("6.3925247") - R("0.009677843") * T + R("6.2215701e-07") * T ** 2
             + R("2.0747825e-09") * T ** 3 - R("9.484024e-13") * T ** 4 + R("4.1635019") * log(T))
    else:
        s = (-R("5800.2206") / T + R("1.3914993") - R("0.048640239") * T + R("4.1764768e-05") * T ** 2
             - R("1.4452093e-08") * T ** 3 + R("6.5459673") * log(T))
    return exp(s)


def humidity(T, RH, P):
    pv = mpf(RH) * p_ws(T)
    return R("0.621945") * pv / (mpf(P) - pv), pv


def psychro_w(T, Twb, P):
    t, ts = mpf(T) - R("273.15"), mpf(Twb) - R("273.15")
    ps = p_ws(Twb)
    Ws = R("0.621945") * ps / (mpf(P) - ps)
    if ts >= 0:
        return ((2501 - R("2.326") * ts) * Ws - R("1.006") * (t - ts)) / ((2501 + R("1.86") * t) - R("4.186") * ts)
    return ((2830 - R("0.24") * ts) * Ws - R("1.006") * (t - ts)) / ((2830 + R("1.86") * t) - R("2.1") * ts)


def root(f, lo, hi):
    """The sign change of f on [lo, hi], f(lo) < 0 < f(hi), to 50 digits."""
    for _ in range(300):
        mid = (lo + hi) / 2
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
    return lo


def wet_bulb(T, RH, P):
    W, pv = humidity(T, RH, P)
    T_dew = root(lambda x: p_ws(x) - pv, R("173.15"), mpf(T))
    # The wet bulb lies below the boiling point at P, where W_s has its pole.
    top = mpf(T) if p_ws(T) < P else root(lambda x: p_ws(x) - P, T_dew, mpf(T)) * (1 - mpf(10) ** -40)
    return root(lambda x: psychro_w(T, x, P) - W, T_dew, top), W


print(f"# mpmath {mpmath.__version__} at 50 digits: procedures at inputs far from their worked examples")
# Temperatures given in °C become kelvin as the engine converts them: c + 273.15 in floating point.
for T, RH, P in [(120 + 273.15, 0.05, 101325.0), (101 + 273.15, 0.1, 101325.0), (3.13 + 273.15, 0.006332, 6.08e6),
                 (414.4, 0.05, 101325.0), (95 + 273.15, 0.1, 50000.0), (298.15, 3.8e-6, 101325.0),
                 # hot air well above the boiling point at P (dryers and ovens)
                 (414.45, 0.05, 101325.0), (150 + 273.15, 0.03, 101325.0), (180 + 273.15, 0.005, 101325.0),
                 (200 + 273.15, 0.01, 101325.0), (130 + 273.15, 0.2, 101325.0), (200 + 273.15, 0.3, 500000.0),
                 (160 + 273.15, 0.02, 20000.0)]:
    out("wet_bulb", T, RH, P, *wet_bulb(T, RH, P))
for T, RH, P in [(303.15, 1e-13, 101325.0), (303.15, 1e-300, 101325.0), (173.15, 1e-12, 1e9)]:
    out("humidity", T, RH, P, *humidity(T, RH, P))
for h, k, D, L in [(1e-101, 200.0, 0.005, 0.05), (5e-324, 200.0, 0.005, 0.05), (4.4e307, 200.0, 0.005, 0.05)]:
    out("fin", h, k, D, L, *fin(h, k, D, L))
for fuel, afr in [("methane", 0.0005), ("propane", 0.0005), ("hydrogen", 2e-6), ("methane", 1e300)]:
    afr_s = stoichiometric_afr(fuel)
    out("equivalence", fuel, afr, afr_s / mpf(afr), afr_s, mpf(afr) / afr_s - 1)
for Re, Pr, f in [(10000.0, 5.0, 1e-11), (10000.0, 5.0, 1e-300)]:
    out("gnielinski", Re, Pr, f, gnielinski(Re, Pr, f))
# Rating rows carry their arrangement. Vanishing NTU, where 1 - exp(-x) keeps
# none of its digits in floating point; a hot stream that cools from 3e307 K
# to about 1e153 K, where Th_in - Q/C_hot cancels: 400 digits there.
for case in [(51.7872, 3.89873e6, 339910.0, 3.40315 + 273.15, -2.04415 + 273.15, "counterflow"),
             (10.0, 20.0, 1e-11, 400.0, 300.0, "counterflow"), (10.0, 20.0, 3e-15, 400.0, 300.0, "parallel"),
             (2000.0, 4000.0, 2000 * 1.1e-16, 423.15, 303.15, "counterflow"),
             (3000.0, 3000.0 * (1 + 1e-10), 3e-8, 423.15, 303.15, "counterflow"),
             (1e-150, 30543.0, 515.76, 3e307, 457.24, "parallel"), (1e-150, 30543.0, 515.76, 3e307, 457.24, "counterflow"),
             (2000.0, 4000.0, 3000.0, 1e6, 1.0, "counterflow")]:
    with mp.workdps(400):
        values = entu(*case)
    out("entu", *case, *values)
