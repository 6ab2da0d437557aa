// The solve entry: chooses the road by the capability key.
#include <new>

#include "vo/engine/engine.hpp"
#include "vo/engine/engine_procedure.hpp"
#include "vo/expr/expr_precise.hpp"

namespace vo {

Answer solve(const Pack& pack, std::string_view key, const NamedInputs& inputs,
             const std::optional<std::string>& target) {
  try {
    // A procedure always answers for its primary output: the target stays here.
    if (find_capability(pack.procedures, key)) return run_procedure(pack, key, inputs);
    // The precise steps of one solve are taken once each.
    PreciseSession session;
    return solve_relation(pack, key, inputs, target);
  } catch (...) {
    return answer_new(Outcome::InternalError, std::string(kEngineDefectText));
  }
}

}  // namespace vo
