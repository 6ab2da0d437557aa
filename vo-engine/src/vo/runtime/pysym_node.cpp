// Expression nodes: storage, reference counting, structural order and equality,
// and the walks over free symbols.
#include "vo/runtime/pysym.hpp"

#include <unordered_set>

namespace vo {

// refs starts at 1, owned by the handle that Expr::make returns. depth and size are cached by
// finish. Only the fields that fit the kind carry meaning.
struct ExprNode {
    std::uint32_t refs = 1;
    ExprKind kind = ExprKind::Num;
    ExprFunc func = ExprFunc::Sin;
    std::uint32_t depth = 1;
    std::uint64_t size = 1;
    mpq_class num;
    std::string name;
    std::vector<Expr> args;

    // Frees a node whose count reached zero, and every child that this
    // leaves unreferenced, without recursion (deep trees must not exhaust
    // the stack when they are dropped).
    static void release(ExprNode* n) {
        // Only a node whose count drops to zero is freed. Each child's handle is set to null
        // before the parent is deleted, so destroying the args vector releases nothing twice, and
        // children reach zero through the explicit list instead of through destructors.
        if (n == nullptr || --n->refs != 0) return;
        std::vector<ExprNode*> pending{n};
        while (!pending.empty()) {
            ExprNode* cur = pending.back();
            pending.pop_back();
            for (Expr& c : cur->args) {
                ExprNode* cn = c.node_;
                c.node_ = nullptr;
                if (cn != nullptr && --cn->refs == 0) pending.push_back(cn);
            }
            delete cur;
        }
    }

    // Must run after args is filled. depth is one more than the deepest child, and size is 1 plus
    // the children's sizes, capped at UINT64_MAX. For x+y this gives depth 2 and size 3.
    static void finish(ExprNode* n) {
        std::uint32_t d = 0;
        std::uint64_t s = 1;
        for (const Expr& c : n->args) {
            if (c.depth() > d) d = c.depth();
            std::uint64_t cs = c.size();
            s = (s > UINT64_MAX - cs) ? UINT64_MAX : s + cs;
        }
        n->depth = d + 1;
        n->size = s;
    }
};

// A default node is a Num whose num is 0, since mpq_class starts at 0.
Expr::Expr() : node_(new ExprNode) {}
Expr::Expr(const Expr& o) noexcept : node_(o.node_) {
    if (node_) ++node_->refs;
}
Expr& Expr::operator=(const Expr& o) noexcept {
    // The source's count is raised before the old node is released, so assigning a handle to
    // itself never frees the node it is about to keep.
    if (o.node_) ++o.node_->refs;
    ExprNode::release(node_);
    node_ = o.node_;
    return *this;
}
Expr& Expr::operator=(Expr&& o) noexcept {
    if (this != &o) {
        // The moved-from handle is left null. Every accessor dereferences node_, so such a handle
        // may only be destroyed or assigned to.
        ExprNode::release(node_);
        node_ = o.node_;
        o.node_ = nullptr;
    }
    return *this;
}
Expr::~Expr() { ExprNode::release(node_); }

// The accessors do not check the kind; reading num() on a Symbol returns the unused default field.
ExprKind Expr::kind() const { return node_->kind; }
const mpq_class& Expr::num() const { return node_->num; }
const std::string& Expr::name() const { return node_->name; }
const std::vector<Expr>& Expr::args() const { return node_->args; }
ExprFunc Expr::func() const { return node_->func; }
std::uint32_t Expr::depth() const { return node_->depth; }
std::uint64_t Expr::size() const { return node_->size; }

// The node starts with refs = 1 and goes to the private constructor, which takes that count
// without adding another.
Expr Expr::make(ExprKind k) {
    auto* n = new ExprNode;
    n->kind = k;
    return Expr(n);
}
Expr Expr::number(mpq_class q) {
    Expr r = make(ExprKind::Num);
    r.node_->num = std::move(q);
    return r;
}
Expr Expr::integer(long n) { return number(mpq_class(n)); }
Expr Expr::pi() { return make(ExprKind::Pi); }
Expr Expr::e() { return make(ExprKind::E); }
Expr Expr::zoo() { return make(ExprKind::Zoo); }
Expr Expr::nan() { return make(ExprKind::Nan); }
Expr Expr::symbol(std::string name) {
    Expr r = make(ExprKind::Symbol);
    r.node_->name = std::move(name);
    return r;
}
Expr Expr::add_node(std::vector<Expr> terms) {
    Expr r = make(ExprKind::Add);
    r.node_->args = std::move(terms);
    ExprNode::finish(r.node_);
    return r;
}
Expr Expr::mul_node(std::vector<Expr> factors) {
    Expr r = make(ExprKind::Mul);
    r.node_->args = std::move(factors);
    ExprNode::finish(r.node_);
    return r;
}
Expr Expr::pow_node(Expr base, Expr exponent) {
    Expr r = make(ExprKind::Pow);
    r.node_->args.reserve(2);
    r.node_->args.push_back(std::move(base));
    r.node_->args.push_back(std::move(exponent));
    ExprNode::finish(r.node_);
    return r;
}
Expr Expr::func_node(ExprFunc f, Expr argument) {
    Expr r = make(ExprKind::Func);
    r.node_->func = f;
    r.node_->args.push_back(std::move(argument));
    ExprNode::finish(r.node_);
    return r;
}

// Recursion here is bounded by the depth of the shallower tree; the value
// operators refuse expressions deeper than EXPR_DEPTH_LIMIT.
std::strong_ordering expr_cmp(const Expr& a, const Expr& b) {
    // Kinds are ordered by their enum value. Pi, E, Zoo and Nan are equal within their own kind.
    // Sums and products are compared item by item and then by length, so Add(1, x) sorts before
    // Add(1, x, y).
    if (a.same(b)) return std::strong_ordering::equal;
    if (a.kind() != b.kind())
        return static_cast<int>(a.kind()) <=> static_cast<int>(b.kind());
    switch (a.kind()) {
        case ExprKind::Num: {
            // The rational cmp returns the sign of a - b, which is mapped to an ordering.
            int c = cmp(a.num(), b.num());
            return c <=> 0;
        }
        case ExprKind::Pi:
        case ExprKind::E:
        case ExprKind::Zoo:
        case ExprKind::Nan:
            return std::strong_ordering::equal;
        case ExprKind::Symbol: {
            int c = a.name().compare(b.name());
            return c <=> 0;
        }
        case ExprKind::Add:
        case ExprKind::Mul: {
            const auto& x = a.args();
            const auto& y = b.args();
            std::size_t n = std::min(x.size(), y.size());
            for (std::size_t i = 0; i < n; ++i) {
                auto c = expr_cmp(x[i], y[i]);
                if (c != 0) return c;
            }
            return x.size() <=> y.size();
        }
        case ExprKind::Pow: {
            auto c = expr_cmp(a.base(), b.base());
            if (c != 0) return c;
            return expr_cmp(a.exponent(), b.exponent());
        }
        case ExprKind::Func: {
            // Functions are ordered by their ExprFunc value first and then by their argument.
            if (a.func() != b.func())
                return static_cast<int>(a.func()) <=> static_cast<int>(b.func());
            return expr_cmp(a.arg(), b.arg());
        }
    }
    return std::strong_ordering::equal;
}

// Gives the same answer as expr_cmp(a, b) == 0 but stops at the first difference, without
// computing an order.
bool expr_eq(const Expr& a, const Expr& b) {
    if (a.same(b)) return true;
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case ExprKind::Num: return a.num() == b.num();
        case ExprKind::Symbol: return a.name() == b.name();
        case ExprKind::Func:
            if (a.func() != b.func()) return false;
            [[fallthrough]];
        case ExprKind::Add:
        case ExprKind::Mul:
        case ExprKind::Pow: {
            const auto& x = a.args();
            const auto& y = b.args();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!expr_eq(x[i], y[i])) return false;
            return true;
        }
        default: return true;
    }
}

