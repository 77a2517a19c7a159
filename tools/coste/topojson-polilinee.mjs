// Decodes the polygons of a TopoJSON topology into a plain text of longitude/latitude rings, the
// input of genera_mappe and genera_mondo_porti. Node.js only, no packages:
//
//   node tools/coste/topojson-polilinee.mjs land-10m.json > coste-10m.txt
//
// Output, one item a line:
//   # comment
//   P <rings>        a polygon: its outer ring, then its holes
//   R <points>       a ring, followed by that many lines "<longitude> <latitude>" (degrees,
//                    east and north positive; the ring is closed: its last point is its first)
// Every Polygon and MultiPolygon of every object of the topology is written, in file order.

import { readFileSync } from "node:fs";
import { basename } from "node:path";

const nome = process.argv[2];
if (!nome) {
  process.stderr.write("uso: node topojson-polilinee.mjs <topologia.json>\n");
  process.exit(2);
}
const topologia = JSON.parse(readFileSync(nome, "utf8"));
if (topologia.type !== "Topology" || !Array.isArray(topologia.arcs)) {
  process.stderr.write(`${nome}: not a TopoJSON topology\n`);
  process.exit(1);
}

// A quantized topology stores each arc as deltas of whole numbers.
const trasformazione = topologia.transform;
const archi = topologia.arcs.map((arco) => {
  if (!trasformazione) return arco.map(([x, y]) => [x, y]);
  const [sx, sy] = trasformazione.scale;
  const [tx, ty] = trasformazione.translate;
  let x = 0;
  let y = 0;
  return arco.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * sx + tx, y * sy + ty];
  });
});

// A negative index ~i is arc i walked backwards; consecutive arcs share their end point.
function anello(indici) {
  const punti = [];
  for (const i of indici) {
    const arco = i >= 0 ? archi[i] : archi[~i].slice().reverse();
    punti.push(...(punti.length ? arco.slice(1) : arco));
  }
  return punti;
}

const poligoni = [];
function raccogli(geometria) {
  if (geometria.type === "GeometryCollection") geometria.geometries.forEach(raccogli);
  else if (geometria.type === "Polygon") poligoni.push(geometria.arcs.map(anello));
  else if (geometria.type === "MultiPolygon")
    geometria.arcs.forEach((p) => poligoni.push(p.map(anello)));
}
Object.values(topologia.objects).forEach(raccogli);

const righe = [`# ${basename(nome)}: ${poligoni.length} polygons, longitude latitude in degrees`];
for (const anelli of poligoni) {
  righe.push(`P ${anelli.length}`);
  for (const punti of anelli) {
    righe.push(`R ${punti.length}`);
    for (const [lon, lat] of punti) righe.push(`${lon.toFixed(7)} ${lat.toFixed(7)}`);
  }
}
process.stdout.write(righe.join("\n") + "\n");
