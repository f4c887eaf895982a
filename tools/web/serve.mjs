// Serves the built page on the loopback address only:
//   node serve.mjs SITE_DIR [PORT]
// with the types a browser insists on (application/wasm streams the game) and the gzip copy of
// a file when the browser takes gzip. Nothing outside SITE_DIR is served.
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? "build-web/site");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};

const server = createServer((request, response) => {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  if (!existsSync(file) || !statSync(file).isFile() || (request.method !== "GET" && request.method !== "HEAD")) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = {
    "Content-Type": types[extname(file)] ?? "application/octet-stream",
    // The worker must be fetched fresh to see a new build; the rest is named by the build.
    "Cache-Control": path.endsWith("sw.js") || path.endsWith(".html") ? "no-cache" : "max-age=60",
    "Vary": "Accept-Encoding",
  };
  let body = file;
  if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "") && existsSync(file + ".gz")) {
    body = file + ".gz";
    headers["Content-Encoding"] = "gzip";
  }
  const bytes = readFileSync(body);
  headers["Content-Length"] = bytes.length;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : bytes);
});

server.listen(port, "127.0.0.1", () => {
  console.log(`web: serving ${root} on http://127.0.0.1:${port}/`);
});
