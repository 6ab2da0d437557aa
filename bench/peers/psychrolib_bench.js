// Times PsychroLib's saturation pressure, humidity ratio, dew point and wet
// bulb (SI units, its shipped tolerance) on the same inputs as
// bench_thermofluids; prints one JSON object of nanoseconds per call.
'use strict';
const psy = require('psychrolib');
psy.SetUnitSystem(psy.SI);

function time(fn) {
  for (let i = 0; i < 2000; ++i) fn();  // warm-up for the JIT
  let n = 1000;
  for (;;) {
    const start = process.hrtime.bigint();
    let sink = 0;
    for (let i = 0; i < n; ++i) sink += fn();
    const ns = Number(process.hrtime.bigint() - start);
    if (ns > 3e8 || n > 1e8) return { ns: ns / n, sink };
    n *= 4;
  }
}

const psat = time(() => psy.GetSatVapPres(25));
const hr = time(() => psy.GetHumRatioFromRelHum(30, 0.5, 101325));
const dew = time(() => psy.GetTDewPointFromRelHum(25, 0.6));
const wet = time(() => psy.GetTWetBulbFromRelHum(30, 0.4, 101325));
process.stdout.write(JSON.stringify({
  saturation_vapour_pressure: psat.ns,
  humidity_ratio_from_relative_humidity: hr.ns,
  dew_point_temperature: dew.ns,
  wet_bulb_temperature: wet.ns,
}) + '\n');
