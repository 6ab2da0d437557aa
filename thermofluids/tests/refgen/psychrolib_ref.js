// Writes tests/data/psychrolib.txt: saturation pressure, humidity ratio, dew
// point and wet bulb from PsychroLib (npm package `psychrolib`), with its
// iteration tolerance tightened from 0.001 °C to 1e-12 °C so that the searched
// temperatures are accurate to far below the tests' tolerance.
//
//   npm install psychrolib   (in a scratch directory)
//   NODE_PATH=<scratch>/node_modules node psychrolib_ref.js > ../data/psychrolib.txt
//
// Inputs are kelvin; PsychroLib is called with t = T - 273.15 °C and its
// temperatures are written back in kelvin as t + 273.15.
'use strict';
const fs = require('fs');
const path = require('path');
const libPath = require.resolve('psychrolib');
const version = JSON.parse(fs.readFileSync(path.join(path.dirname(libPath), 'package.json'))).version;
let source = fs.readFileSync(libPath, 'utf8');
const headerVersion = (source.match(/PsychroLib \(version ([0-9.]+)\)/) || [])[1];
source = source.replace('PSYCHROLIB_TOLERANCE = 0.001;', 'PSYCHROLIB_TOLERANCE = 1e-12;');
const mod = { exports: {} };
new Function('module', 'exports', source)(mod, mod.exports);
const psy = mod.exports;  // the library exports one instance
psy.SetUnitSystem(psy.SI);

const out = [];
out.push(`# PsychroLib ${headerVersion} (npm psychrolib ${version}), iteration tolerance 1e-12 °C`);
const K = (t) => t + 273.15;
const C = (T) => T - 273.15;
const num = (x) => String(x);

// p_ws: range ends, both sides of the 0.01 °C branch, ordinary values.
const below_triple = 273.15999999999997; // the float just below 273.16: ice branch
for (const T of [173.15, 200, 233.15, 253.15, 263.15, 273.15, below_triple, 273.16, 273.2, 283.15, 293.15, 298.15,
                 303.15, 323.15, 348.15, 373.15, 423.15, 473.15]) {
  out.push(['p_ws', T, psy.GetSatVapPres(C(T))].map(num).join(' '));
}
// Humidity ratio W and p_v.
for (const [T, RH, P] of [[303.15, 0.5, 101325], [293.15, 0.3, 101325], [273.15, 1, 101325], [263.15, 0.5, 80000],
                          [313.15, 0.9, 95000], [353.15, 1, 101325], [233.15, 0.2, 101325], [298.15, 1e-3, 101325]]) {
  out.push(['W', T, RH, P, psy.GetHumRatioFromRelHum(C(T), RH, P), psy.GetVapPresFromRelHum(C(T), RH)].map(num).join(' '));
}
// Dew point.
for (const [T, RH] of [[298.15, 0.6], [263.15, 0.5], [303.15, 1], [293.15, 0.05], [183.15, 0.5], [323.15, 0.8],
                       [373.15, 0.3], [473.15, 0.01], [273.15, 0.9]]) {
  out.push(['dew', T, RH, K(psy.GetTDewPointFromRelHum(C(T), RH))].map(num).join(' '));
}
// Wet bulb (liquid-water and ice forms of the psychrometric equation).
for (const [T, RH, P] of [[303.15, 0.4, 101325], [263.15, 0.5, 101325], [303.15, 1, 101325], [298.15, 0.6, 101325],
                          [313.15, 0.2, 90000], [283.15, 0.8, 101325], [273.65, 0.7, 101325], [253.15, 0.9, 70000],
                          [323.15, 0.1, 101325]]) {
  out.push(['wb', T, RH, P, K(psy.GetTWetBulbFromRelHum(C(T), RH, P)), psy.GetHumRatioFromRelHum(C(T), RH, P)]
    .map(num).join(' '));
}
// The psychrometric equation itself, on both sides of a 0 °C wet bulb; from
// 0 to 0.01 °C the liquid-water form meets the saturation pressure over ice.
for (const [T, T_wb, P] of [[278.15, 273.155, 101325], [278.15, 273.15, 101325], [278.15, 273.14, 101325],
                            [278.15, 273.16, 101325], [290, 283.15, 101325], [270, 265.15, 90000],
                            [330, 300.15, 101325]]) {
  out.push(['psychro_w', T, T_wb, P, psy.GetHumRatioFromTWetBulb(C(T), C(T_wb), P)].map(num).join(' '));
}
process.stdout.write(out.join('\n') + '\n');
