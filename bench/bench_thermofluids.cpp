// Speed of the thermofluids model's 13 native procedures, each solved end to
// end through solve_json (request parsing, coercion, the hook, the body, the
// re-check and the answer's JSON). Targets: Colebrook at most 20 us, wet bulb
// at most 150 us per solve. The `native` group times the psychrometric
// procedures and Colebrook through the model's hook alone (SI inputs already
// coerced: the body, the re-check and the outputs), the level at which
// bench/peers/side_by_side.sh compares them with other libraries.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "tf/model.hpp"
#include "tf/procedures.hpp"
#include "vo/engine/engine.hpp"

namespace {

void solve_request(benchmark::State& state, const char* request) {
  const vo::Pack& pack = tf::thermofluids_pack();
  std::string first = vo::solve_json(pack, request);
  if (first.find("\"SOLVED\"") == std::string::npos) {
    state.SkipWithError(("not solved: " + first).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vo::solve_json(pack, request));
}

void native(benchmark::State& state, const char* key, std::initializer_list<std::pair<const char*, double>> si) {
  vo::CoercedInputs inputs;
  for (const auto& [name, value] : si) inputs.insert_or_assign(name, vo::CoercedInput::number(value));
  if (!std::holds_alternative<vo::NativeResult>(tf::run_native(key, inputs))) {
    state.SkipWithError("not computed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tf::run_native(key, inputs));
}

}  // namespace

// The same inputs as the solve_json requests below, in SI units.
BENCHMARK_CAPTURE(native, colebrook_friction_factor, "colebrook_friction_factor", {{"Re", 1e5}, {"eD", 2e-4}});
BENCHMARK_CAPTURE(native, saturation_vapour_pressure, "saturation_vapour_pressure", {{"T", 298.15}});
BENCHMARK_CAPTURE(native, humidity_ratio_from_relative_humidity, "humidity_ratio_from_relative_humidity",
                  {{"T", 303.15}, {"RH", 0.5}, {"P", 101325.0}});
BENCHMARK_CAPTURE(native, dew_point_temperature, "dew_point_temperature", {{"T", 298.15}, {"RH", 0.6}});
BENCHMARK_CAPTURE(native, wet_bulb_temperature, "wet_bulb_temperature", {{"T", 303.15}, {"RH", 0.4}, {"P", 101325.0}});

BENCHMARK_CAPTURE(solve_request, colebrook_friction_factor,
                  R"j({"key":"colebrook_friction_factor","inputs":{"Re":100000,"eD":0.0002}})j");
BENCHMARK_CAPTURE(solve_request, pin_fin_efficiency,
                  R"j({"key":"pin_fin_efficiency","inputs":{"h":"50 W/(m^2*K)","k":"200 W/(m*K)","D":"5 mm","L":"50 mm"}})j");
BENCHMARK_CAPTURE(solve_request, saturation_vapour_pressure,
                  R"j({"key":"saturation_vapour_pressure","inputs":{"T":"25 °C"}})j");
BENCHMARK_CAPTURE(solve_request, humidity_ratio_from_relative_humidity,
                  R"j({"key":"humidity_ratio_from_relative_humidity","inputs":{"T":"30 °C","RH":0.5,"P":"101325 Pa"}})j");
BENCHMARK_CAPTURE(solve_request, dew_point_temperature,
                  R"j({"key":"dew_point_temperature","inputs":{"T":"25 °C","RH":0.6}})j");
BENCHMARK_CAPTURE(solve_request, wet_bulb_temperature,
                  R"j({"key":"wet_bulb_temperature","inputs":{"T":"30 °C","RH":0.4,"P":"101325 Pa"}})j");
BENCHMARK_CAPTURE(solve_request, stoichiometric_air_fuel_ratio,
                  R"j({"key":"stoichiometric_air_fuel_ratio","inputs":{"fuel":"methane"}})j");
BENCHMARK_CAPTURE(solve_request, equivalence_ratio,
                  R"j({"key":"equivalence_ratio","inputs":{"fuel":"methane","afr":20}})j");
BENCHMARK_CAPTURE(solve_request, lmtd,
                  R"j({"key":"lmtd","inputs":{"Th_in":"150 °C","Th_out":"90 °C","Tc_in":"30 °C","Tc_out":"70 °C","arrangement":"counterflow"}})j");
BENCHMARK_CAPTURE(solve_request, hx_effectiveness_ntu,
                  R"j({"key":"hx_effectiveness_ntu","inputs":{"C_hot":"2000 W/K","C_cold":"4000 W/K","UA":"3000 W/K","Th_in":"150 °C","Tc_in":"30 °C","arrangement":"counterflow"}})j");
BENCHMARK_CAPTURE(solve_request, gnielinski_nusselt,
                  R"j({"key":"gnielinski_nusselt","inputs":{"Re":50000,"Pr":5,"f":0.021}})j");
BENCHMARK_CAPTURE(solve_request, churchill_chu_vertical_plate,
                  R"j({"key":"churchill_chu_vertical_plate","inputs":{"Ra":1e9,"Pr":0.71}})j");
BENCHMARK_CAPTURE(solve_request, churchill_bernstein_cylinder,
                  R"j({"key":"churchill_bernstein_cylinder","inputs":{"Re":10000,"Pr":0.7}})j");

// The first call of the process builds the pack from the embedded document;
// this measures that build alone (a fresh cell each time).
static void pack_build(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tf::build_model_pack(tf::pack_document()));
}
BENCHMARK(pack_build)->Unit(benchmark::kMillisecond);
