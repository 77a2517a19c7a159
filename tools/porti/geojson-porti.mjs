// Natural Earth's ports layer (GeoJSON) as plain text for genera_porti: one port a line,
// "latitude<TAB>longitude<TAB>name", in the layer's order, coordinates as the layer has them.
// Node.js, no packages: node tools/porti/geojson-porti.mjs ne_10m_ports.geojson > porti-ne.txt
import { readFileSync } from "node:fs";

const [, , percorso] = process.argv;
if (!percorso) {
    console.error("uso: node geojson-porti.mjs ne_10m_ports.geojson > porti-ne.txt");
    process.exit(2);
}
const dati = JSON.parse(readFileSync(percorso, "utf8"));
if (dati.type !== "FeatureCollection" || !Array.isArray(dati.features)) {
    console.error(`${percorso}: not a GeoJSON FeatureCollection`);
    process.exit(1);
}
const righe = [];
for (const f of dati.features) {
    const nome = f?.properties?.name;
    const punto = f?.geometry;
    if (typeof nome !== "string" || punto?.type !== "Point") continue;
    const [lon, lat] = punto.coordinates;
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) continue;
    // Tabs and line ends never belong to a name.
    righe.push(`${lat}\t${lon}\t${nome.replace(/[\t\r\n]+/g, " ").trim()}`);
}
process.stdout.write(righe.join("\n") + "\n");
console.error(`${righe.length} ports out of ${dati.features.length} features`);
