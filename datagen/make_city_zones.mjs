// Writes city_zones.tsv beside this script: the IANA zone that governs each city of
// libgweather's Locations.xml, found by the zone boundaries of the geo-tz package (its
// comprehensive product, one zone a country at least) among the zones that the tz database's
// zone.tab and zone1970.tab list for the city's country. Where the boundaries put the city in no zone of its
// country (a border, a coast, the sea), the country's zone nearest to it is taken, searched on
// rings of growing radius. A country that neither table lists (a former or disputed one)
// takes the zone found at the city, or its Locations.xml hint at sea. make_countries.py reads
// the table at build time. Run once in a scratch folder; the build never needs it:
//   npm install geo-tz@8.1.10 && node <this folder>/make_city_zones.mjs
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const LOCATIONS = '/usr/share/libgweather-4/Locations.xml';
const ZONE_TABS = ['/usr/share/zoneinfo/zone.tab', '/usr/share/zoneinfo/zone1970.tab'];
const TZDATA = '/usr/share/zoneinfo/tzdata.zi';
// Ring radii in kilometres, and the bearings sampled on each ring.
const RADII = [0.25, 0.5, 1, 1.5, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 75, 100, 150, 200, 300, 500];
const BEARINGS = 72;
const EARTH_KM = 6371.0088;

const require = createRequire(join(process.cwd(), 'package.json'));
const { find } = require('geo-tz/all');
const version = JSON.parse(readFileSync(join(process.cwd(), 'node_modules', 'geo-tz',
                                            'package.json'))).version;
const here = dirname(fileURLToPath(import.meta.url));

const cities = JSON.parse(execFileSync('/usr/bin/python3',
                                       [join(here, 'make_countries.py'), '--cities', LOCATIONS],
                                       { encoding: 'utf8', maxBuffer: 64 << 20 }));
const tzdataVersion = readFileSync(TZDATA, 'utf8').split('\n')[0].replace(/^# version /, '');
const gweatherVersion = execFileSync('dpkg-query', ['-W', '-f', '${Version}',
                                                    'libgweather-4-common'], { encoding: 'utf8' });

// A country's zones: zone.tab's first (they may be the country's own names of a shared zone),
// then those of zone1970.tab (every zone in use in the country since 1970).
const countryZones = new Map();
for (const table of ZONE_TABS) {
    for (const line of readFileSync(table, 'utf8').split('\n')) {
        if (!line || line.startsWith('#')) continue;
        const [codes, , zone] = line.split('\t');
        for (const code of codes.split(',')) {
            if (!countryZones.has(code)) countryZones.set(code, []);
            if (!countryZones.get(code).includes(zone)) countryZones.get(code).push(zone);
        }
    }
}
const links = new Map();
for (const line of readFileSync(TZDATA, 'utf8').split('\n')) {
    const [kind, target, name] = line.split(' ');
    if (kind === 'L') links.set(name, target);
}
const canonical = (zone) => links.get(zone) ?? zone;
const isSea = (zone) => zone.startsWith('Etc/');

// The zones of `candidates` found at a point, in the lookup's order.
function candidatesAt(lat, lon, candidates) {
    const found = [];
    for (const zone of find(lat, lon)) {
        const match = candidates.find((c) => canonical(c) === canonical(zone));
        if (match && !found.includes(match)) found.push(match);
    }
    return found;
}

function destination(lat, lon, km, bearingDeg) {
    const rad = Math.PI / 180, d = km / EARTH_KM, b = bearingDeg * rad;
    const p1 = lat * rad, l1 = lon * rad;
    const p2 = Math.asin(Math.sin(p1) * Math.cos(d) + Math.cos(p1) * Math.sin(d) * Math.cos(b));
    const l2 = l1 + Math.atan2(Math.sin(b) * Math.sin(d) * Math.cos(p1),
                               Math.cos(d) - Math.sin(p1) * Math.sin(p2));
    return [p2 / rad, ((l2 / rad + 540) % 360) - 180];
}

// The country's zone met first on rings around the point (the one met most often on that
// ring), with the ring's radius; null when none within the last ring.
function nearestCandidate(lat, lon, candidates) {
    for (const km of RADII) {
        const hits = new Map();
        for (let i = 0; i < BEARINGS; ++i) {
            const [plat, plon] = destination(lat, lon, km, (360 * i) / BEARINGS);
            for (const zone of candidatesAt(plat, plon, candidates)) {
                hits.set(zone, (hits.get(zone) ?? 0) + 1);
            }
        }
        if (hits.size) {
            const best = [...hits].sort((a, b) => b[1] - a[1] ||
                                                  candidates.indexOf(a[0]) - candidates.indexOf(b[0]));
            return { zone: best[0][0], km };
        }
    }
    return null;
}

function zoneOf(city) {
    const lat = Number(city.latitude), lon = Number(city.longitude);
    const found = find(lat, lon);
    const candidates = countryZones.get(city.country);
    if (!candidates) {
        const land = found.filter((z) => !isSea(z));
        return { zone: land.includes(city.hint) ? city.hint : (land[0] ?? city.hint), found };
    }
    const here = candidatesAt(lat, lon, candidates);
    if (here.length) return { zone: here.includes(city.hint) ? city.hint : here[0], found };
    const near = nearestCandidate(lat, lon, candidates);
    if (near) return { zone: near.zone, found, km: near.km };
    process.stderr.write(`${city.country} ${city.city}: no zone of the country within ` +
                         `${RADII.at(-1)} km, hint kept\n`);
    return { zone: candidates.includes(city.hint) ? city.hint : candidates[0], found, km: '' };
}

const lines = [
    `# made by make_city_zones.mjs with geo-tz ${version} (comprehensive boundaries), from ` +
        `Locations.xml of libgweather-4-common ${gweatherVersion} and the zone tables of tzdata ` +
        `${tzdataVersion}`,
    '# lookup: the zones at the city when the country decided otherwise; border_km: the ring ' +
        'on which the country\'s zone was met',
    '# country\tlatitude\tlongitude\tcity\tzone\tlookup\tborder_km',
];
const seen = new Set();
for (const city of cities) {
    const key = [city.country, city.latitude, city.longitude, city.city].join('\t');
    if (seen.has(key)) continue;
    seen.add(key);
    const { zone, found, km } = zoneOf(city);
    const agrees = found.some((z) => canonical(z) === canonical(zone));
    lines.push([key, zone, agrees ? '' : found.join(','), km ?? ''].join('\t'));
}
writeFileSync(join(here, 'city_zones.tsv'), lines.join('\n') + '\n');
