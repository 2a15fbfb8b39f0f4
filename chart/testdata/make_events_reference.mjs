// Writes the sunrise, lunar-phase and eclipse reference tables of the chart tests from the
// astronomy-engine package (an independent ephemeris). Run once; the build never needs it:
//   npm install astronomy-engine && node make_events_reference.mjs
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const A = require('astronomy-engine');
const here = dirname(fileURLToPath(import.meta.url));
const J2000 = 2451545.0;
const jdUT = (t) => (J2000 + t.ut).toFixed(6);
const jdTT = (t) => (J2000 + t.tt).toFixed(6);

// Paris; rising and setting of the Sun's centre through the geometric altitude -0.61 degrees
// (no refraction), the horizon rule of the chart's sunrise record.
{
    const lat = 48.8566, lon = 2.3522;
    const obs = new A.Observer(lat, lon, 0);
    const lines = [`# Paris ${lat} N ${lon} E, Sun centre at -0.61 deg, geometric altitude`,
                   '# date (UT day)  rise_jd_ut  set_jd_ut'];
    for (let d = 0; d <= 366; ++d) {
        const start = A.MakeTime(new Date(Date.UTC(2023, 0, 1 + d)));
        const rise = A.SearchAltitude(A.Body.Sun, obs, +1, start, 1, -0.61);
        const set = A.SearchAltitude(A.Body.Sun, obs, -1, start, 1, -0.61);
        const day = start.date.toISOString().slice(0, 10);
        lines.push(`${day} ${jdUT(rise)} ${jdUT(set)}`);
    }
    writeFileSync(join(here, 'sunrise_paris_reference.txt'), lines.join('\n') + '\n');
}

// Lunar phases 2020-2025: quarter 0 new moon, 1 first quarter, 2 full moon, 3 last quarter.
{
    const lines = ['# quarter  jd_tt  (0 new, 1 first quarter, 2 full, 3 last quarter)'];
    let q = A.SearchMoonQuarter(new Date(Date.UTC(2020, 0, 1)));
    while (q.time.date < new Date(Date.UTC(2026, 0, 1))) {
        lines.push(`${q.quarter} ${jdTT(q.time)}`);
        q = A.NextMoonQuarter(q);
    }
    writeFileSync(join(here, 'moon_phases_reference.txt'), lines.join('\n') + '\n');
}

// The five eclipses of the tests, each the first one found from ten days before its date.
{
    const lines = ['# solar|lunar  kind  peak_jd_tt'];
    for (const d of ['2017-08-21', '2023-10-14', '2022-10-25']) {
        const start = A.MakeTime(new Date(Date.parse(d) - 10 * 86400000));
        const e = A.SearchGlobalSolarEclipse(start);
        lines.push(`solar ${e.kind} ${jdTT(e.peak)}`);
    }
    for (const d of ['2022-11-08', '2023-05-05']) {
        const start = A.MakeTime(new Date(Date.parse(d) - 10 * 86400000));
        const e = A.SearchLunarEclipse(start);
        lines.push(`lunar ${e.kind} ${jdTT(e.peak)}`);
    }
    writeFileSync(join(here, 'eclipses_reference.txt'), lines.join('\n') + '\n');
}
