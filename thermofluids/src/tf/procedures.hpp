// The thermofluids model's native procedures and the hook through which the
// engine runs them.
//
// `run_native` selects a procedure by its exact key, converts the declared
// inputs to runtime values in declared order, runs the body and hands its
// result to `native_outcome`, which turns it into a refusal sentence,
// nothing, or the outputs with the relative residual of the procedure's own
// re-check. No range test stands ahead of a body: inputs for which the method
// divides by zero, overflows or gives a result its re-check cannot pass are
// refused afterwards, with the procedure's sentence naming its inputs, so
// every input the method does compute is answered. The psychrometric
// procedures given only numbers skip the runtime values and compute on
// doubles from input to outcome (FloatsRun). With VO_DEBUG in the environment
// the outcome building writes its diagnostic lines to standard error.
//
// Every body computes with the runtime's values and operators, so the
// calling thread's work budget counts its sums, differences, products,
// divisions and < / <= comparisons. A body refuses bad inputs with a Value
// error whose text is one sentence without a final full stop. Every re-check
// takes the inputs dictionary and the result dictionary, in that order, and
// returns the relative residual as a runtime number.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vo/engine/native.hpp"
#include "vo/runtime/py.hpp"

namespace tf {

using vo::PyError;
using vo::PyResult;
using vo::PyValue;

// ---------------------------------------------------------------------------
// The hook and the outcome building

// The model's NativeHook.
vo::NativeOutcome run_native(std::string_view key, const vo::CoercedInputs& inputs);

// A re-check: (inputs dictionary, result dictionary) -> relative residual.
using ReCheck = PyResult<PyValue> (*)(const PyValue& inputs, const PyValue& result);

// The outcome shared by all procedures, from the body's result, the hook's
// input map and the procedure's re-check. `refusal` is the procedure's
// sentence for inputs its method cannot compute (it names them): given, it
// refuses a body that divided by zero or overflowed and a result that its
// re-check does not accept (see refuses_inputs in procedures_hook.cpp).
// Without it a body's division by zero or overflow gives kOutOfRangeSentence
// and a result that fails its re-check keeps its residual for the engine to
// judge.
vo::NativeOutcome native_outcome(PyResult<PyValue> body_result, const vo::CoercedInputs& inputs, ReCheck check,
                                 std::string_view refusal = {});

// The outcome native_outcome gives for a body that failed with `error`.
vo::NativeOutcome body_failure(const PyError& error, std::string_view refusal);
// The outcome native_outcome gives for `out` (the outputs) and the re-check's
// residual: NaN for a check that failed, the VO_DEBUG lines of a failed check
// or a residual above 1e-9, and the refusal where it applies.
vo::NativeOutcome checked_result(vo::NativeResult out, const PyResult<double>& residual, std::string_view refusal);

// A procedure run on float inputs (in declared order) without runtime
// values: the same outcome, number texts, residual, debug lines and work
// steps as the body, native_outcome (with the same refusal sentence) and the
// re-check give for those inputs.
using FloatsRun = vo::NativeOutcome (*)(std::span<const double> inputs, std::string_view refusal);

// The sentence with which procedure `key` refuses inputs its method cannot
// compute (see native_outcome); empty for a key that is not a procedure.
std::string_view procedure_refusal(std::string_view key);

// The refusal of a body that divided by zero or overflowed, for a procedure
// without a sentence of its own.
extern const std::string_view kOutOfRangeSentence;

// The diagnostic text of a runtime error in the VO_DEBUG lines.
std::string debug_engine_error(const PyError& error);

// A residual as "check failed: residual {}" writes it: shortest round-trip
// digits in plain positional notation, no trailing ".0"; "NaN", "inf".
std::string residual_text(double residual);

// ---------------------------------------------------------------------------
// Pipe friction and fins

PyResult<PyValue> colebrook_friction_factor(PyValue Re, PyValue eD);
PyResult<PyValue> colebrook_friction_factor_check(const PyValue& inputs, const PyValue& out);

PyResult<PyValue> pin_fin_efficiency(PyValue h, PyValue k, PyValue D, PyValue L);
PyResult<PyValue> pin_fin_efficiency_check(const PyValue& inputs, const PyValue& out);

// ---------------------------------------------------------------------------
// Psychrometrics (temperatures in kelvin, pressures in pascals, relative
// humidity as a plain fraction)

// Saturation pressure of water over ice (t <= 0.01 °C) or liquid water,
// -100 °C to 200 °C; the body of `saturation_vapour_pressure`.
PyResult<PyValue> p_ws(const PyValue& T);
PyResult<PyValue> saturation_vapour_pressure_check(const PyValue& inputs, const PyValue& out);
// None when 0 < RH <= 1, else the relative-humidity refusal.
PyResult<PyValue> check_rh(const PyValue& RH);
// The psychrometric equation: humidity ratio from dry bulb, wet bulb, pressure.
PyResult<PyValue> psychro_w(const PyValue& T, const PyValue& T_wb, const PyValue& P);

// Halves [lo, hi] until the midpoint equals an end (at most 200 halvings),
// keeping the end where f has the sign class of f(lo); f is a runtime
// function called with one argument.
PyResult<PyValue> bisect(const PyValue& f, PyValue lo, PyValue hi);
// The residual functions of the two searches, as runtime functions.
PyValue dew_point_residual(PyValue p_v);                      // x -> p_ws(x) - p_v
PyValue wet_bulb_residual(PyValue T, PyValue P, PyValue W);  // x -> psychro_w(T, x, P) - W

PyResult<PyValue> humidity_ratio_from_relative_humidity(PyValue T, PyValue RH, PyValue P);
PyResult<PyValue> humidity_ratio_from_relative_humidity_check(const PyValue& inputs, const PyValue& out);
PyResult<PyValue> dew_point_temperature(PyValue T, PyValue RH);
PyResult<PyValue> dew_point_temperature_check(const PyValue& inputs, const PyValue& out);
PyResult<PyValue> wet_bulb_temperature(PyValue T, PyValue RH, PyValue P);
PyResult<PyValue> wet_bulb_temperature_check(const PyValue& inputs, const PyValue& out);

// The four procedures above as FloatsRun: (T), (T, RH, P), (T, RH), (T, RH, P).
vo::NativeOutcome saturation_vapour_pressure_floats(std::span<const double> x, std::string_view refusal);
vo::NativeOutcome humidity_ratio_from_relative_humidity_floats(std::span<const double> x, std::string_view refusal);
vo::NativeOutcome dew_point_temperature_floats(std::span<const double> x, std::string_view refusal);
vo::NativeOutcome wet_bulb_temperature_floats(std::span<const double> x, std::string_view refusal);

// ---------------------------------------------------------------------------
// Combustion

// The calling thread's tables, built on its first use (new references).
PyValue FUELS();                // name -> (formula, carbon atoms x, hydrogen atoms y)
PyValue ATOMIC_WEIGHTS();       // "H", "C", "O", "N" -> g/mol
PyValue AIR_MASS_PER_MOL_O2();  // grams of air (O2 + 3.76 N2) per mole of O2

PyResult<PyValue> stoichiometric_air_fuel_ratio(PyValue fuel);
PyResult<PyValue> stoichiometric_air_fuel_ratio_check(const PyValue& inputs, const PyValue& out);
PyResult<PyValue> equivalence_ratio(PyValue fuel, PyValue afr);
PyResult<PyValue> equivalence_ratio_check(const PyValue& inputs, const PyValue& out);

// ---------------------------------------------------------------------------
// Heat exchangers

PyResult<PyValue> lmtd(PyValue Th_in, PyValue Th_out, PyValue Tc_in, PyValue Tc_out, PyValue arrangement);
PyResult<PyValue> lmtd_core(const PyValue& dT1, const PyValue& dT2);
PyResult<PyValue> lmtd_check(const PyValue& inputs, const PyValue& out);

PyResult<PyValue> hx_effectiveness_ntu(PyValue C_hot, PyValue C_cold, PyValue UA, PyValue Th_in, PyValue Tc_in,
                                       PyValue arrangement);
PyResult<PyValue> hx_effectiveness(const PyValue& NTU, const PyValue& Cr, const PyValue& arrangement);
PyResult<PyValue> hx_effectiveness_ntu_check(const PyValue& inputs, const PyValue& out);

// ---------------------------------------------------------------------------
// Convection correlations

PyResult<PyValue> gnielinski_nusselt(PyValue Re, PyValue Pr, PyValue f);
PyResult<PyValue> gnielinski_nusselt_check(const PyValue& inputs, const PyValue& out);
PyResult<PyValue> churchill_chu_vertical_plate(PyValue Ra, PyValue Pr);
PyResult<PyValue> churchill_chu_vertical_plate_check(const PyValue& inputs, const PyValue& out);
PyResult<PyValue> churchill_bernstein_cylinder(PyValue Re, PyValue Pr);
PyResult<PyValue> churchill_bernstein_cylinder_check(const PyValue& inputs, const PyValue& out);

}  // namespace tf
