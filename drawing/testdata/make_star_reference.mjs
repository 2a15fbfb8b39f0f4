// Writes the star table of the wheel tests from the astronomy-engine package (an independent
// ephemeris). Run once in a scratch folder; the build and the tests never need it:
//   npm install --no-save astronomy-engine@2.1.19 && node <this folder>/make_star_reference.mjs
// (see README.md)
//
// Four bright stars from their Hipparcos J2000 places and proper motions, moved linearly by the
// proper motion to 1950-06-15 12:00 UT and referred to the true ecliptic and equinox of that
// date (no aberration). The proper motion in right ascension is written as the change of right
// ascension per year (mu_alpha* / cos dec). Nutation (under 20") is the difference from the
// mean equinox the wheel uses.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const A = require('astronomy-engine');
const version = JSON.parse(readFileSync(join(process.cwd(), 'node_modules', 'astronomy-engine',
                                             'package.json'))).version;
const here = dirname(fileURLToPath(import.meta.url));
const lines = [`# made by make_star_reference.mjs with astronomy-engine ${version}`];

// Stars: name, J2000 right ascension (h m s), declination (d m s), proper motions (mas/yr,
// mu_alpha* and mu_delta), spectral class, visual magnitude (Hipparcos).
{
    const stars = [
        ['Aldebaran', [4, 35, 55.239], [16, 30, 33.49], 62.78, -189.36, 'K5III', 0.87],
        ['Regulus', [10, 8, 22.311], [11, 58, 1.95], -248.73, 5.59, 'B8IVn', 1.36],
        ['Spica', [13, 25, 11.579], [-11, 9, 40.75], -42.50, -31.73, 'B1III', 0.98],
        ['Antares', [16, 29, 24.459], [-26, 25, 55.21], -10.16, -23.21, 'M1.5Iab', 1.06],
    ];
    const t = A.MakeTime(new Date(Date.UTC(1950, 5, 15, 12, 0, 0)));
    const years = t.ut / 365.25;
    const toEcliptic = A.Rotation_EQJ_ECT(t);
    lines.push('# star name ra_hours dec_deg pm_ra_deg_per_year pm_dec_deg_per_year ' +
               'spectrum magnitude longitude_deg latitude_deg (1950-06-15 12:00 UT)');
    for (const [name, [h, m, s], [d, dm, ds], pmRa, pmDec, spectrum, magnitude] of stars) {
        const sign = d < 0 ? -1 : 1;
        const ra = h + m / 60 + s / 3600;
        const dec = sign * (Math.abs(d) + dm / 60 + ds / 3600);
        const raRate = pmRa / Math.cos(dec * Math.PI / 180) / 3.6e6;  // degrees per year
        const decRate = pmDec / 3.6e6;
        const a = (ra * 15 + years * raRate) * Math.PI / 180;
        const dd = (dec + years * decRate) * Math.PI / 180;
        const v = new A.Vector(Math.cos(dd) * Math.cos(a), Math.cos(dd) * Math.sin(a),
                               Math.sin(dd), t);
        const ecl = A.SphereFromVector(A.RotateVector(toEcliptic, v));
        lines.push(`star ${name} ${ra.toFixed(9)} ${dec.toFixed(9)} ${raRate.toExponential(9)} ` +
                   `${decRate.toExponential(9)} ${spectrum} ${magnitude.toFixed(2)} ` +
                   `${ecl.lon.toFixed(6)} ${ecl.lat.toFixed(6)}`);
    }
}

writeFileSync(join(here, 'star_reference.txt'), lines.join('\n') + '\n');
