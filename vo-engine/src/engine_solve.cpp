// The solve entry: chooses the road by the capability key.
#include <new>

#include "engine.hpp"

namespace vo {

Answer solve(const Pack& pack, std::string_view key, const NamedInputs& inputs,
             const std::optional<std::string>& target) {
  try {
    if (find_capability(pack.procedures, key)) {
      // Procedures are computed by the procedure runner, which this build
      // does not have yet: answering for one is a defect of the engine.
      return answer_new(kInternalError, std::string(kEngineDefectText));
    }
    return solve_relation(pack, key, inputs, target);
  } catch (...) {
    return answer_new(kInternalError, std::string(kEngineDefectText));
  }
}

}  // namespace vo