// Depth-first, children in order, without recursion.
template <class Visit>
static void walk_symbols(const Expr& e, Visit&& visit) {
    // A Num has no children and is skipped directly. Pi, E, Zoo and Nan have empty args. Children
    // are pushed in reverse so they are popped in left-to-right order, and visit stops the walk by
    // returning false.
    std::vector<const Expr*> stack{&e};
    while (!stack.empty()) {
        const Expr* cur = stack.back();
        stack.pop_back();
        if (cur->is(ExprKind::Symbol)) {
            if (!visit(cur->name())) return;
            continue;
        }
        if (cur->is(ExprKind::Num)) continue;
        const auto& a = cur->args();
        for (std::size_t i = a.size(); i-- > 0;) stack.push_back(&a[i]);
    }
}

// Names are kept in the order they are first met, and each name appears once.
std::vector<std::string> free_symbols(const Expr& e) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    walk_symbols(e, [&](const std::string& n) {
        if (seen.insert(n).second) out.push_back(n);
        return true;
    });
    return out;
}

// The walk stops at the first symbol it finds, whatever its name.
bool expr_is_constant(const Expr& e) {
    bool found = false;
    walk_symbols(e, [&](const std::string&) {
        found = true;
        return false;
    });
    return !found;
}

// The walk stops as soon as the name is found.
bool expr_has_symbol(const Expr& e, const std::string& name) {
    bool found = false;
    walk_symbols(e, [&](const std::string& n) {
        if (n == name) found = true;
        return !found;
    });
    return found;
}

// The flag is thread_local, so each thread sees only its own overflow, matching expressions that
// belong to the thread that made them.
static thread_local bool t_sym_overflow = false;
void sym_overflow_clear() { t_sym_overflow = false; }
bool sym_overflow_raised() { return t_sym_overflow; }
void sym_overflow_raise() { t_sym_overflow = true; }

}  // namespace vo
