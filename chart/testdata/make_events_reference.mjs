// Writes the sunrise, lunar-phase, tithi and eclipse reference tables of the chart tests from
// the astronomy-engine package (an independent ephemeris). Run once in a scratch folder; the
// build never needs it:
//   npm install astronomy-engine@2.1.19 && node <this folder>/make_events_reference.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const A = require('astronomy-engine');
const version = JSON.parse(readFileSync(join(process.cwd(), 'node_modules', 'astronomy-engine',
                                             'package.json'))).version;
const made = `# made by make_events_reference.mjs with astronomy-engine ${version}`;
const here = dirname(fileURLToPath(import.meta.url));
const J2000 = 2451545.0;
const jdUT = (t) => (J2000 + t.ut).toFixed(6);
const jdTT = (t) => (J2000 + t.tt).toFixed(6);
const write = (name, lines) => writeFileSync(join(here, name), [made, ...lines].join('\n') + '\n');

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
    write('sunrise_paris_reference.txt', lines);
}

// Lunar phases 2000-2030: quarter 0 new moon, 1 first quarter, 2 full moon, 3 last quarter,
// from the geocentric longitudes on the true ecliptic of date (light time, no aberration).
{
    const lines = ['# quarter  jd_tt  (0 new, 1 first quarter, 2 full, 3 last quarter)'];
    let q = A.SearchMoonQuarter(new Date(Date.UTC(2000, 0, 1)));
    while (q.time.date < new Date(Date.UTC(2031, 0, 1))) {
        lines.push(`${q.quarter} ${jdTT(q.time)}`);
        q = A.NextMoonQuarter(q);
    }
    write('moon_phases_reference.txt', lines);
}

// Tithis of 300 random instants of 2000-2030 (a fixed seed): the Moon-Sun elongation of
// astronomy-engine's MoonPhase in 12-degree steps. Instants within 0.02 degrees (some 2.4
// minutes) of a step are drawn again: there the two ephemerides' own small differences could
// change the step.
{
    let seed = 20250521;
    const random = () => {  // mulberry32
        seed = (seed + 0x6D2B79F5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const first = 2451544.5, last = 2462867.5;  // 2000-01-01 to 2031-01-01
    const lines = ['# jd_tt  elongation_deg  tithi'];
    while (lines.length < 301) {
        const tt = first + (last - first) * random() - J2000;
        const time = A.AstroTime.FromTerrestrialTime(tt);
        const e = A.MoonPhase(time);
        const step = e / 12;
        if (Math.abs(step - Math.round(step)) * 12 < 0.02) continue;
        lines.push(`${(J2000 + tt).toFixed(6)} ${e.toFixed(6)} ${Math.floor(step) + 1}`);
    }
    write('tithi_reference.txt', lines);
}

// The five eclipses of the kind tests, each the first one found from ten days before its date.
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
    write('eclipses_reference.txt', lines);
}

// Every solar eclipse of 2000-2030, and for a partial one its magnitude: the largest fraction
// of the Sun's diameter that the Moon covers as seen from any point of the Earth where the
// Sun's centre is above the geometric horizon, at any time of the eclipse. Topocentric
// apparent positions; radii 695700 km (Sun) and 1737.4 km (Moon, mean). The largest value is
// found from a 2-degree grid at the peak by a pattern search in latitude, longitude and time.
{
    const sunKm = 695700.0, moonKm = 1737.4;
    const magnitudeAt = (tt, lat, lon) => {
        if (lat > 90 || lat < -90) return -1;
        const time = A.AstroTime.FromTerrestrialTime(tt);
        const obs = new A.Observer(lat, lon, 0);
        const sun = A.Equator(A.Body.Sun, time, obs, true, true);
        if (A.Horizon(time, obs, sun.ra, sun.dec).altitude < 0) return -1;
        const moon = A.Equator(A.Body.Moon, time, obs, true, true);
        const d = A.AngleBetween(sun.vec, moon.vec) * Math.PI / 180;
        const rs = Math.asin(sunKm / (sun.dist * A.KM_PER_AU));
        const rm = Math.asin(moonKm / (moon.dist * A.KM_PER_AU));
        return (rs + rm - d) / (2 * rs);
    };
    const greatest = (peakTT) => {
        let best = { m: -1, lat: 0, lon: 0, tt: peakTT };
        for (let lat = -89; lat <= 89; lat += 2) {
            for (let lon = -180; lon < 180; lon += 2) {
                const m = magnitudeAt(peakTT, lat, lon);
                if (m > best.m) best = { m, lat, lon, tt: peakTT };
            }
        }
        let step = 1.0;  // degrees; time steps of step / 60 days' hours
        while (step > 1e-4) {
            let moved = false;
            for (const [dl, dn, dt] of [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0],
                                        [0, 0, 1], [0, 0, -1]]) {
                const c = { lat: best.lat + dl * step, lon: best.lon + dn * step,
                            tt: best.tt + dt * step / 1440 };
                const m = magnitudeAt(c.tt, c.lat, c.lon);
                if (m > best.m) { best = { m, ...c }; moved = true; }
            }
            if (!moved) step /= 2;
        }
        return best.m;
    };
    const lines = ['# kind  peak_jd_tt  magnitude (partial eclipses only, else -)'];
    let e = A.SearchGlobalSolarEclipse(A.MakeTime(new Date(Date.UTC(2000, 0, 1))));
    while (e.peak.date < new Date(Date.UTC(2031, 0, 1))) {
        const m = e.kind === 'partial' ? greatest(e.peak.tt).toFixed(4) : '-';
        lines.push(`${e.kind} ${jdTT(e.peak)} ${m}`);
        e = A.NextGlobalSolarEclipse(e.peak);
    }
    write('solar_eclipses_reference.txt', lines);
}
