"""Textbook formulas of the thermofluids references, evaluated with mpmath
at 50 significant digits: psychrometrics by the ASHRAE (Hyland-Wexler)
saturation pressure, the Colebrook equation, the convection correlations,
the effectiveness-NTU and log-mean temperature difference relations, the pin
fin and the stoichiometric air-fuel ratio of a hydrocarbon fuel."""
import mpmath
from mpmath import mp, mpf, sqrt, exp, log, tanh

mp.dps = 50  # before the constants below are made
M = mpf
R = lambda text: mpf(text)  # decimal constants of the correlations, exact
g = M("9.80665")
SIGMA = M("5.670374419e-8")
R_GAS = M("8.314462618")
WIEN_B = M("0.002897771955185172")

C = lambda t: M(t) + M("273.15")  # °C to K


def p_ws(T):
    """ASHRAE (Hyland-Wexler) saturation pressure over liquid water, Pa."""
    T = M(T)
    return exp(M("-5.8002206e3") / T + M("1.3914993") + M("-4.8640239e-2") * T + M("4.1764768e-5") * T**2
               + M("-1.4452093e-8") * T**3 + M("6.5459673") * log(T))


def humidity_ratio(T, RH, P):
    pv = M(RH) * p_ws(T)
    return M("0.621945") * pv / (M(P) - pv)


def dew_point(T, RH):
    pv = M(RH) * p_ws(T)
    return mpmath.findroot(lambda x: p_ws(x) - pv, M(T) - 5)


def wet_bulb(T, RH, P):
    """ASHRAE psychrometric equation (liquid water) solved for the wet bulb."""
    W = humidity_ratio(T, RH, P)
    t = M(T) - M("273.15")

    def w_of(twb):
        ws = humidity_ratio(twb + M("273.15"), 1, P)
        return ((2501 - M("2.326") * twb) * ws - M("1.006") * (t - twb)) / (2501 + M("1.86") * t - M("4.186") * twb)
    return mpmath.findroot(lambda x: w_of(x) - W, t - 5) + M("273.15")


def colebrook(Re, eD):
    Re, eD = M(Re), M(eD)
    x = mpmath.findroot(lambda x: x + 2 * log(eD / M("3.7") + M("2.51") * x / Re, 10), 8)
    return 1 / x**2


def gnielinski(Re, Pr, f):
    Re, Pr, f = mpf(Re), mpf(Pr), mpf(f)
    return (f / 8) * (Re - 1000) * Pr / (1 + R("12.7") * sqrt(f / 8) * (Pr ** (mpf(2) / 3) - 1))


def churchill_chu(Ra, Pr):
    Ra, Pr = mpf(Ra), mpf(Pr)
    return (R("0.825") + R("0.387") * Ra ** (mpf(1) / 6) / (1 + (R("0.492") / Pr) ** (mpf(9) / 16)) ** (mpf(8) / 27)) ** 2


def churchill_bernstein(Re, Pr):
    Re, Pr = mpf(Re), mpf(Pr)
    return R("0.3") + R("0.62") * sqrt(Re) * Pr ** (mpf(1) / 3) / (1 + (R("0.4") / Pr) ** (mpf(2) / 3)) ** (mpf(1) / 4) \
        * (1 + (Re / 282000) ** (mpf(5) / 8)) ** (mpf(4) / 5)


def effectiveness(ntu, cr, arrangement):
    if arrangement == "counterflow":
        if cr == 1:
            return ntu / (1 + ntu)
        return (1 - exp(-ntu * (1 - cr))) / (1 - cr * exp(-ntu * (1 - cr)))
    return (1 - exp(-ntu * (1 + cr))) / (1 + cr)


