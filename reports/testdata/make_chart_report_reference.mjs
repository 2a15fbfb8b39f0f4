// Writes chart_report_reference.txt, the reference of the chart report tests, from the
// astronomy-engine package (an independent ephemeris): the chart of chart/chart_test_inputs.h,
// Paris 2.35 E 48.85 N, 2000-01-01 12:00 UT. Run once in a scratch folder; the build and the
// tests never need the package:
//   npm install --no-save astronomy-engine@2.1.19 && node <this folder>/make_chart_report_reference.mjs
// Geocentric apparent values of date (true ecliptic and true equator of date, aberration
// included), no refraction. Angles in degrees, times as Julian days in universal time.
// Azimuths count from north through east.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const A = require('astronomy-engine');
const version = JSON.parse(readFileSync(
    join(dirname(require.resolve('astronomy-engine')), 'package.json'), 'utf8')).version;
const here = dirname(fileURLToPath(import.meta.url));
const J2000 = 2451545.0;
const jdUT = (t) => (J2000 + t.ut).toFixed(6);

const lat = 48.85, lon = 2.35;
const moment = A.MakeTime(new Date(Date.UTC(2000, 0, 1, 12, 0, 0)));
const obs = new A.Observer(lat, lon, 0);
const lines = [
    `# made by make_chart_report_reference.mjs with astronomy-engine ${version}`,
    `# Paris ${lon} E ${lat} N, 2000-01-01 12:00 UT`,
];

lines.push('jd_ut ' + jdUT(moment));
lines.push('jd_tt ' + (J2000 + moment.tt).toFixed(6));

// Local mean sidereal time: the apparent one less the equation of the equinoxes.
const ee = A.e_tilt(moment).ee;  // seconds of time
const last = A.SiderealTime(moment) + lon / 15;
const lmst = (((last - ee / 3600) % 24) + 24) % 24;
lines.push(`# equation of the equinoxes ${ee.toFixed(3)} s`);
lines.push('lmst_hours ' + lmst.toFixed(8));

// Bodies: ecliptic longitude and latitude, right ascension (degrees) and declination; then
// the azimuth and altitude those equatorial places give at the place.
lines.push('# body  longitude  latitude  right_ascension  declination');
const horizon = [];
const bodies = [['Soleil', A.Body.Sun], ['Lune', A.Body.Moon], ['Mercure', A.Body.Mercury],
                ['Venus', A.Body.Venus], ['Mars', A.Body.Mars], ['Jupiter', A.Body.Jupiter],
                ['Saturne', A.Body.Saturn], ['Uranus', A.Body.Uranus],
                ['Neptune', A.Body.Neptune], ['Pluton', A.Body.Pluto]];
const toDate = A.Rotation_EQJ_EQD(moment);
for (const [name, body] of bodies) {
    const v = A.GeoVector(body, moment, true);
    const ecl = A.Ecliptic(v);
    const eq = A.EquatorFromVector(A.RotateVector(toDate, v));
    lines.push(`body ${name} ${ecl.elon.toFixed(6)} ${ecl.elat.toFixed(6)} ` +
               `${(eq.ra * 15).toFixed(6)} ${eq.dec.toFixed(6)}`);
    const hor = A.Horizon(moment, obs, eq.ra, eq.dec, null);
    horizon.push(`horizon ${name} ${hor.azimuth.toFixed(6)} ${hor.altitude.toFixed(6)}`);
}
lines.push('# horizon  body  azimuth  altitude');
lines.push(...horizon);

// Four bright stars by their J2000 (ICRS) place and proper motion (Hipparcos, mas a year,
// the one in right ascension times the cosine of the declination), and the azimuth and
// altitude of a star of that J2000 place, seen from the place.
lines.push('# star  name  ra_hours  dec_degrees  pm_ra_cos_dec_mas  pm_dec_mas  azimuth  altitude');
const stars = [
    ['Sirius', [6, 45, 8.9173], [-16, 42, 58.017], -546.01, -1223.07],
    ['Arcturus', [14, 15, 39.6720], [19, 10, 56.677], -1093.39, -1999.40],
    ['Vega', [18, 36, 56.3364], [38, 47, 1.280], 200.94, 286.23],
    ['Capella', [5, 16, 41.3591], [45, 59, 52.768], 75.52, -427.13],
];
const sexagesimal = ([d, m, s]) => Math.sign(d || 1) * (Math.abs(d) + m / 60 + s / 3600);
for (const [name, ra, dec, pmRa, pmDec] of stars) {
    const raHours = sexagesimal(ra), decDegrees = sexagesimal(dec);
    A.DefineStar(A.Body.Star1, raHours, decDegrees, 1000);
    const eq = A.Equator(A.Body.Star1, moment, obs, true, true);
    const hor = A.Horizon(moment, obs, eq.ra, eq.dec, null);
    lines.push(`star ${name} ${raHours.toFixed(9)} ${decDegrees.toFixed(9)} ${pmRa} ${pmDec} ` +
               `${hor.azimuth.toFixed(6)} ${hor.altitude.toFixed(6)}`);
}

// The Sun's centre through -0.61 degrees: the last rise at or before the moment, the set
// after it, the next rise after the moment.
const dayBefore = moment.AddDays(-1);
let rise = A.SearchAltitude(A.Body.Sun, obs, +1, dayBefore, 2, -0.61);
for (let r = rise; r && r.ut <= moment.ut; r = A.SearchAltitude(A.Body.Sun, obs, +1, r.AddDays(0.01), 2, -0.61))
    rise = r;
const set = A.SearchAltitude(A.Body.Sun, obs, -1, rise, 1, -0.61);
const nextRise = A.SearchAltitude(A.Body.Sun, obs, +1, moment, 1, -0.61);
lines.push('sunrise ' + jdUT(rise));
lines.push('sunset ' + jdUT(set));
lines.push('next_sunrise ' + jdUT(nextRise));

// The new moon at or before the moment, the three quarters after it, the next new moon.
let q = A.SearchMoonQuarter(moment.AddDays(-35));
let newMoon = null;
while (q.time.ut <= moment.ut) {
    if (q.quarter === 0) newMoon = q;
    q = A.NextMoonQuarter(q);
}
const names = ['new_moon', 'first_quarter', 'full_moon', 'last_quarter', 'next_new_moon'];
q = newMoon;
for (const name of names) {
    lines.push(`${name} ${jdUT(q.time)}`);
    q = A.NextMoonQuarter(q);
}

writeFileSync(join(here, 'chart_report_reference.txt'), lines.join('\n') + '\n');
