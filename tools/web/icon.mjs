// Draws the home-screen icon (a paw on the game's orange) as a PNG of the given size:
//   node icon.mjs SIZE OUT.png
import { writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";

const size = Number(process.argv[2]);
const out = process.argv[3];
const background = [246, 162, 60];
const paw = [92, 58, 33];

// The paw in units of the icon's side: a pad and four toes, each an ellipse.
const shapes = [
  { x: 0.5, y: 0.64, rx: 0.2, ry: 0.16 },
  { x: 0.29, y: 0.43, rx: 0.075, ry: 0.1 },
  { x: 0.41, y: 0.31, rx: 0.08, ry: 0.11 },
  { x: 0.59, y: 0.31, rx: 0.08, ry: 0.11 },
  { x: 0.71, y: 0.43, rx: 0.075, ry: 0.1 },
];
const inPaw = (u, v) => shapes.some((s) => ((u - s.x) / s.rx) ** 2 + ((v - s.y) / s.ry) ** 2 <= 1);

const samples = 4;
const rows = [];
for (let y = 0; y < size; y++) {
  const row = Buffer.alloc(1 + size * 3);
  for (let x = 0; x < size; x++) {
    let covered = 0;
    for (let sy = 0; sy < samples; sy++) {
      for (let sx = 0; sx < samples; sx++) {
        if (inPaw((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)) covered++;
      }
    }
    const t = covered / (samples * samples);
    for (let c = 0; c < 3; c++) row[1 + x * 3 + c] = Math.round(background[c] * (1 - t) + paw[c] * t);
  }
  rows.push(row);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const sum = Buffer.alloc(4);
  sum.writeUInt32BE(crc(body));
  return Buffer.concat([length, body, sum]);
};
const header = Buffer.alloc(13);
header.writeUInt32BE(size, 0);
header.writeUInt32BE(size, 4);
header[8] = 8;  // bits per channel
header[9] = 2;  // RGB
writeFileSync(out, Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk("IHDR", header),
  chunk("IDAT", deflateSync(Buffer.concat(rows), { level: 9 })),
  chunk("IEND", Buffer.alloc(0)),
]));
