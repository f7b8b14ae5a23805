// A small static server for the page (wasm does not load from file:// addresses).
//
//   node web/serve.mjs --root build-web/page [--mount /scenarios=tests/browser] [--port 8080]
//
// Listens on 127.0.0.1 only. --port 0 picks a free port. The first line printed is the address.
// Files outside the root and the mounts are never served.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".ttf": "font/ttf",
};

function parseArgs(argv) {
  const o = { root: null, port: 8080, mounts: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i], v = argv[i + 1];
    if (a === "--root") { o.root = path.resolve(v); i++; }
    else if (a === "--port") { o.port = Number(v); i++; }
    else if (a === "--mount") {
      const at = v.indexOf("=");
      if (at < 1) throw new Error("--mount takes /PREFIX=FOLDER");
      o.mounts.push({ prefix: v.slice(0, at).replace(/\/+$/, "") + "/", dir: path.resolve(v.slice(at + 1)) });
      i++;
    } else throw new Error("unknown argument " + a);
  }
  if (!o.root) throw new Error("--root FOLDER is required");
  if (!Number.isInteger(o.port) || o.port < 0 || o.port > 65535) throw new Error("--port takes 0..65535");
  return o;
}

// The file for a request path, or null when it lies outside every served folder.
export function resolveRequest(options, urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath.split("?")[0]); } catch { return null; }
  if (decoded.includes("\0")) return null;
  let base = options.root, rest = decoded;
  for (const m of options.mounts) {
    if (decoded.startsWith(m.prefix)) { base = m.dir; rest = decoded.slice(m.prefix.length); break; }
  }
  if (rest === "" || rest.endsWith("/")) rest += "index.html";
  const file = path.resolve(base, "." + path.posix.normalize("/" + rest));
  if (file !== base && !file.startsWith(base + path.sep)) return null;
  return file;
}

export function startServer(options) {
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") { res.writeHead(405).end(); return; }
    const file = resolveRequest(options, req.url || "/");
    if (!file) { res.writeHead(403).end("forbidden"); return; }
    fs.stat(file, (error, st) => {
      if (error || !st.isFile()) { res.writeHead(404, { "Content-Type": "text/plain" }).end("not found"); return; }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  try {
    const options = parseArgs(process.argv.slice(2));
    const server = await startServer(options);
    console.log(`http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    console.error("serve: " + error.message);
    process.exit(2);
  }
}
