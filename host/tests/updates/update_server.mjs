// A local HTTPS update server for tests: node update_server.mjs <folder>
//
// Makes a self-signed certificate for the update hosts (and "ailleurs.example", a site off
// the allow-list) in <folder> with openssl, listens on 127.0.0.1 and writes
// <folder>/server.json {port, pid, certificate} once ready. Each request is answered from
// <folder>/routes.json, read again at every request, keyed by path with its query, else by
// path alone:
//   {"status": 200, "type": "...", "body": "text" | "file": "name in <folder>",
//    "repeat": {"text": "a", "count": 1100000}, "redirect": "https://...",
//    "cut": true  (announces the full length, sends half, then drops the connection)}
// Every request is appended to <folder>/requests.log as one JSON line. The server ends by
// itself after ten minutes.
import { execFileSync } from 'node:child_process';
import { appendFileSync, existsSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:https';
import path from 'node:path';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: update_server.mjs <folder>');
  process.exit(2);
}
const certificate = path.join(folder, 'cert.pem');
const key = path.join(folder, 'key.pem');
if (!existsSync(certificate)) {
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', key, '-out', certificate, '-days', '2', '-subj', '/CN=www.orvane.app',
    '-addext', 'subjectAltName=DNS:www.orvane.app,DNS:orvane.app,DNS:ailleurs.example,IP:127.0.0.1',
  ], { stdio: 'ignore' });
}

function routeFor(url) {
  let routes = {};
  try {
    routes = JSON.parse(readFileSync(path.join(folder, 'routes.json'), 'utf8'));
  } catch {
    // No routes yet: everything is 404.
  }
  return routes[url] ?? routes[url.split('?')[0]];
}

function bodyOf(route) {
  if (route.file) return readFileSync(path.join(folder, route.file));
  if (route.repeat) return Buffer.from(route.repeat.text.repeat(route.repeat.count));
  return Buffer.from(route.body ?? '');
}

const server = createServer(
  { cert: readFileSync(certificate), key: readFileSync(key) },
  (request, response) => {
    appendFileSync(
      path.join(folder, 'requests.log'),
      JSON.stringify({
        method: request.method,
        host: request.headers.host,
        url: request.url,
        userAgent: request.headers['user-agent'] ?? '',
        accept: request.headers.accept ?? '',
      }) + '\n',
    );
    const route = routeFor(request.url);
    if (!route) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('introuvable');
      return;
    }
    if (route.redirect) {
      response.writeHead(route.status ?? 302, { Location: route.redirect });
      response.end();
      return;
    }
    const body = bodyOf(route);
    response.writeHead(route.status ?? 200, {
      'Content-Type': route.type ?? 'application/octet-stream',
      'Content-Length': body.length,
      'Access-Control-Allow-Origin': '*',
    });
    if (route.cut) {
      response.write(body.subarray(0, Math.floor(body.length / 2)), () =>
        setTimeout(() => request.socket.destroy(), 50),
      );
      return;
    }
    response.end(body);
  },
);

server.listen(0, '127.0.0.1', () => {
  const ready = path.join(folder, 'server.json');
  writeFileSync(`${ready}.part`, JSON.stringify({ port: server.address().port, pid: process.pid, certificate }));
  renameSync(`${ready}.part`, ready);
});
setTimeout(() => process.exit(0), 10 * 60 * 1000);
process.on('SIGTERM', () => process.exit(0));
