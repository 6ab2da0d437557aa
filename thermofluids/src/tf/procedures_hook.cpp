// The native-procedure hook: dispatch by exact key, input fetching in
// declared order, and the outcome building shared by all 13 procedures.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "vo/engine/native_input.hpp"
#include "tf/procedures.hpp"

namespace tf {

namespace {

using Args = std::span<PyValue>;
using Body = PyResult<PyValue> (*)(Args args);

// One procedure: its key, its inputs in fetch order, body and re-check, and
// for the cheap psychrometric procedures the same computation on doubles,
// taken when every input is a number (it skips the runtime values, the
// result and inputs dictionaries and the re-check's lookups, which would
// otherwise cost more than the arithmetic).
struct Entry {
  std::string_view key;
  std::array<std::string_view, 6> inputs;
  std::size_t input_count;
  Body body;
  ReCheck check;
  FloatsRun floats;
  // The refusal of inputs the method cannot compute: the body divides by
  // zero or overflows, or its result cannot pass the re-check.
  std::string_view refusal;
};

PyResult<PyValue> saturation_body(Args a) {
  PyResult<PyValue> p = p_ws(a[0]);
  if (!p) return p;
  vo::PyPairs pairs;
  pairs.emplace_back(vo::str_new("p_sat"), std::move(*p));
  return vo::dict_new(std::move(pairs));
}

// The dispatch table; bodies receive the converted inputs as owned values.
// Each entry ends with the procedure's refusal of inputs its method cannot
// compute, which names the inputs.
const std::array<Entry, 13> kProcedures{{
    {"lmtd", {"Th_in", "Th_out", "Tc_in", "Tc_out", "arrangement"}, 5,
     [](Args a) { return lmtd(std::move(a[0]), std::move(a[1]), std::move(a[2]), std::move(a[3]), std::move(a[4])); },
     &lmtd_check, nullptr,
     "with these Th_in, Th_out, Tc_in and Tc_out the log-mean temperature difference cannot be computed to the "
     "precision its check needs"},
    {"equivalence_ratio", {"fuel", "afr"}, 2,
     [](Args a) { return equivalence_ratio(std::move(a[0]), std::move(a[1])); }, &equivalence_ratio_check,
     nullptr,
     "with this afr the equivalence ratio and the excess air cannot be computed to the precision their check needs "
     "(afr lies too far from the stoichiometric ratio)"},
    {"gnielinski_nusselt", {"Re", "Pr", "f"}, 3,
     [](Args a) { return gnielinski_nusselt(std::move(a[0]), std::move(a[1]), std::move(a[2])); },
     &gnielinski_nusselt_check, nullptr,
     "with these Re, Pr and f the Nusselt number leaves the range or the precision of floating-point numbers"},
    {"pin_fin_efficiency", {"h", "k", "D", "L"}, 4,
     [](Args a) { return pin_fin_efficiency(std::move(a[0]), std::move(a[1]), std::move(a[2]), std::move(a[3])); },
     &pin_fin_efficiency_check, nullptr,
     "with these h, k, D and L the fin parameter mL leaves the range of floating-point numbers"},
    {"hx_effectiveness_ntu", {"C_hot", "C_cold", "UA", "Th_in", "Tc_in", "arrangement"}, 6,
     [](Args a) {
       return hx_effectiveness_ntu(std::move(a[0]), std::move(a[1]), std::move(a[2]), std::move(a[3]),
                                   std::move(a[4]), std::move(a[5]));
     },
     &hx_effectiveness_ntu_check, nullptr,
     "with these C_hot, C_cold, UA, Th_in and Tc_in the heat rate and the outlet temperatures cannot be computed to "
     "the precision their energy balances need"},
    {"wet_bulb_temperature", {"T", "RH", "P"}, 3,
     [](Args a) { return wet_bulb_temperature(std::move(a[0]), std::move(a[1]), std::move(a[2])); },
     &wet_bulb_temperature_check, &wet_bulb_temperature_floats,
     "with these T, RH and P the psychrometric equation cannot fix the wet bulb to the precision its check needs: "
     "the air is too dry (its humidity ratio too small, or its dew point below -100 °C) or its vapour pressure lies "
     "too close to P"},
    {"dew_point_temperature", {"T", "RH"}, 2,
     [](Args a) { return dew_point_temperature(std::move(a[0]), std::move(a[1])); }, &dew_point_temperature_check,
     &dew_point_temperature_floats,
     "RH is too low at this T: the dew point would lie below -100 °C, where the saturation-pressure correlation ends"},
    {"colebrook_friction_factor", {"Re", "eD"}, 2,
     [](Args a) { return colebrook_friction_factor(std::move(a[0]), std::move(a[1])); },
     &colebrook_friction_factor_check, nullptr,
     "with these Re and eD the iteration finds no friction factor that meets the Colebrook equation to the precision "
     "its check needs"},
    {"saturation_vapour_pressure", {"T"}, 1, &saturation_body, &saturation_vapour_pressure_check,
     &saturation_vapour_pressure_floats,
     "the saturation pressure at this T cannot be computed to the precision its check needs"},
    {"churchill_bernstein_cylinder", {"Re", "Pr"}, 2,
     [](Args a) { return churchill_bernstein_cylinder(std::move(a[0]), std::move(a[1])); },
     &churchill_bernstein_cylinder_check, nullptr,
     "with these Re and Pr the Nusselt number leaves the range or the precision of floating-point numbers"},
    {"churchill_chu_vertical_plate", {"Ra", "Pr"}, 2,
     [](Args a) { return churchill_chu_vertical_plate(std::move(a[0]), std::move(a[1])); },
     &churchill_chu_vertical_plate_check, nullptr,
     "with these Ra and Pr the Nusselt number leaves the range or the precision of floating-point numbers"},
    {"stoichiometric_air_fuel_ratio", {"fuel"}, 1,
     [](Args a) { return stoichiometric_air_fuel_ratio(std::move(a[0])); }, &stoichiometric_air_fuel_ratio_check,
     nullptr,
     "the air-fuel ratio of this fuel cannot be computed to the precision its check needs"},
    {"humidity_ratio_from_relative_humidity", {"T", "RH", "P"}, 3,
     [](Args a) { return humidity_ratio_from_relative_humidity(std::move(a[0]), std::move(a[1]), std::move(a[2])); },
     &humidity_ratio_from_relative_humidity_check, &humidity_ratio_from_relative_humidity_floats,
     "with these T, RH and P the humidity ratio is too small or too large for floating-point numbers to carry it to "
     "the precision its check needs"},
}};

// VO_DEBUG counts as set when present, whatever its value; it is looked up
// afresh for every line.
bool debug_enabled() { return std::getenv("VO_DEBUG") != nullptr; }

// One whole line in one write, so concurrent lines do not interleave.
void debug_line(const std::string& text) {
  std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// True when a re-check's outcome is a property of the inputs: it ran to its
// end without accepting the result (a residual above 1e-9, or NaN), or it
// stopped on a division by zero, an overflow or a value outside a relation's
// range. A check stopped by the work budget, or by any other failure, is not.
bool refuses_inputs(const PyResult<double>& residual) {
  if (residual) return !(*residual <= 1e-9);
  const PyError::Kind kind = residual.error().kind;
  return kind == PyError::Value || kind == PyError::ZeroDivision || kind == PyError::Overflow;
}

}  // namespace

const std::string_view kOutOfRangeSentence =
    "these inputs lie outside the range where the method gives a finite result";

std::string debug_engine_error(const PyError& error) { return error.debug_text(); }

std::string residual_text(double residual) {
  if (std::isnan(residual)) return "NaN";
  if (std::isinf(residual)) return residual > 0 ? "inf" : "-inf";
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, residual, std::chars_format::fixed);
  if (ec != std::errc()) return "NaN";  // cannot happen: the buffer holds any double
  return std::string(buf, end);
}

vo::NativeOutcome body_failure(const PyError& error, std::string_view refusal) {
  if (error.kind == PyError::Value) return vo::NativeInvalid{error.message};
  // A division by zero or an overflow is a property of the inputs, not a
  // defect: the inputs are refused.
  if (error.kind == PyError::ZeroDivision || error.kind == PyError::Overflow)
    return vo::NativeInvalid{std::string(refusal.empty() ? kOutOfRangeSentence : refusal)};
  if (debug_enabled()) debug_line("internal error: " + debug_engine_error(error));
  return vo::NativeUnhandled{};
}

vo::NativeOutcome checked_result(vo::NativeResult out, const PyResult<double>& residual, std::string_view refusal) {
  if (residual) {
    out.residual = *residual;
  } else {
    if (debug_enabled()) debug_line("check error: " + debug_engine_error(residual.error()));
    out.residual = std::nan("");
  }
  if (!(out.residual <= 1e-9) && debug_enabled()) debug_line("check failed: residual " + residual_text(out.residual));
  // A result that cannot pass its check for these inputs is not an answer
  // withheld by a defect: the inputs are refused.
  if (!refusal.empty() && refuses_inputs(residual)) return vo::NativeInvalid{std::string(refusal)};
  return out;
}

vo::NativeOutcome native_outcome(PyResult<PyValue> body_result, const vo::CoercedInputs& inputs, ReCheck check,
                                 std::string_view refusal) {
  if (!body_result) return body_failure(body_result.error(), refusal);
  const PyValue& result = *body_result;
  if (!result.is(PyValue::Dict)) return vo::NativeUnhandled{};

  vo::NativeResult out;
  out.outputs.reserve(result.pairs().size());
  for (const auto& [key, value] : result.pairs()) out.outputs.emplace_back(vo::value_str(key), vo::value_to_json(value));

  vo::PyPairs given;
  given.reserve(inputs.size());
  for (const auto& [symbol, input] : inputs) given.emplace_back(vo::str_new(symbol), vo::input_to_value(input));
  PyValue inputs_dict = vo::dict_new(std::move(given));

  PyResult<PyValue> checked = check(inputs_dict, result);
  return checked_result(std::move(out), checked ? vo::value_to_f64(*checked) : PyResult<double>(checked.error()),
                        refusal);
}

std::string_view procedure_refusal(std::string_view key) {
  for (const Entry& entry : kProcedures)
    if (entry.key == key) return entry.refusal;
  return {};
}

vo::NativeOutcome run_native(std::string_view key, const vo::CoercedInputs& inputs) {
  for (const Entry& entry : kProcedures) {
    if (entry.key != key) continue;
    if (entry.floats) {
      std::array<double, 6> x;
      std::size_t i = 0;
      for (; i < entry.input_count; ++i) {
        auto it = inputs.find(entry.inputs[i]);
        if (it == inputs.end()) return vo::NativeUnhandled{};
        const double* number = std::get_if<double>(&it->second.value);
        if (!number) break;
        x[i] = *number;
      }
      if (i == entry.input_count) return entry.floats(std::span<const double>(x.data(), i), entry.refusal);
    }
    std::array<PyValue, 6> values;
    for (std::size_t i = 0; i < entry.input_count; ++i) {
      auto it = inputs.find(entry.inputs[i]);
      if (it == inputs.end()) return vo::NativeUnhandled{};
      values[i] = vo::input_to_value(it->second);
    }
    PyResult<PyValue> result = entry.body(Args(values.data(), entry.input_count));
    return native_outcome(std::move(result), inputs, entry.check, entry.refusal);
  }
  return vo::NativeUnhandled{};
}

}  // namespace tf
