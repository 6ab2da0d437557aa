// Exact powers of rationals inside symbolic arithmetic. Every power is sized
// before it is computed: a result beyond SYM_POW_BITS_LIMIT bits is refused
// (the power stays unevaluated and the thread's overflow flag is raised), so a
// huge exponent never exhausts memory.
#include "vo/runtime/pysym.hpp"

#include <limits>

namespace vo {

namespace {

std::uint64_t bitlen(const mpz_class& z) {
    return z == 0 ? 0 : mpz_sizeinbase(z.get_mpz_t(), 2);
}

// Lower estimate of the bits of q^|n| (as for exact integer powers of values);
// the true size is at most twice this for any base other than 0 and ±1.
bool power_too_big(const mpq_class& q, std::uint64_t n) {
    std::uint64_t b = 0;
    std::uint64_t nb = bitlen(q.get_num());
    std::uint64_t db = bitlen(q.get_den());
    if (nb > 1) b += nb - 1;
    if (db > 1) b += db - 1;
    if (b == 0 || n == 0) return false;
    return b > SYM_POW_BITS_LIMIT / n;
}

// q^n exactly for a signed 64-bit n (q non-zero when n < 0); nothing when the
// result is too large to store.
std::optional<mpq_class> exact_pow(const mpq_class& q, std::int64_t n) {
    std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (power_too_big(q, m)) {
        sym_overflow_raise();
        return std::nullopt;
    }
    mpq_class b = n < 0 ? mpq_class(1 / q) : q;
    mpz_class num, den;
    // m fits in an unsigned long here unless the base is 0 or ±1 over ±1.
    if (abs(b.get_num()) == 1 && b.get_den() == 1) {
        bool neg = b.get_num() < 0 && (m & 1U) != 0;
        return mpq_class(neg ? -1 : 1);
    }
    if (b.get_num() == 0) return mpq_class(0);
    mpz_pow_ui(num.get_mpz_t(), b.get_num_mpz_t(), static_cast<unsigned long>(m));
    mpz_pow_ui(den.get_mpz_t(), b.get_den_mpz_t(), static_cast<unsigned long>(m));
    mpq_class r;
    mpq_set_num(r.get_mpq_t(), num.get_mpz_t());
    mpq_set_den(r.get_mpq_t(), den.get_mpz_t());
    return r;  // already in lowest terms: powers of coprime integers stay coprime
}

bool fits_i64(const mpz_class& z, std::int64_t& out) {
    if (!mpz_fits_slong_p(z.get_mpz_t())) return false;
    out = mpz_get_si(z.get_mpz_t());
    return true;
}

// The primes up to 99999, built once per thread. Trying only primes gives the
// same split as trying every integer: once every prime below d has had all
// its q-th powers removed, a composite d^q can no longer divide the rest.
const std::vector<unsigned long>& small_primes() {
    thread_local std::vector<unsigned long> primes = [] {
        constexpr unsigned long kMax = 99999;
        std::vector<bool> composite(kMax + 1, false);
        std::vector<unsigned long> out;
        for (unsigned long i = 2; i <= kMax; ++i) {
            if (composite[i]) continue;
            out.push_back(i);
            for (unsigned long j = i * i; j <= kMax; j += i) composite[j] = true;
        }
        return out;
    }();
    return primes;
}

}  // namespace

std::pair<mpz_class, mpz_class> perfect_power_split(const mpz_class& m, std::uint32_t q) {
    mpz_class root = 1, rest = m;
    if (q < 2) {
        if (q == 1) return {m, mpz_class(1)};
        return {mpz_class(1), m};
    }
    mpz_class dd, removed;
    for (unsigned long d : small_primes()) {
        dd = d;
        if (dd * dd > rest) break;
        // d^q > rest as soon as q * (bits(d) - 1) >= bits(rest): stop before forming it.
        std::uint64_t dbits = bitlen(dd);
        if (static_cast<std::uint64_t>(q) * (dbits - 1) >= bitlen(rest)) break;
        if (mpz_divisible_ui_p(rest.get_mpz_t(), d) == 0) continue;
        // Dividing by d^q while it divides leaves d^(v mod q) of the v factors d.
        const std::uint64_t v = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), dd.get_mpz_t());
        mpz_pow_ui(removed.get_mpz_t(), dd.get_mpz_t(), static_cast<unsigned long>(v % q));
        rest *= removed;
        mpz_pow_ui(removed.get_mpz_t(), dd.get_mpz_t(), static_cast<unsigned long>(v / q));
        root *= removed;
    }
    if (rest > 1) {
        mpz_class t;
        if (mpz_root(t.get_mpz_t(), rest.get_mpz_t(), q) != 0) {
            root *= t;
            rest = 1;
        }
    } else if (rest == 0) {
        root = 0;
        rest = 1;
    }
    return {root, rest};
}

std::optional<Expr> rational_pow(const mpq_class& b, const mpq_class& e) {
    if (e.get_den() == 1) {
        std::int64_t n;
        if (!fits_i64(e.get_num(), n)) return std::nullopt;
        if (b == 0) {
            if (n > 0) return Expr::integer(0);
            if (n < 0) return Expr::zoo();
            return Expr::integer(1);
        }
        auto r = exact_pow(b, n);
        if (!r) return std::nullopt;
        return Expr::number(std::move(*r));
    }

    if (b == 0) return e < 0 ? Expr::zoo() : Expr::integer(0);
    if (b < 0) return std::nullopt;
    if (e.get_den() >= mpz_class(4294967296UL)) return std::nullopt;
    const std::uint32_t q = static_cast<std::uint32_t>(e.get_den().get_ui());
    mpz_class nz, rz;
    mpz_fdiv_qr(nz.get_mpz_t(), rz.get_mpz_t(), e.get_num_mpz_t(), e.get_den_mpz_t());
    std::int64_t n;
    if (!fits_i64(nz, n)) return std::nullopt;
    const unsigned long r = rz.get_ui();  // 0 < r < q

    auto c = exact_pow(b, n);
    if (!c) return std::nullopt;
    auto [xn, sn] = perfect_power_split(b.get_num(), q);
    auto [xd, sd] = perfect_power_split(b.get_den(), q);
    // xn^q divides the numerator, so xn^r is no larger than it.
    mpz_class pn, pd;
    mpz_pow_ui(pn.get_mpz_t(), xn.get_mpz_t(), r);
    mpz_pow_ui(pd.get_mpz_t(), xd.get_mpz_t(), r);
    mpq_class factor(pn, pd);
    factor.canonicalize();
    mpq_class coef = *c * factor;

    mpq_class f{mpz_class(r), mpz_class(q)};
    f.canonicalize();
    std::vector<Expr> parts;
    if (sn != 1) parts.push_back(Expr::pow_node(Expr::number(mpq_class(sn)), Expr::number(f)));
    if (sd != 1) parts.push_back(Expr::pow_node(Expr::number(mpq_class(sd)), Expr::number(mpq_class(-f))));
    if (parts.empty()) return Expr::number(std::move(coef));
    if (parts.size() == 1) return with_coefficient(coef, std::move(parts[0]));
    return with_coefficient(coef, Expr::mul_node(std::move(parts)));
}

}  // namespace vo
