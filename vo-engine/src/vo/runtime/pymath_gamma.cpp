// Gamma and log-gamma of 64-bit floats by the Lanczos approximation with the
// 13-term coefficient set for g = 6.024680040776729583740234375.
#include <cmath>

#include "vo/runtime/pymath.hpp"

namespace vo {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884197;
constexpr double kLogPi = 1.144729885849400174143427351353058711647;
constexpr double kLanczosG = 6.024680040776729583740234375;
constexpr double kLanczosGMinusHalf = 5.524680040776729583740234375;

// Numerator coefficients of the Lanczos sum, constant term first.
constexpr double kLanczosNum[13] = {
    23531376880.41075968857200767445163675473, 42919803642.64909876895789904700198885093,
    35711959237.35566804944018545154716670596, 17921034426.03720969991975575445893111267,
    6039542586.35202800506429164430729792107,  1439720407.311721673663223072794912393972,
    248874557.8620541565114603864132294232163, 31426415.58540019438061423162831820536287,
    2876370.628935372441225409051620849613599, 186056.2653952234950402949897160456992822,
    8071.672002365816210638002902272250613822, 210.8242777515793458725097339207133627117,
    2.506628274631000270164908177133837338626,
};

// Denominator: a(a+1)...(a+11) expanded, constant term first.
constexpr double kLanczosDen[13] = {
    0.0,       39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0,   32670.0,     1925.0,      66.0,        1.0,
};

// 0! to 22!, all exact as 64-bit floats.
constexpr double kFactorials[23] = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
};

// The rational Lanczos sum at a > 0: Horner in a for small a, in 1/a
// (dividing by a at each step) for larger a, where the powers would overflow.
double lanczos_sum(double a) {
  // Both loops give num/den. The second computes both divided by a^12, which cancels in the
  // quotient but keeps the values in range for large a.
  double num = 0.0, den = 0.0;
  if (a < 5.0) {
    for (int i = 12; i >= 0; --i) {
      num = num * a + kLanczosNum[i];
      den = den * a + kLanczosDen[i];
    }
  } else {
    for (int i = 0; i < 13; ++i) {
      num = num / a + kLanczosNum[i];
      den = den / a + kLanczosDen[i];
    }
  }
  return num / den;
}

}  // namespace

double math_sinpi(double x) {
  // y = |x| mod 2 lies in [0, 2), and n = round(2y), in 0..4, picks the nearest quarter period, so
  // each sin or cos argument stays within pi/4. For x = 0.5, n = 1 gives cos(0) = 1; for x = 3, y
  // = 1 and n = 2 give sin(0) = 0.
  double y = std::fmod(std::fabs(x), 2.0);
  int n = static_cast<int>(std::round(2.0 * y));
  double r = 0.0;
  switch (n) {
    case 0:
      r = std::sin(kPi * y);
      break;
    case 1:
      r = std::cos(kPi * (y - 0.5));
      break;
    case 2:
      r = std::sin(kPi * (1.0 - y));
      break;
    case 3:
      r = -std::cos(kPi * (y - 1.5));
      break;
    case 4:
      r = std::sin(kPi * (y - 2.0));
      break;
    default:
      r = 0.0;
      break;
  }
  // sin(pi x) is odd, so the sign of x is restored at the end.
  return std::copysign(1.0, x) * r;
}

MathOutcome math_gamma(double x) {
  if (!std::isfinite(x)) {
    // NaN and +inf pass through; -inf is outside the domain.
    if (std::isnan(x) || x > 0.0) return {MathStatus::Ok, x};
    return {MathStatus::Domain, 0.0};
  }
  if (x == 0.0) return {MathStatus::Domain, 0.0};
  // Negative integers are poles, and 1 through 23 read (x-1)! from the table, e.g. gamma(5) =
  // kFactorials[4] = 24.
  if (x == std::floor(x)) {
    if (x < 0.0) return {MathStatus::Domain, 0.0};
    if (x <= 23.0) return {MathStatus::Ok, kFactorials[static_cast<int>(x) - 1]};
  }
  double a = std::fabs(x);
  // Near zero, gamma(x) is about 1/x; an infinite 1/x is reported as overflow.
  if (a < 1e-20) {
    double r = 1.0 / x;
    if (std::isinf(r)) return {MathStatus::Overflow, 0.0};
    return {MathStatus::Ok, r};
  }
  // Above 200 a positive x overflows, while a negative one gives a zero whose sign comes from
  // sinpi.
  if (a > 200.0) {
    if (x < 0.0) return {MathStatus::Ok, 0.0 / math_sinpi(x)};
    return {MathStatus::Overflow, 0.0};
  }
  double y = a + kLanczosGMinusHalf;
  double z;
  // y = a + g - 1/2 is rounded. z recovers that rounding error by subtracting the larger term
  // first, then is scaled by g/y for the first-order correction r += z * r.
  if (a > kLanczosGMinusHalf) {
    double q = y - a;
    z = q - kLanczosGMinusHalf;
  } else {
    double q = y - kLanczosGMinusHalf;
    z = q - a;
  }
  z = z * kLanczosG / y;
  double r;
  if (x < 0.0) {
    // Reflection for negative x: gamma(-a) = -pi / (a sin(pi a) gamma(a)), with gamma(a) built
    // from the Lanczos sum, exp(y) and y^(a-1/2).
    r = -kPi / math_sinpi(a) / a * std::exp(y) / lanczos_sum(a);
    r -= z * r;
    // For a of 140 or more, y^(a-1/2) is applied as two equal halves so that no intermediate power
    // goes out of range.
    if (a < 140.0) {
      r /= std::pow(y, a - 0.5);
    } else {
      double s = std::pow(y, a / 2.0 - 0.25);
      r /= s;
      r /= s;
    }
  } else {
    r = lanczos_sum(a) / std::exp(y);
    r += z * r;
    if (a < 140.0) {
      r *= std::pow(y, a - 0.5);
    } else {
      double s = std::pow(y, a / 2.0 - 0.25);
      r *= s;
      r *= s;
    }
  }
  if (std::isinf(r)) return {MathStatus::Overflow, 0.0};
  return {MathStatus::Ok, r};
}

MathOutcome math_lgamma(double x) {
  if (!std::isfinite(x)) {
    if (std::isnan(x)) return {MathStatus::Ok, x};
    // Both infinities give +infinity.
    return {MathStatus::Ok, HUGE_VAL};
  }
  // 1 and 2 have a log-gamma of 0, while zero and the negative integers are poles.
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) return {MathStatus::Domain, 0.0};
    return {MathStatus::Ok, 0.0};
  }
  double a = std::fabs(x);
  if (a < 1e-20) return {MathStatus::Ok, -std::log(a)};
  double r = std::log(lanczos_sum(a)) - kLanczosG;
  r += (a - 0.5) * (std::log(a + kLanczosG - 0.5) - 1.0);
  // Reflection for negative x: log|gamma(x)| = log pi - log|sin(pi a)| - log a - log gamma(a).
  if (x < 0.0) r = kLogPi - std::log(std::fabs(math_sinpi(a))) - std::log(a) - r;
  if (std::isinf(r)) return {MathStatus::Overflow, 0.0};
  return {MathStatus::Ok, r};
}

}  // namespace vo