def entu(C_hot, C_cold, UA, Th_in, Tc_in, arrangement):
    """Q, Th_out, Tc_out, effectiveness and NTU of the effectiveness-NTU rating."""
    C_hot, C_cold, UA, Th_in, Tc_in = map(mpf, (C_hot, C_cold, UA, Th_in, Tc_in))
    cmin, cmax = min(C_hot, C_cold), max(C_hot, C_cold)
    ntu = UA / cmin
    eps = effectiveness(ntu, cmin / cmax, arrangement)
    Q = eps * cmin * (Th_in - Tc_in)
    return Q, Th_in - Q / C_hot, Tc_in + Q / C_cold, eps, ntu


def lmtd(Th_in, Th_out, Tc_in, Tc_out, arrangement):
    """Log-mean temperature difference and the two end differences."""
    Th_in, Th_out, Tc_in, Tc_out = map(mpf, (Th_in, Th_out, Tc_in, Tc_out))
    if arrangement == "counterflow":
        d1, d2 = Th_in - Tc_out, Th_out - Tc_in
    else:
        d1, d2 = Th_in - Tc_in, Th_out - Tc_out
    mean = d1 if d1 == d2 else (d1 - d2) / log(d1 / d2)
    return mean, d1, d2


def fin(h, k, D, L):
    """Efficiency and m L of a pin fin with an insulated tip."""
    h, k, D, L = map(mpf, (h, k, D, L))
    mL = sqrt(4 * h / (k * D)) * L
    return tanh(mL) / mL, mL


# Complete combustion of CxHy in air taken as O2 + 3.76 N2, standard atomic
# weights; the air that carries one mole of O2 weighs 2 O + 3.76 * 2 N.
FUELS = {"methane": (1, 4), "ethane": (2, 6), "propane": (3, 8), "ethylene": (2, 4), "acetylene": (2, 2),
         "hydrogen": (0, 2)}


def stoichiometric_afr(fuel):
    x, y = FUELS[fuel]
    air_per_o2 = 2 * M("15.999") + M("3.76") * 2 * M("14.007")
    return (x + M(y) / 4) * air_per_o2 / (x * M("12.011") + y * M("1.008"))


# Flat-plate laminar Nusselt numbers, Dittus-Boelter and the normal shock.
def plate_avg(ReL, Pr):
    return M("0.664") * sqrt(M(ReL)) * M(Pr) ** (M(1) / 3)


def plate_local(Rex, Pr):
    return M("0.332") * sqrt(M(Rex)) * M(Pr) ** (M(1) / 3)


def db_heating(Re, Pr):
    return M("0.023") * M(Re) ** (M(4) / 5) * M(Pr) ** (M(2) / 5)


def db_cooling(Re, Pr):
    return M("0.023") * M(Re) ** (M(4) / 5) * M(Pr) ** (M(3) / 10)


def shock_mach(M1):
    M1 = M(M1)
    return sqrt((M1**2 + 5) / (7 * M1**2 - 1))


# The symbols of every capability of the installed pack, by key.
def pack_symbols():
    import json, os
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "thermofluids.pack.json")) as f:
        pack = json.load(f)
    symbols = {r["key"]: set(r["symbols"]) for r in pack["relations"]}
    symbols.update({p["key"]: {i["symbol"] for i in p["inputs"]} for p in pack["procedures"]})
    return symbols


# A reference value as the question files write it.
def value_text(value):
    return mpmath.nstr(value, 17, min_fixed=-5, max_fixed=15)


# Prints a question file: one entry per (question, capabilities, bindings,
# value) of `questions`, after checking that every listed capability is the
# model's and every bound symbol an input of one of them.
def print_question_file(questions):
    import json
    symbols = pack_symbols()
    entries = []
    for question, capabilities, bindings, value, *extra in questions:
        known = set().union(*(symbols[k] for k in capabilities))
        assert set(bindings) <= known, (question, set(bindings) - known)
        entry = {"question": question, "capabilities": capabilities, "bindings": bindings}
        if value is not None:
            entry["value"] = value_text(value)
        # (An optional fifth member holds more of the entry: "must_solve".)
        for more in extra:
            entry.update(more)
        entries.append(entry)
    print(json.dumps(entries, ensure_ascii=False, indent=1))
